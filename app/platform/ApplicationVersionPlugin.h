/*
 * An abstract platform plugin, named "application_version", whose coroutine task yields the
 * application's version as a string.
 */
#pragma once

#include "Plugin.h"

#include <QCoroTask>
#include <QString>

namespace zelvo::platform {

class ApplicationVersionPlugin : public Plugin {
    Q_OBJECT
public:
    static constexpr const char* pluginName = "application_version";
    using Plugin::Plugin;

    virtual QCoro::Task<QString> version() = 0;
};

} // namespace zelvo::platform
