#pragma once

#include "RecordTable.h"
#include "base/AppContext.h"
#include "records/ParseError.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <iterator>

namespace zelvo {

namespace detail {

template <class Record> struct DecodedRows {
    QList<Record> records;
    QString error;
};

template <class Record>
DecodedRows<Record> decodeRows(const platform::SqlResult& rows, const RecordTable<Record>& table,
                               qsizetype first, qsizetype end) {
    DecodedRows<Record> decoded;
    try {
        decoded.records = table.readRows(rows, first, end);
    } catch (const ParseError& error) {
        decoded.error = error.message();
    }
    return decoded;
}

// Decodes the rows in slices on the pool's threads, each slice at least `sliceRows` long, and
// joins the slices in row order; the first slice's error wins. Runs on a pool thread: waiting
// for a slice that no thread has taken yet runs it here.
template <class Record>
DecodedRows<Record> decodeInSlices(const platform::SqlResult& rows,
                                   const RecordTable<Record>& table, QThreadPool* pool) {
    constexpr qsizetype sliceRows = 2000;
    const qsizetype slices =
        std::clamp<qsizetype>(rows.rowCount / sliceRows, 1, QThread::idealThreadCount());
    if (slices == 1)
        return decodeRows(rows, table, 0, rows.rowCount);
    QList<QFuture<DecodedRows<Record>>> parts;
    for (qsizetype slice = 0; slice < slices; ++slice) {
        const qsizetype first = rows.rowCount * slice / slices;
        const qsizetype end = rows.rowCount * (slice + 1) / slices;
        parts.append(QtConcurrent::run(
            pool, [&rows, &table, first, end] { return decodeRows(rows, table, first, end); }));
    }
    DecodedRows<Record> joined;
    joined.records.reserve(rows.rowCount);
    // Every slice is waited for, since each one reads `rows`. Each slice is taken out of its
    // future: a copy would share the records with the future, and moving them out of a shared
    // list would copy every one of them first.
    for (QFuture<DecodedRows<Record>>& part : parts) {
        DecodedRows<Record> slice = part.takeResult();
        if (joined.error.isEmpty())
            joined.error = slice.error;
        if (joined.error.isEmpty())
            std::move(slice.records.begin(), slice.records.end(),
                      std::back_inserter(joined.records));
    }
    return joined;
}

} // namespace detail

// Turns the rows of a large result into records on pool threads. A catalogue list can hold
// tens of thousands of wide rows; decoding them, and freeing the result's cells, would otherwise
// stall the user-interface thread for several frames.
template <class Record>
QCoro::Task<QList<Record>> decodeInBackground(platform::SqlResult result,
                                              RecordTable<Record> table) {
    QThreadPool* pool = &AppContext::current().workerPool();
    auto decoding = QtConcurrent::run(pool, [rows = std::move(result), table, pool]() mutable {
        auto decoded = detail::decodeInSlices(rows, table, pool);
        // drop the cells here, off the user-interface thread
        rows = {};
        return decoded;
    });
    detail::DecodedRows<Record> outcome = co_await decoding;
    if (!outcome.error.isEmpty())
        throw ParseError(outcome.error);
    co_return std::move(outcome.records);
}

} // namespace zelvo
