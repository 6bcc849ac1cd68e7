/*
 * An abstract platform plugin named "connectivity": a coroutine task answers whether the device is
 * connected, and connectedChanged carries the new state.
 */
#pragma once

#include "Plugin.h"

#include <QCoroTask>

namespace zelvo::platform {

class ConnectivityPlugin : public Plugin {
    Q_OBJECT
public:
    static constexpr const char* pluginName = "connectivity";
    using Plugin::Plugin;

    virtual QCoro::Task<bool> isConnected() = 0;

Q_SIGNALS:
    void connectedChanged(bool connected);
};

} // namespace zelvo::platform
