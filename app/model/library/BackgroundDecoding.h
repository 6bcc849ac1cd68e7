#pragma once

#include "RecordTable.h"
#include "base/AppContext.h"
#include "base/FreedMemory.h"
#include "base/HelpedSlices.h"
#include "records/ParseError.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <iterator>
#include <vector>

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

// Decodes the rows from `first` to `end` into `places` a step at a time, freeing each step's rows
// once it is read: the result's memory goes down while the records' texts are made. Equal texts
// are shared through `repeated` with the records read before through it.
template <class Record>
void decodeFreeing(platform::SqlResult& rows, const RecordTable<Record>& table, qsizetype first,
                   qsizetype end, Record* places, std::vector<RepeatedTexts>& repeated) {
    constexpr qsizetype stepRows = 512;
    for (qsizetype step = first; step < end; step += stepRows) {
        const qsizetype stepEnd = std::min(end, step + stepRows);
        table.readRowsInto(rows, step, stepEnd, places + (step - first), repeated);
        rows.releaseRows(first, stepEnd);
    }
}

// Decodes the rows in waves of slices on the pool's threads, each slice straight into its place
// in one list made for every row, so that no slice is copied to join them, and frees the rows
// each wave has read (the result is not read afterwards); the first wave with an error ends the
// decoding, and its first slice's error wins. The list's records are made a wave at a time, as
// the rows before them are freed: made all at once, tens of thousands of wide records would sit
// beside the whole result. Runs on a pool thread, which decodes every slice no other thread has
// begun: help the pool drops when the program ends cannot leave it waiting.
template <class Record>
DecodedRows<Record> decodeInSlices(platform::SqlResult& rows, const RecordTable<Record>& table,
                                   QThreadPool* pool) {
    constexpr qsizetype sliceRows = 2000;
    constexpr qsizetype waveRows = 4096;
    const qsizetype slices =
        std::clamp<qsizetype>(rows.rowCount / sliceRows, 1, QThread::idealThreadCount());
    if (slices == 1)
        return decodeRows(rows, table, 0, rows.rowCount);
    // The result becomes this thread's own before the slices free its rows at once.
    rows.releaseRows(0, 0);
    DecodedRows<Record> joined;
    // Reserved first: resizing an empty list rounds its room up to the next power of two, which
    // for tens of thousands of wide records is megabytes held for nothing as long as the list.
    // Growing within the room reserved leaves the records where they are.
    joined.records.reserve(rows.rowCount);
    // Each slice keeps its own error; the first slice's wins.
    std::vector<QString> errors(static_cast<std::size_t>(slices));
    // Slice k of every wave shares its equal texts with slice k of the waves before: one thread
    // at a time reads through each, and the waves follow one another.
    std::vector<std::vector<RepeatedTexts>> repeated(static_cast<std::size_t>(slices),
                                                     table.repeatedTexts());
    for (qsizetype wave = 0; wave < rows.rowCount; wave += waveRows) {
        const qsizetype waveEnd = std::min(rows.rowCount, wave + waveRows);
        joined.records.resize(waveEnd);
        // Taken once per wave: the slices write to disjoint ranges of the one unshared list.
        Record* places = joined.records.data();
        runHelpedSlices(slices, pool, [&](qsizetype slice) {
            const qsizetype first = wave + (waveEnd - wave) * slice / slices;
            const qsizetype end = wave + (waveEnd - wave) * (slice + 1) / slices;
            try {
                decodeFreeing(rows, table, first, end, places + first,
                              repeated[static_cast<std::size_t>(slice)]);
            } catch (const ParseError& error) {
                errors[static_cast<std::size_t>(slice)] = error.message();
            }
        });
        // The cells the slices shared at their edges.
        rows.releaseRows(0, waveEnd);
        if (std::any_of(errors.begin(), errors.end(),
                        [](const QString& e) { return !e.isEmpty(); }))
            break;
    }
    for (const QString& error : errors) {
        if (joined.error.isEmpty())
            joined.error = error;
    }
    if (!joined.error.isEmpty())
        joined.records.clear();
    return joined;
}

} // namespace detail

// Results at least this long leave enough freed memory behind to hand it back to the system.
constexpr qsizetype largeResultRows = 4000;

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
        const bool large = rows.rowCount >= largeResultRows;
        rows = {};
        if (large)
            returnFreedMemory();
        return decoded;
    });
    detail::DecodedRows<Record> outcome = co_await decoding;
    if (!outcome.error.isEmpty())
        throw ParseError(outcome.error);
    co_return std::move(outcome.records);
}

} // namespace zelvo
