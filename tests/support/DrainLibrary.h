#pragma once

#include "base/AppContext.h"
#include "library/AppDatabase.h"
#include "library/DbSingleton.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThreadPool>

namespace zelvo::testing {

// Lets the library queries that closed pages started run to their end before the application
// object (and with it the database) goes: a list query still decoding its rows when the
// database is destroyed would resume into freed access objects.
inline void drainLibrary() {
    auto* context = AppContext::find();
    if (!context || !context->existingService<DbSingleton>())
        return;
    QDeadlineTimer deadline(5000);
    for (;;) {
        context->workerPool().waitForDone(100);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        AppDatabase* database = DbSingleton::instance().database();
        const bool busy = database && database->hasOperationsUnderWay();
        if ((!busy && context->workerPool().activeThreadCount() == 0) || deadline.hasExpired())
            break;
    }
    QCoreApplication::processEvents();
}

} // namespace zelvo::testing
