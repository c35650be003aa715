/*
 * Checks that an exception thrown inside a detached coroutine reaches the handler set on
 * UncaughtErrors, and that describe() puts the exception's type before its message.
 */
#include "platform/async/detach.h"
#include "platform/async/uncaught_errors.h"
#include "platform/testing/test_wait.h"

#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

TEST(Detach, ExceptionOfADetachedCoroutineReachesTheUncaughtHandler)
{
    QString reported;
    UncaughtErrors::setHandler([&reported](std::exception_ptr error, const QString &) {
        reported = UncaughtErrors::describe(error);
    });
    QTimer done;
    done.setSingleShot(true);
    // The closure must outlive the coroutine, because captures are read from the closure and not
    // from the coroutine frame.
    auto failLater = [&done]() -> QCoro::Task<void> {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(5);
        co_await timer;
        // A zero timeout fires from the event loop, so the throw below runs before `finished` sees
        // the signal.
        done.start(0);
        throw std::runtime_error("stock update failed");
    };
    QSignalSpy finished(&done, &QTimer::timeout);
    detach(failLater());
    ASSERT_TRUE(TestWait::forSignals(finished));
    UncaughtErrors::setHandler({});
    EXPECT_TRUE(reported.contains(QStringLiteral("std::runtime_error: stock update failed")))
        << reported.toStdString();
}

TEST(UncaughtErrors, DescribeNamesTheExceptionType)
{
    EXPECT_EQ(UncaughtErrors::describe(std::make_exception_ptr(std::logic_error("bad"))),
              QStringLiteral("std::logic_error: bad"));
    EXPECT_EQ(UncaughtErrors::describe(std::make_exception_ptr(42)), QStringLiteral("int"));
}
