#pragma once

#include "DrainLibrary.h"
#include "base/AppContext.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

namespace zelvo::testing {

// Waits until every request of the application has ended, answered or cancelled, and its reply
// has been let go: the client releases a reply only once it has handled its end. A fixture
// calls it before the application object goes, so that no answer arrives into freed services.
// False when requests are still running after the limit.
inline bool settleNetwork(int timeoutMs = 20000) {
    AppContext* context = AppContext::find();
    auto* manager = context ? context->existingService<QNetworkAccessManager>() : nullptr;
    if (!manager)
        return true;
    const bool settled = QTest::qWaitFor(
        [manager] {
            return manager->findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly).isEmpty();
        },
        timeoutMs);
    if (!settled)
        qWarning("requests of the test were still running when it ended");
    return settled;
}

// Lets the work the test started end before the application object goes: requests, the library
// operations their answers set off, and requests those started in turn.
inline void settleApplication() {
    settleNetwork();
    drainLibrary();
    settleNetwork();
}

} // namespace zelvo::testing
