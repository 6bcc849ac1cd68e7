#pragma once

#include "DrainLibrary.h"
#include "base/AppContext.h"

#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

namespace zelvo::testing {

// No request of the application is running.
inline bool networkQuiet() {
    AppContext* context = AppContext::find();
    auto* manager = context ? context->existingService<QNetworkAccessManager>() : nullptr;
    return !manager || manager->findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly).isEmpty();
}

// Waits until every request of the application has ended, answered or cancelled, and its reply
// has been let go: the client releases a reply only once it has handled its end. A fixture
// calls it before the application object goes, so that no answer arrives into freed services.
// False when requests are still running after the limit.
inline bool settleNetwork(int timeoutMs = 20000) {
    const bool settled = QTest::qWaitFor([] { return networkQuiet(); }, timeoutMs);
    if (!settled)
        qWarning("requests of the test were still running when it ended");
    return settled;
}

// Lets the work the test started end before the application object goes: requests, the library
// operations and background work their answers set off, and requests those started in turn, for
// as many rounds as that takes (a synchronisation alternates them page by page).
inline void settleApplication() {
    QDeadlineTimer deadline(30000);
    for (;;) {
        settleNetwork();
        drainLibrary();
        if (networkQuiet() || deadline.hasExpired())
            break;
    }
}

} // namespace zelvo::testing
