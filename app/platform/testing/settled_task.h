#pragma once

#include <QCoro/QCoroTask>
#include <optional>
#include <utility>

// A task's result, awaited in a coroutine so that a test can read it through `QCoro::waitFor`.
template <typename T> QCoro::Task<std::optional<T>> settledOptional(QCoro::Task<T> task)
{
    co_return co_await std::move(task);
}

// Runs the event loop until `task` ends and returns its result.
template <typename T> T settled(QCoro::Task<T> task)
{
    return *QCoro::waitFor(settledOptional(std::move(task)));
}
