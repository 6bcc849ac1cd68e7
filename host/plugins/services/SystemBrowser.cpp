#include "SystemBrowser.h"

#include <QDesktopServices>

namespace zelvo::host {

QCoro::Task<bool> SystemBrowser::openUrl(QUrl url) {
    // Addresses partly come from the server: never hand a file or custom-scheme address to the
    // system, which could start a local program.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        co_return false;
    co_return QDesktopServices::openUrl(url);
}

} // namespace zelvo::host
