#pragma once

class QWidget;

namespace zelvo::platform {
class PluginRegistry;
}

namespace zelvo::host {

// Registers the platform services the application uses, in their fixed order, for the window
// that holds the application.
void RegisterGeneratedPlugins(platform::PluginRegistry& registry, QWidget& window);

} // namespace zelvo::host
