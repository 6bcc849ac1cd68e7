#pragma once

#include "Plugin.h"

#include <QCoroTask>
#include <QUrl>

namespace zelvo::platform {

// Opens web addresses in the system browser.
class BrowserPlugin : public Plugin {
    Q_OBJECT
public:
    static constexpr const char* pluginName = "browser";
    using Plugin::Plugin;

    // True when the browser took the address. Only http and https addresses are opened.
    virtual QCoro::Task<bool> openUrl(QUrl url) = 0;
};

} // namespace zelvo::platform
