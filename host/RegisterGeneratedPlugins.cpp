#include "RegisterGeneratedPlugins.h"

#include "HostPaths.h"
#include "platform/PluginRegistry.h"
#include "ApplicationFolders.h"
#include "ApplicationVersion.h"
#include "JsonPreferencesStorePlugin.h"
#include "KeychainSecureStorage.h"
#include "NetworkConnectivity.h"
#include "SqliteDatabasePlugin.h"
#include "SystemBrowser.h"
#include "WindowFocus.h"
#include "WindowSizeLimits.h"

namespace zelvo::host {

void RegisterGeneratedPlugins(QWidget& window) {
    using platform::PluginRegistry;
    auto& registry = PluginRegistry::instance();
    const HostPaths paths = HostPaths::forThisUser();
    auto add = [&registry](const char* name, std::unique_ptr<platform::Plugin> plugin) {
        registry.registerPlugin(QString::fromLatin1(name), std::move(plugin));
    };

    add("connectivity", std::make_unique<NetworkConnectivity>());
    add("app_focus", std::make_unique<WindowFocus>(&window));
    add("window_size", std::make_unique<WindowSizeLimits>(&window));
    add("secure_storage", std::make_unique<KeychainSecureStorage>(QStringLiteral("Zelvo eBook"),
                                                                  paths.secureFallbackFile));
    add("application_version", std::make_unique<ApplicationVersion>());
    add("application_folders", std::make_unique<ApplicationFolders>(paths.documentsFolder));
    add("preferences", std::make_unique<JsonPreferencesStorePlugin>(paths.preferencesFile));
    add("sql_database", std::make_unique<SqliteDatabasePlugin>(paths.databasesFolder));
    add("sql_database_books", std::make_unique<SqliteDatabasePlugin>(paths.databasesFolder));
    add("browser", std::make_unique<SystemBrowser>());
}

} // namespace zelvo::host
