#pragma once

#include "platform/testing/test_wait.h"

#include <QCoro/QCoroTask>
#include <QTest>
#include <exception>
#include <optional>

// Runs a task to its end on the event loop and answers what it threw, if anything. A task that
// does not end within ten seconds fails the calling test's check of ended.
struct TaskOutcome
{
    bool ended = false;
    std::exception_ptr error;
};

inline QCoro::Task<void> settleInto(QCoro::Task<void> task, TaskOutcome *outcome)
{
    try {
        co_await task;
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->ended = true;
}

inline TaskOutcome settle(QCoro::Task<void> task)
{
    TaskOutcome outcome;
    auto running = settleInto(std::move(task), &outcome);
    (void)TestWait::until([&outcome] { return outcome.ended; });
    return outcome;
}

template <typename T> std::optional<T> valueOf(QCoro::Task<T> task)
{
    std::optional<T> value;
    TaskOutcome outcome =
        settle([](QCoro::Task<T> inner, std::optional<T> *out) -> QCoro::Task<void> {
            *out = co_await inner;
        }(std::move(task), &value));
    return outcome.error ? std::nullopt : value;
}
