/*
 * Drives a running server through its fault injection: error statuses, delays, dropped connections
 * and raw bodies. A test injects a fault for a path pattern, sends requests with the probe and
 * compares what arrives, then often asks whether the plain route answers again. The fixture's
 * routes return a "served" marker, which tells a route's own answer from one made by a fault.
 * Faults are state kept in the server, so their count and their clearing decide what the next
 * request gets.
 */
#include "envelope.h"
#include "http_probe.h"
#include "platform/testing/test_wait.h"
#include "testing/dev_server_fixture.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class FaultInjectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fixture.started());
        // These routes stand in for the real ones without a caller: the role table is not what
        // is tested here.
        fixture.server().setRouteGuard({});
        for (const QString &pattern :
             {QStringLiteral("/products"), QStringLiteral("/products/<id>"),
              QStringLiteral("/orders")}) {
            fixture.server().addRoute(HttpMethod::Get, pattern, [](const DevRequest &) {
                return Envelope::ok(QJsonObject{{QStringLiteral("served"), true}});
            });
        }
    }

    // True only for a 200 whose data carries the marker set by the routes in SetUp; a missing key
    // at any level reads as false, so an error body or non-JSON text fails too.
    bool served(const QString &target)
    {
        const ProbeReply reply = probe.get(target);
        return reply.status == 200 && reply.json()
                                          .value(QStringLiteral("data"))
                                          .toObject()
                                          .value(QStringLiteral("served"))
                                          .toBool();
    }

    // Must stay above the probe: members are initialised in this order and the probe's initialiser
    // reads the fixture's base address.
    DevServerFixture fixture;
    HttpProbe probe{fixture.baseUrl()};
};
} // namespace

TEST_F(FaultInjectionTest, StatusFaultAnswersAnErrorEnvelopeForTheGivenNumberOfRequests)
{
    const QJsonObject errors{{QStringLiteral("name"), QStringLiteral("is required")}};
    fixture.server().injectFault(QStringLiteral("/products"),
                                 {.status = 503,
                                  .message = QStringLiteral("Down for maintenance"),
                                  .errors = errors,
                                  .times = 2});

    // The fault counts down per matching request: attempts 0 and 1 use up times = 2, so the third
    // request below reaches the route.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const ProbeReply reply = probe.get(QStringLiteral("products"));
        EXPECT_EQ(reply.status, 503);
        EXPECT_EQ(reply.json(),
                  (QJsonObject{{QStringLiteral("success"), false},
                               {QStringLiteral("message"), QStringLiteral("Down for maintenance")},
                               {QStringLiteral("errors"), errors}}));
    }
    EXPECT_TRUE(served(QStringLiteral("products")));
}

TEST_F(FaultInjectionTest, PatternIsAnExactPathOrAPrefixEndingInStar)
{
    const struct
    {
        const char *pattern;
        const char *target;
        bool faulted;
    } cases[] = {
        {"/products", "products", true},        {"/products", "products/7", false},
        {"/products", "products?page=2", true}, // the query is not part of the path
        {"/products/*", "products/7", true},    {"/products/*", "products", false},
        {"/products*", "products", true},       {"*", "orders", true},
        {"/orders", "products", false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(std::string(testCase.pattern) + " " + testCase.target);
        // Drops what an earlier row left behind; a fault for "/products" that was not used up
        // could otherwise answer a later row that expects 200.
        fixture.server().clearFaults();
        fixture.server().injectFault(QString::fromLatin1(testCase.pattern), {.status = 500});
        EXPECT_EQ(probe.get(QString::fromLatin1(testCase.target)).status,
                  testCase.faulted ? 500 : 200);
    }
}

TEST_F(FaultInjectionTest, FaultWithoutLimitLastsUntilCleared)
{
    // A count of -1 means no limit; four requests in a row show that nothing is used up.
    fixture.server().injectFault(QStringLiteral("/orders"), {.status = 401, .times = -1});
    for (int attempt = 0; attempt < 4; ++attempt)
        EXPECT_EQ(probe.get(QStringLiteral("orders")).status, 401);
    fixture.server().clearFaults();
    EXPECT_TRUE(served(QStringLiteral("orders")));
}

TEST_F(FaultInjectionTest, DelayedAnswerDoesNotHoldUpOtherRequests)
{
    constexpr int delayMs = 600;
    // No status is set, so the fault merely postpones the route's own answer.
    fixture.server().injectFault(QStringLiteral("/products"), {.delayMs = delayMs});

    QElapsedTimer clock;
    clock.start();
    // send() returns at once, which leaves this request pending while the next one is made.
    QNetworkReply *slow = probe.send("GET", QStringLiteral("products"));
    // Connected before the event loop runs again, so a finish during the fast request would be
    // recorded.
    QSignalSpy slowFinished(slow, &QNetworkReply::finished);
    // get() runs the event loop until its own reply is in, and the slow request makes progress
    // during the same time.
    const ProbeReply fast = probe.get(QStringLiteral("orders"));
    EXPECT_EQ(fast.status, 200);
    EXPECT_TRUE(slowFinished.isEmpty()) << "the other request waited for the delayed one";

    const ProbeReply delayed = HttpProbe::wait(slow);
    // The clock started before the request was sent, so the measured time includes the full delay
    // and cannot fall below it unless the answer came early.
    EXPECT_GE(clock.elapsed(), delayMs);
    EXPECT_EQ(delayed.status, 200) << "without a status the route answers after the delay";
    EXPECT_TRUE(delayed.json()
                    .value(QStringLiteral("data"))
                    .toObject()
                    .value(QStringLiteral("served"))
                    .toBool());
}

TEST_F(FaultInjectionTest, DelayPrecedesTheFaultsAnswer)
{
    // Status and delay are combined here: the error too has to wait out the 300 ms.
    fixture.server().injectFault(QStringLiteral("/products"), {.status = 504, .delayMs = 300});
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(probe.get(QStringLiteral("products")).status, 504);
    EXPECT_GE(clock.elapsed(), 300);
}

TEST_F(FaultInjectionTest, DroppedConnectionReachesTheClientAsAConnectionError)
{
    // QNetworkAccessManager sends a request a second time when the connection closes before any
    // answer: two drops make one failed call.
    for (const int delayMs : {0, 200}) {
        SCOPED_TRACE(delayMs);
        fixture.server().injectFault(QStringLiteral("/products"),
                                     {.delayMs = delayMs, .dropConnection = true, .times = 2});
        // Empties the log so that the count below covers this pass alone: the first attempt and
        // its one resend.
        fixture.server().clearRequestLog();
        const ProbeReply reply = probe.get(QStringLiteral("products"));
        // A drop has to end the reply with an error; a probe that ran out of time would leave
        // finished false and fail here.
        ASSERT_TRUE(reply.finished);
        // No status line arrived, so the probe reports 0.
        EXPECT_EQ(reply.status, 0);
        EXPECT_EQ(reply.error, QNetworkReply::RemoteHostClosedError);
        EXPECT_EQ(fixture.server().requestLog().size(), 2);
        EXPECT_TRUE(served(QStringLiteral("products"))) << "the server goes on after a drop";
    }
}

TEST_F(FaultInjectionTest, MalformedBodiesArriveExactlyAsGiven)
{
    const struct
    {
        int status;
        QByteArray body;
        // What the client should see. It differs from the given status in the second row, where 0
        // stands for no status set and the answer goes out as 200.
        int sentStatus;
        QByteArray contentType;
    } cases[] = {
        {502, "<html>502 Bad Gateway</html>", 502, "text/html"},
        {0, R"({"success":true,"data":[{"id":1,"name":"Toor)", 200, "application/json"},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.body.constData());
        fixture.server().injectFault(QStringLiteral("/products"),
                                     {.status = testCase.status, .malformedBody = testCase.body});
        const ProbeReply reply = probe.get(QStringLiteral("products"));
        EXPECT_EQ(reply.status, testCase.sentStatus);
        EXPECT_EQ(reply.body, testCase.body);
        EXPECT_EQ(reply.header("Content-Type"), testCase.contentType);
    }
}

TEST_F(FaultInjectionTest, ClientGivingUpBeforeADelayedAnswerLeavesTheServerWorking)
{
    constexpr int delayMs = 200;
    fixture.server().injectFault(QStringLiteral("/products"), {.delayMs = delayMs});
    QNetworkReply *abandoned = probe.send("GET", QStringLiteral("products"));
    QSignalSpy logged(&fixture.server(), &DevServer::requestReceived);
    // Waits until the server has logged the request; aborting sooner could cancel it before it was
    // sent, and the delayed answer would not be exercised.
    ASSERT_TRUE(TestWait::forSignals(logged));
    abandoned->abort();
    // This reply does not go through HttpProbe::wait(), which would otherwise delete it.
    abandoned->deleteLater();

    TestWait::quietWindow(delayMs); // past the delay, when the server finds the client gone
    EXPECT_TRUE(served(QStringLiteral("products")));
}

// SetUp registers GET routes for products and orders alone, so this POST is answered by the fault
// and not by one of them.
TEST_F(FaultInjectionTest, FaultsApplyToPathsWithoutARoute)
{
    fixture.server().injectFault(
        QStringLiteral("/auth/refresh"),
        {.status = 401, .message = QStringLiteral("Invalid or expired token")});
    const ProbeReply reply = probe.fetch("POST", QStringLiteral("auth/refresh"), "{}");
    EXPECT_EQ(reply.status, 401);
    EXPECT_EQ(reply.json().value(QStringLiteral("message")).toString(),
              QStringLiteral("Invalid or expired token"));
}
