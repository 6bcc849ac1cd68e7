#pragma once

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace zelvo::testing {

// A task that did not finish within the time await() allows it.
class AwaitTimeout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

template <class Value> struct AwaitState {
    QEventLoop* loop = nullptr;
    std::exception_ptr failure;
    bool finished = false;
    std::conditional_t<std::is_void_v<Value>, bool, std::optional<Value>> result{};
};

// Shares its state with await() so a task given up on after the deadline may still end later
// without touching anything that is gone.
template <class Value>
QCoro::Task<> runToEnd(QCoro::Task<Value> task, std::shared_ptr<AwaitState<Value>> state) {
    try {
        if constexpr (std::is_void_v<Value>)
            co_await std::move(task);
        else
            state->result.emplace(co_await std::move(task));
    } catch (...) {
        state->failure = std::current_exception();
    }
    state->finished = true;
    if (state->loop)
        state->loop->quit();
}

} // namespace detail

// Runs the event loop until the task has finished and hands back its result, rethrowing the
// task's exception. (QCoro::waitFor never returns when the awaited task throws.) A task still
// running after `limit` fails the test with AwaitTimeout instead of waiting for ever.
template <class Value>
Value await(QCoro::Task<Value> task, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    auto state = std::make_shared<detail::AwaitState<Value>>();
    QEventLoop loop;
    auto running = detail::runToEnd(std::move(task), state);
    if (!state->finished) {
        state->loop = &loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        deadline.start(limit);
        loop.exec();
        state->loop = nullptr;
        if (!state->finished)
            throw AwaitTimeout("the awaited task did not finish in time");
    }
    if (state->failure)
        std::rethrow_exception(state->failure);
    if constexpr (!std::is_void_v<Value>)
        return std::move(*state->result);
}

} // namespace zelvo::testing
