/*
 * Declares the browser service whose openUrl hands only http and https addresses to the system.
 */
#pragma once

#include "platform/BrowserPlugin.h"

namespace zelvo::host {

class SystemBrowser : public platform::BrowserPlugin {
    Q_OBJECT
public:
    using platform::BrowserPlugin::BrowserPlugin;
    QCoro::Task<bool> openUrl(QUrl url) override;
};

} // namespace zelvo::host
