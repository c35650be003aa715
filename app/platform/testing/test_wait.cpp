#include "platform/testing/test_wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QSignalSpy>

namespace {

// Counts the queued calls the event loop delivers while it is installed.
class QueuedCallCounter : public QObject
{
public:
    int seen = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall)
            ++seen;
        return false;
    }
};

} // namespace

namespace TestWait {

int budgetMs()
{
    static const int budget = [] {
        bool ok = false;
        const int fromEnvironment = qEnvironmentVariableIntValue("QUILLO_TEST_WAIT_MS", &ok);
        return ok && fromEnvironment > 0 ? fromEnvironment : 30000;
    }();
    return budget;
}

bool forSignals(QSignalSpy &spy, int count)
{
    return until([&] { return spy.size() >= count; });
}

void quietWindow(int pastMs)
{
    QTest::qWait(pastMs + quietMs);
}

bool settleQueued()
{
    QueuedCallCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    const QDeadlineTimer deadline(budgetMs());
    bool settled = false;
    // A marker queued behind what is pending runs after it; a round in which the marker was the
    // only queued call delivered leaves nothing behind.
    while (!settled && !deadline.hasExpired()) {
        counter.seen = 0;
        bool reached = false;
        QObject marker;
        QMetaObject::invokeMethod(
            &marker, [&reached] { reached = true; }, Qt::QueuedConnection);
        if (!QTest::qWaitFor([&] { return reached; }, int(deadline.remainingTime())))
            break;
        settled = counter.seen <= 1;
    }
    QCoreApplication::instance()->removeEventFilter(&counter);
    return settled;
}

void letTimePass(int ms)
{
    QTest::qWait(ms);
}

} // namespace TestWait
