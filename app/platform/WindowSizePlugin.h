#pragma once

#include "Plugin.h"

#include <QCoroTask>
#include <QSize>

namespace zelvo::platform {

// Size limits of the application window.
class WindowSizePlugin : public Plugin {
    Q_OBJECT
public:
    static constexpr const char* pluginName = "window_size";
    using Plugin::Plugin;

    virtual QCoro::Task<> setMaxSize(QSize size) = 0;
    virtual QCoro::Task<> setMinSize(QSize size) = 0;
    virtual QCoro::Task<> setSize(QSize size) = 0;
    // Removes the largest-size limit again.
    virtual QCoro::Task<> clearMaxSize() = 0;
};

} // namespace zelvo::platform
