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
    const auto idle = [context] {
        AppDatabase* database = DbSingleton::instance().database();
        const bool busy = database && database->hasOperationsUnderWay();
        return !busy && context->workerPool().waitForDone(0);
    };
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        context->workerPool().waitForDone(100);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!idle())
            continue;
        // A finished read's continuation, delivered by this pass, may have started the next
        // read of the same task: idle counts only when one more pass starts nothing.
        QCoreApplication::processEvents();
        if (idle())
            break;
    }
}

} // namespace zelvo::testing
