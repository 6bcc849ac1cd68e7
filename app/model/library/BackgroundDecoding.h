#pragma once

#include "RecordTable.h"
#include "records/ParseError.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace zelvo {

// Turns the rows of a large result into records on a pool thread. A catalogue list can hold
// tens of thousands of wide rows; decoding them, and freeing the result's cells, would otherwise
// stall the user-interface thread for several frames.
template <class Record>
QCoro::Task<QList<Record>> decodeInBackground(platform::SqlResult result,
                                              RecordTable<Record> table) {
    struct Outcome {
        QList<Record> records;
        QString error;
    };
    auto decoding = QtConcurrent::run(
        QThreadPool::globalInstance(), [rows = std::move(result), table]() mutable {
            Outcome outcome;
            try {
                outcome.records = table.readAll(rows);
            } catch (const ParseError& error) {
                outcome.error = error.message();
            }
            rows = {}; // drop the cells here, off the user-interface thread
            return outcome;
        });
    Outcome outcome = co_await decoding;
    if (!outcome.error.isEmpty())
        throw ParseError(outcome.error);
    co_return std::move(outcome.records);
}

} // namespace zelvo
