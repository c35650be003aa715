/*
 * Starts three jobs on one SerialTaskQueue without awaiting any of them, then checks two rules:
 * jobs never overlap, and an exception reaches only the caller whose job threw it. The jobs share
 * one log, so an overlap would show as two starts in a row.
 */
#include "platform/async/serial_task_queue.h"
#include "platform/testing/test_wait.h"

#include <QCoro/QCoroTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

struct Outcome
{
    bool ended = false;
    bool failed = false;
};

// The job's exception comes back out of the co_await and is turned into a flag, so a failing job
// does not end the test. The queue and the outcome are pointers and must outlive the coroutine.
QCoro::Task<void> runInto(SerialTaskQueue *queue, SerialTaskQueue::Job job, Outcome *outcome)
{
    try {
        co_await queue->run(std::move(job));
    } catch (const std::exception &) {
        outcome->failed = true;
    }
    // Set after a failure as well, so waiting for the end cannot hang on a job that throws.
    outcome->ended = true;
}

// A job that logs its start and end around a pause, and fails when told to.
SerialTaskQueue::Job loggedJob(QStringList *log, QString name, bool fails)
{
    // The captures live in the closure and not in the coroutine frame, so the closure must stay
    // alive until the job has finished.
    return [log, name, fails]() -> QCoro::Task<void> {
        log->append(name + QStringLiteral(" starts"));
        QTimer pause;
        pause.start(std::chrono::milliseconds(20));
        co_await pause;
        log->append(name + QStringLiteral(" ends"));
        if (fails)
            throw std::runtime_error("job failed");
    };
}

TEST(SerialTaskQueue, RunsJobsOneAtATimeInOrderAndAFailureStaysWithItsJob)
{
    SerialTaskQueue queue;
    QStringList log;
    Outcome outcomes[3];
    auto first = runInto(&queue, loggedJob(&log, QStringLiteral("a"), false), &outcomes[0]);
    auto second = runInto(&queue, loggedJob(&log, QStringLiteral("b"), true), &outcomes[1]);
    auto third = runInto(&queue, loggedJob(&log, QStringLiteral("c"), false), &outcomes[2]);

    // The third job was queued last, so its end means that the other two are done.
    ASSERT_TRUE(TestWait::until([&] { return outcomes[2].ended; }));
    EXPECT_EQ(log, (QStringList{QStringLiteral("a starts"), QStringLiteral("a ends"),
                                QStringLiteral("b starts"), QStringLiteral("b ends"),
                                QStringLiteral("c starts"), QStringLiteral("c ends")}));
    EXPECT_FALSE(outcomes[0].failed);
    EXPECT_TRUE(outcomes[1].failed);
    EXPECT_FALSE(outcomes[2].failed);
}

} // namespace
