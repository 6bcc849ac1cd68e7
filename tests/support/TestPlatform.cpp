#include "TestPlatform.h"

#include "ApplicationFolders.h"
#include "ApplicationVersion.h"
#include "JsonPreferencesStorePlugin.h"
#include "KeychainSecureStorage.h"
#include "SqliteDatabasePlugin.h"
#include "platform/PluginRegistry.h"

namespace zelvo::testing {

using platform::PluginRegistry;

TestPlatform::TestPlatform() {
    auto& registry = PluginRegistry::instance();
    registry.clear();

    auto fakeWindow = std::make_unique<FakeWindowSize>();
    window = fakeWindow.get();
    auto fakeBrowser = std::make_unique<FakeBrowser>();
    browser = fakeBrowser.get();
    auto fakeConnectivity = std::make_unique<FakeConnectivity>();
    connectivity = fakeConnectivity.get();
    auto fakeFocus = std::make_unique<FakeAppFocus>();
    focus = fakeFocus.get();

    registry.registerPlugin(QStringLiteral("connectivity"), std::move(fakeConnectivity));
    registry.registerPlugin(QStringLiteral("app_focus"), std::move(fakeFocus));
    registry.registerPlugin(QStringLiteral("window_size"), std::move(fakeWindow));
    registry.registerPlugin(QStringLiteral("secure_storage"),
                            std::make_unique<host::KeychainSecureStorage>(
                                QStringLiteral("zelvo-ebook-tests"), secureFile(),
                                host::KeychainSecureStorage::Backend::FileOnly));
    registry.registerPlugin(QStringLiteral("application_version"),
                            std::make_unique<host::ApplicationVersion>());
    registry.registerPlugin(QStringLiteral("application_folders"),
                            std::make_unique<host::ApplicationFolders>(documentsFolder()));
    reopenPreferences();
    registry.registerPlugin(QStringLiteral("sql_database"),
                            std::make_unique<host::SqliteDatabasePlugin>(databasesFolder()));
    registry.registerPlugin(QStringLiteral("sql_database_books"),
                            std::make_unique<host::SqliteDatabasePlugin>(databasesFolder()));
    registry.registerPlugin(QStringLiteral("browser"), std::move(fakeBrowser));
}

TestPlatform::~TestPlatform() {
    PluginRegistry::instance().clear();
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
    PluginRegistry::instance().registerPlugin(
        QStringLiteral("preferences"),
        std::make_unique<host::JsonPreferencesStorePlugin>(preferencesFile()));
}

} // namespace zelvo::testing
