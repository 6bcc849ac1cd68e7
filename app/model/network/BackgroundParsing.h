#pragma once

#include "base/AppContext.h"
#include "library/HeldColumns.h"
#include "library/RecordTable.h"
#include "records/JsonListRows.h"
#include "records/JsonListScanner.h"
#include "records/ParseError.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QCoroFuture>
#include <QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>
#include <optional>
#include <vector>

namespace zelvo {

// One page of a list answer: its records and the number of records the server says exist in
// all ("_meta.totalCount"), when it says so.
template <class Answer> struct ParsedPage {
    Answer answer;
    std::optional<qint64> totalCount;
};

namespace detail {

template <class Page> struct PageOutcome {
    Page page;
    QString error;
};

template <class Answer> using ParseOutcome = PageOutcome<ParsedPage<Answer>>;

inline std::optional<qint64> totalCountOf(const QJsonObject& answer) {
    const QJsonValue count =
        answer.value(QLatin1String("_meta")).toObject().value(QLatin1String("totalCount"));
    if (!count.isDouble() || count.toDouble() < 0)
        return std::nullopt;
    return count.toInteger();
}

template <class Answer>
ParseOutcome<Answer> parsePage(const QByteArray& bytes, const QString& what) {
    ParseOutcome<Answer> outcome;
    // The usual answer is read straight into its records; anything unusual goes the long way,
    // which reads it the same or words its error.
    using Record = typename decltype(Answer::items)::value_type::value_type;
    if (auto scanned = scanListAnswer<Record>(bytes, Record::fields())) {
        outcome.page.answer.items = std::move(scanned->items);
        outcome.page.totalCount = scanned->totalCount;
        return outcome;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        outcome.error =
            QStringLiteral("%1: answer is not valid JSON (%2)").arg(what, parseError.errorString());
        return outcome;
    }
    if (!document.isObject()) {
        outcome.error = QStringLiteral("%1: expected a JSON object").arg(what);
        return outcome;
    }
    const QJsonObject answer = document.object();
    try {
        outcome.page.answer = Answer::fromJson(answer);
        outcome.page.totalCount = totalCountOf(answer);
    } catch (const ParseError& error) {
        outcome.error = error.message();
    }
    return outcome;
}

// The same page as rows of its records' table, for answers that are only written: only the
// columns that hold a value in some row are kept.
template <class Answer>
PageOutcome<ScannedRows> parseRowsPage(const QByteArray& bytes, const QString& what) {
    using Record = typename decltype(Answer::items)::value_type::value_type;
    PageOutcome<ScannedRows> outcome;
    if (auto scanned = scanListRows<Record>(bytes, Record::fields())) {
        outcome.page = std::move(*scanned);
    } else {
        // Anything unusual is read as records, which reads it the same or words its error.
        ParseOutcome<Answer> records = parsePage<Answer>(bytes, what);
        outcome.error = std::move(records.error);
        outcome.page.totalCount = records.page.totalCount;
        if (records.page.answer.items)
            outcome.page.rows =
                RecordTable<Record>(Record::fields()).rowsOf(*records.page.answer.items);
    }
    // An answer asked for a few fields would otherwise hold a cell for every other column of
    // every row until the synchronisation ends.
    if (outcome.page.rows)
        outcome.page.rows = withoutNullColumns(*outcome.page.rows);
    return outcome;
}

} // namespace detail

// The pool that decodes and joins answers: the application object's.
inline QThreadPool* answerWorkers() {
    return &AppContext::current().workerPool();
}

namespace detail {

// Joins the pieces of an answer and reads them with `parse` on a pool thread; the pieces, the
// joined text and what the reading left are freed there too. Fails with ParseError.
template <class Page, class Parse>
QCoro::Task<Page> parsePiecesInBackground(QList<QByteArray> pieces, QString what, Parse parse) {
    // The future keeps only a pointer: the page is moved out whole, so that no second copy is
    // left behind to be copied on a later append or freed on this thread.
    auto parsing =
        QtConcurrent::run(answerWorkers(), [pieces = std::move(pieces), what, parse]() mutable {
            QByteArray bytes = pieces.size() == 1 ? pieces.first() : pieces.join();
            pieces.clear();
            auto outcome = std::make_shared<PageOutcome<Page>>(parse(bytes, what));
            bytes = QByteArray();
            return outcome;
        });
    std::shared_ptr<PageOutcome<Page>> outcome = co_await parsing;
    if (!outcome->error.isEmpty())
        throw ParseError(outcome->error);
    Page page = std::move(outcome->page);
    co_return page;
}

} // namespace detail

// Decodes a JSON answer and parses it into its record on a pool thread: a catalogue answer of
// tens of thousands of titles would otherwise hold the user-interface thread for many frames.
// The pieces the body arrived in are joined there, and they and the decoded document are freed
// there too. Fails with ParseError.
template <class Answer>
QCoro::Task<ParsedPage<Answer>> parseInBackground(QList<QByteArray> pieces, QString what) {
    return detail::parsePiecesInBackground<ParsedPage<Answer>>(std::move(pieces), std::move(what),
                                                               &detail::parsePage<Answer>);
}

// The same as rows of the records' table (RecordTable's `insertRows` writes them).
template <class Answer>
QCoro::Task<ScannedRows> parseRowsInBackground(QList<QByteArray> pieces, QString what) {
    return detail::parsePiecesInBackground<ScannedRows>(std::move(pieces), std::move(what),
                                                        &detail::parseRowsPage<Answer>);
}

// Appends the records of the later pages to the first page's, on a pool thread: moving tens of
// thousands of records into a grown list would hold the user-interface thread for many frames.
// The emptied pages are freed there too.
template <class Answer, class Records>
QCoro::Task<Answer> joinInBackground(Answer first, std::vector<Records> later) {
    auto joining = QtConcurrent::run(
        answerWorkers(), [first = std::move(first), later = std::move(later)]() mutable {
            qsizetype size = first.items->size();
            for (const Records& page : later)
                size += page.size();
            first.items->reserve(size);
            for (Records& page : later)
                first.items->append(std::move(page));
            later.clear();
            return std::make_shared<Answer>(std::move(first));
        });
    std::shared_ptr<Answer> joined = co_await joining;
    Answer answer = std::move(*joined);
    co_return answer;
}

} // namespace zelvo
