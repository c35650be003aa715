/*
 * Runs a task nobody awaits; the wrapping coroutine owns it until it ends.
 */
#include "platform/async/detach.h"

#include "platform/async/uncaught_errors.h"

namespace {
QCoro::Task<void> runReportingErrors(QCoro::Task<void> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        // No caller is left to catch the exception, so it is reported here.
        UncaughtErrors::report(std::current_exception());
    }
}
} // namespace

void detach(QCoro::Task<void> &&task)
{
    runReportingErrors(std::move(task));
}
