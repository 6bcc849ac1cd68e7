/*
 * Version service using the base constructors; it overrides only version() and keeps no state.
 */
#pragma once

#include "platform/ApplicationVersionPlugin.h"

namespace zelvo::host {

class ApplicationVersion : public platform::ApplicationVersionPlugin {
    Q_OBJECT
public:
    using platform::ApplicationVersionPlugin::ApplicationVersionPlugin;
    QCoro::Task<QString> version() override;
};

} // namespace zelvo::host
