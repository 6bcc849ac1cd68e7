#pragma once

#include "ErrorReporter.h"

#include <QCoroTask>
#include <QLoggingCategory>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <type_traits>

namespace zelvo {

// What to do when a task started without waiting fails: it is always logged under the
// category, with what was being done; with a notice, the user is told as well.
struct TaskFailure {
    const QLoggingCategory& category;
    QString whatFailed;
    QString userNotice = {};
};

namespace detail {

// A task whose owner has gone (its page closed) is no longer anything the user waits for: its
// failure is logged, and no notice is shown about it.
inline void logTaskFailure(const TaskFailure& failure, const char* reason, bool ownerGone) {
    if (ownerGone) {
        qCWarning(failure.category).noquote()
            << failure.whatFailed << "failed after its owner ended:" << reason;
        return;
    }
    qCWarning(failure.category).noquote() << failure.whatFailed << "failed:" << reason;
    if (!failure.userNotice.isEmpty())
        showNotice(failure.userNotice);
}

template <class Value, class Continuation>
QCoro::Task<> runDetached(QCoro::Task<Value> task, TaskFailure failure, QPointer<QObject> owner,
                          bool hasOwner, Continuation then) {
    try {
        if constexpr (std::is_void_v<Value>) {
            co_await task;
            if (hasOwner && !owner)
                co_return;
            if constexpr (!std::is_same_v<Continuation, std::nullptr_t>)
                then();
        } else {
            Value value = co_await task;
            if (hasOwner && !owner)
                co_return;
            if constexpr (!std::is_same_v<Continuation, std::nullptr_t>)
                then(std::move(value));
        }
    } catch (const std::exception& error) {
        logTaskFailure(failure, error.what(), hasOwner && !owner);
    } catch (...) {
        logTaskFailure(failure, "unknown error", hasOwner && !owner);
    }
}

} // namespace detail

// The one way to start a task without waiting for it. A failure is logged (and shown, with a
// notice) instead of vanishing; the continuation, if any, runs with the task's result only
// while the owner still exists, and a failure after the owner ended is only logged.
template <class Value> void startDetached(QCoro::Task<Value> task, TaskFailure failure) {
    auto running = detail::runDetached(std::move(task), std::move(failure), {}, false, nullptr);
    Q_UNUSED(running); // runs on by itself to its end
}

template <class Value, class Continuation>
void startDetached(QCoro::Task<Value> task, TaskFailure failure, QObject* owner,
                   Continuation then) {
    auto running = detail::runDetached(std::move(task), std::move(failure), QPointer(owner), true,
                                       std::move(then));
    Q_UNUSED(running);
}

} // namespace zelvo
