#pragma once

#include "Plugin.h"

namespace zelvo::platform {

// Tells whether the application window is the active window.
class AppFocusPlugin : public Plugin {
    Q_OBJECT
public:
    static constexpr const char* pluginName = "app_focus";
    using Plugin::Plugin;

    virtual bool isActive() const = 0;

Q_SIGNALS:
    void activeChanged(bool active);
};

} // namespace zelvo::platform
