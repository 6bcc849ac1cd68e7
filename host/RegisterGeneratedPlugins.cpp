/*
 * Creates each platform service the application uses and adds it to the registry in one fixed
 * sequence, computing the user's storage paths once and passing the window to the focus and size
 * services.
 */
#include "RegisterGeneratedPlugins.h"

#include "ApplicationFolders.h"
#include "ApplicationVersion.h"
#include "HostPaths.h"
#include "JsonPreferencesStorePlugin.h"
#include "KeychainSecureStorage.h"
#include "MusicAudioSession.h"
#include "NetworkConnectivity.h"
#include "GstAudioPlayer.h"
#include "SqliteDatabasePlugin.h"
#include "SystemBrowser.h"
#include "TagLibMp3Header.h"
#include "UnavailableAppleSignIn.h"
#include "UnavailableFacebookLogin.h"
#include "UnavailableGoogleSignIn.h"
#include "WindowFocus.h"
#include "WindowSizeLimits.h"
#include "platform/PluginRegistry.h"

namespace zelvo::host {

void RegisterGeneratedPlugins(platform::PluginRegistry& registry, QWidget& window,
                              std::unique_ptr<platform::WindowSizePlugin> windowSize) {
    // Computed once here so that every file-backed service below shares the same root.
    const HostPaths paths = HostPaths::forThisUser();
    registry.add(std::make_unique<MusicAudioSession>());
    registry.add(std::make_unique<NetworkConnectivity>());
    registry.add(std::make_unique<WindowFocus>(&window));
    // A caller-supplied size service takes the place of the default limits on this window.
    if (windowSize)
        registry.add(std::move(windowSize));
    else
        registry.add(std::make_unique<WindowSizeLimits>(&window));
    // This platform has none of the providers' own sign-in services: stand-ins say so.
    registry.add(std::make_unique<UnavailableFacebookLogin>());
    registry.add(std::make_unique<UnavailableGoogleSignIn>());
    // The secure store is given its service name and a fallback credentials file under the root.
    registry.add(std::make_unique<KeychainSecureStorage>(KeychainSecureStorage::serviceName(),
                                                         paths.secureFallbackFile));
    registry.add(std::make_unique<GstAudioPlayer>());
    registry.add(std::make_unique<ApplicationVersion>());
    registry.add(std::make_unique<ApplicationFolders>(paths.documentsFolder));
    registry.add(std::make_unique<JsonPreferencesStorePlugin>(paths.preferencesFile));
    registry.add(std::make_unique<UnavailableAppleSignIn>());
    registry.add(std::make_unique<SqliteDatabasePlugin>(paths.databasesFolder));
    // A second, independent database plugin over the same folder is registered under the books
    // name, besides the one added just above.
    registry.registerPlugin(QString::fromLatin1(platform::SqlDatabasePlugin::booksPluginName),
                            std::make_unique<SqliteDatabasePlugin>(paths.databasesFolder));
    registry.add(std::make_unique<SystemBrowser>());
    registry.add(std::make_unique<TagLibMp3Header>());
}

} // namespace zelvo::host
