#include "platform/testing/test_wait.h"

#include <QSignalSpy>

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

} // namespace TestWait
