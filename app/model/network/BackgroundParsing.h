#pragma once

#include "base/AppContext.h"
#include "records/ParseError.h"

#include <QByteArray>
#include <QCoroFuture>
#include <QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>
#include <optional>

namespace zelvo {

// One page of a list answer: its records and the number of records the server says exist in
// all ("_meta.totalCount"), when it says so.
template <class Answer> struct ParsedPage {
    Answer answer;
    std::optional<qint64> totalCount;
};

namespace detail {

template <class Answer> struct ParseOutcome {
    ParsedPage<Answer> page;
    QString error;
};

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

} // namespace detail

// Decodes a JSON answer and parses it into its record on a pool thread: a catalogue answer of
// tens of thousands of titles would otherwise hold the user-interface thread for many frames.
// The bytes and the decoded document are freed there too. Fails with ParseError.
template <class Answer>
QCoro::Task<ParsedPage<Answer>> parseInBackground(QByteArray bytes, QString what) {
    // The future keeps only a pointer: the records are moved out whole, so that no second copy
    // is left behind to be copied on a later append or freed on this thread.
    auto parsing = QtConcurrent::run(&AppContext::current().workerPool(), [bytes = std::move(bytes),
                                                                           what]() mutable {
        auto outcome =
            std::make_shared<detail::ParseOutcome<Answer>>(detail::parsePage<Answer>(bytes, what));
        bytes = QByteArray();
        return outcome;
    });
    std::shared_ptr<detail::ParseOutcome<Answer>> outcome = co_await parsing;
    if (!outcome->error.isEmpty())
        throw ParseError(outcome->error);
    ParsedPage<Answer> page = std::move(outcome->page);
    co_return page;
}

} // namespace zelvo
