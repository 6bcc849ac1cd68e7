/*
 * Builds an AppContext for one test and fills its plugin registry with fakes and host services
 * rooted in a temporary folder. The registry owns the fakes, and the public fields keep raw
 * pointers to them. Those pointers are valid only until restart() or destruction. restart() drops
 * the context and registers everything anew, refreshing the pointers, while the folder and its
 * files remain.
 */
#include "TestPlatform.h"

#include "ApplicationFolders.h"
#include "ApplicationVersion.h"
#include "JsonPreferencesStorePlugin.h"
#include "KeychainSecureStorage.h"
#include "MusicAudioSession.h"
#include "SqliteDatabasePlugin.h"
#include "TagLibMp3Header.h"
#include "base/AppContext.h"
#include "platform/SqlDatabasePlugin.h"

namespace zelvo::testing {

TestPlatform::TestPlatform() : context_(std::make_unique<AppContext>()) {
    registerServices();
}

TestPlatform::~TestPlatform() = default;

void TestPlatform::restart() {
    // Resetting before building the new context destroys the old services before their
    // replacements are created over the same files.
    context_.reset();
    context_ = std::make_unique<AppContext>();
    registerServices();
}

void TestPlatform::registerServices() {
    auto& registry = context_->plugins();
    auto fakeWindow = std::make_unique<FakeWindowSize>();
    // Each pointer is taken before ownership moves into the registry.
    window = fakeWindow.get();
    auto fakeBrowser = std::make_unique<FakeBrowser>();
    browser = fakeBrowser.get();
    auto fakeConnectivity = std::make_unique<FakeConnectivity>();
    connectivity = fakeConnectivity.get();
    auto fakeFocus = std::make_unique<FakeAppFocus>();
    focus = fakeFocus.get();

    registry.add(std::move(fakeConnectivity));
    registry.add(std::move(fakeFocus));
    registry.add(std::move(fakeWindow));
    registry.add(std::make_unique<host::KeychainSecureStorage>(
        host::KeychainSecureStorage::serviceName(), secureFile(),
        host::KeychainSecureStorage::Backend::FileOnly));
    registry.add(std::make_unique<host::ApplicationVersion>());
    registry.add(std::make_unique<host::ApplicationFolders>(documentsFolder()));
    // Adds the JSON preferences store through the same method a later reopen uses.
    reopenPreferences();
    registry.add(std::make_unique<host::SqliteDatabasePlugin>(databasesFolder()));
    // A second SQLite service, registered under the books plugin name, sits beside the default one
    // over the same databases folder.
    registry.registerPlugin(QString::fromLatin1(platform::SqlDatabasePlugin::booksPluginName),
                            std::make_unique<host::SqliteDatabasePlugin>(databasesFolder()));
    registry.add(std::move(fakeBrowser));
    auto fakeAudio = std::make_unique<FakeAudioPlayer>();
    audio = fakeAudio.get();
    registry.add(std::make_unique<host::MusicAudioSession>());
    registry.add(std::move(fakeAudio));
    registry.add(std::make_unique<host::TagLibMp3Header>());
}

QString TestPlatform::documentsFolder() const {
    return folder_.filePath(QStringLiteral("documents"));
}
QString TestPlatform::databasesFolder() const {
    return folder_.filePath(QStringLiteral("databases"));
}
QString TestPlatform::preferencesFile() const {
    return folder_.filePath(QStringLiteral("preferences.json"));
}
QString TestPlatform::secureFile() const {
    return folder_.filePath(QStringLiteral("secure/credentials.json"));
}

void TestPlatform::reopenPreferences() {
    context_->plugins().add(std::make_unique<host::JsonPreferencesStorePlugin>(preferencesFile()));
}

HeldPreferences& TestPlatform::holdPreferences() {
    auto held = std::make_unique<HeldPreferences>(preferencesFile());
    HeldPreferences& handle = *held;
    // Registered explicitly under the PreferencesStorePlugin interface; the returned reference
    // lives only as long as the registry keeps this service.
    context_->plugins().add<platform::PreferencesStorePlugin>(std::move(held));
    return handle;
}

} // namespace zelvo::testing
