#pragma once

#include <QCoro/QCoroTask>

// Runs a coroutine without waiting for it. An exception it throws reaches UncaughtErrors
// instead of vanishing with the task.
void detach(QCoro::Task<void> &&task);

namespace detach_detail {
template <typename T> QCoro::Task<void> droppingResult(QCoro::Task<T> task)
{
    co_await std::move(task);
}
} // namespace detach_detail

// The same for a coroutine whose result nobody reads.
template <typename T> void detach(QCoro::Task<T> &&task)
{
    detach(detach_detail::droppingResult(std::move(task)));
}
