#pragma once

#include "platform/WindowSizePlugin.h"

#include <memory>

class QWidget;

namespace zelvo::platform {
class PluginRegistry;
} // namespace zelvo::platform

namespace zelvo::host {

// Registers the platform services the application uses, in their fixed order, for the window
// that holds the application. A given window-size service takes the place of the window's
// size limits (the compact preview keeps its phone size).
void RegisterGeneratedPlugins(platform::PluginRegistry& registry, QWidget& window,
                              std::unique_ptr<platform::WindowSizePlugin> windowSize = nullptr);

} // namespace zelvo::host
