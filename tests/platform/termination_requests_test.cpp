// A termination request from outside (SIGTERM) arrives on the event loop instead of ending the
// process.
#include "platform/async/termination_requests.h"
#include "platform/testing/test_wait.h"

#include <QSignalSpy>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

namespace {

TEST(TerminationRequests, ATerminationSignalArrivesOnTheEventLoop)
{
    TerminationRequests &requests = TerminationRequests::instance();
    requests.install();
    QSignalSpy requested(&requests, &TerminationRequests::requested);
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_TRUE(TestWait::until([&] { return requested.count() > 0; }));
    EXPECT_EQ(requested.count(), 1);
}

} // namespace
