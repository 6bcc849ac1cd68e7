#pragma once

#include <QCoroTask>
#include <QEventLoop>
#include <exception>
#include <optional>
#include <type_traits>

namespace zelvo::testing {

// Runs the event loop until the task has finished and hands back its result, rethrowing the
// task's exception. (QCoro::waitFor never returns when the awaited task throws.)
template <class Value> Value await(QCoro::Task<Value> task) {
    QEventLoop loop;
    std::exception_ptr failure;
    bool finished = false;
    std::conditional_t<std::is_void_v<Value>, bool, std::optional<Value>> result{};
    auto runner = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<Value>)
                co_await task;
            else
                result.emplace(co_await task);
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
        loop.quit();
    };
    auto running = runner();
    if (!finished)
        loop.exec();
    if (failure)
        std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<Value>)
        return std::move(*result);
}

} // namespace zelvo::testing
