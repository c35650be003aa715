/*
 * Sends real HTTP requests to a development server on the loopback address and checks how it
 * routes, parses, refuses, logs and times them. The fixture starts the server, and SetUp adds a
 * few small routes under /things that return an empty list, count their calls or send back what
 * the handler saw. Tests then ask through the probe and compare the reply with the envelope, the
 * headers, the counter or the server's request log. Some tests add or replace a route or set a
 * delay first, and one uses raw sockets to control when requests arrive.
 */
#include "envelope.h"
#include "http_probe.h"
#include "platform/testing/test_wait.h"
#include "testing/dev_server_fixture.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTcpSocket>
#include <array>
#include <gtest/gtest.h>

namespace {
class DevServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fixture.started());
        // Routes are given without the /api/v1 of the base URL. GET and POST share this path,
        // which is what the Allow header of the 405 test lists.
        fixture.server().addRoute(HttpMethod::Get, QStringLiteral("/things"),
                                  [](const DevRequest &) { return Envelope::ok(QJsonArray{}); });
        fixture.server().addRoute(HttpMethod::Post, QStringLiteral("/things"),
                                  [this](const DevRequest &) {
                                      // Counts handler runs, so a test can tell a request refused
                                      // before the route from one the route answered.
                                      ++postsHandled;
                                      return Envelope::created(QJsonObject{});
                                  });
        // Sends back what the handler was given, so the test can check the parsed request from the
        // client's side.
        fixture.server().addRoute(
            HttpMethod::Patch, QStringLiteral("/things/<id>/stock"), [](const DevRequest &request) {
                QJsonObject headers;
                for (const auto &[name, value] : request.headers)
                    headers.insert(QString::fromLatin1(name).toLower(), QString::fromUtf8(value));
                return Envelope::ok(QJsonObject{
                    {QStringLiteral("method"), QString::fromLatin1(request.methodName)},
                    {QStringLiteral("id"), request.arg(QStringLiteral("id"))},
                    {QStringLiteral("search"), request.queryValue(QStringLiteral("search"))},
                    {QStringLiteral("quantity"), request.json().value(QStringLiteral("quantity"))},
                    {QStringLiteral("shopHeader"), QString::fromUtf8(request.header("X-Shop-Id"))},
                });
            });
    }

    DevServerFixture fixture;
    // Must stay below the fixture: members are initialised in the order they are declared, and
    // this one asks the fixture for its URL.
    HttpProbe probe{fixture.baseUrl()};
    int postsHandled = 0;
};
} // namespace

TEST_F(DevServerTest, ListensOnAFreeLocalPortAndNamesItInTheBaseUrl)
{
    const QUrl baseUrl = fixture.baseUrl();
    EXPECT_NE(fixture.server().port(), 0);
    EXPECT_EQ(baseUrl.toString(),
              QStringLiteral("http://127.0.0.1:%1/api/v1/").arg(fixture.server().port()));

    // Without a port given, the second server has to find another free one. Asked for the port
    // already in use, listen has to fail rather than share it.
    DevServer second;
    ASSERT_TRUE(second.listen());
    EXPECT_NE(second.port(), fixture.server().port());
    DevServer samePort;
    EXPECT_FALSE(samePort.listen(fixture.server().port()));
}

TEST_F(DevServerTest, UnknownPathsAnswerA404Envelope)
{
    // An unknown name, a known path with a slash or a segment too many, and paths from the root.
    // The trailing slash matters: "things/" is not the same route as "things".
    const char *targets[] = {"nothing", "things/", "things/1", "/other", "/api/v1", "/"};
    for (const char *target : targets) {
        SCOPED_TRACE(target);
        const ProbeReply reply = probe.get(QString::fromLatin1(target));
        // Without an answer the checks below would say nothing about the server, so the test stops
        // here.
        ASSERT_TRUE(reply.finished);
        EXPECT_EQ(reply.status, 404);
        EXPECT_EQ(reply.header("Content-Type"), QByteArrayLiteral("application/json"));
        EXPECT_EQ(reply.json().value(QStringLiteral("success")), QJsonValue(false));
        EXPECT_TRUE(reply.json()
                        .value(QStringLiteral("message"))
                        .toString()
                        .startsWith(QStringLiteral("Route not found: GET /")));
    }
}

TEST_F(DevServerTest, KnownPathWithAnotherMethodAnswers405NamingTheAllowedMethods)
{
    const ProbeReply reply = probe.fetch("DELETE", QStringLiteral("things"));
    EXPECT_EQ(reply.status, 405);
    // Lists the methods of this exact path. PATCH is missing because it belongs to the longer
    // /things/<id>/stock.
    EXPECT_EQ(reply.header("Allow"), QByteArrayLiteral("GET, POST"));
    EXPECT_EQ(reply.json().value(QStringLiteral("success")), QJsonValue(false));
    EXPECT_EQ(reply.json().value(QStringLiteral("message")).toString(),
              QStringLiteral("Method not allowed: DELETE /api/v1/things"));
}

TEST_F(DevServerTest, HandlerSeesMethodPathArgumentQueryJsonBodyAndHeaders)
{
    // The id holds an encoded slash. The path has to be split into segments before it is decoded:
    // a%2Fb then stays one segment and arrives as a/b, while decoding first would give a segment
    // too many for the route. In the query, %20 arrives as a space.
    QNetworkRequest request(fixture.baseUrl().resolved(
        QUrl(QStringLiteral("things/a%2Fb/stock?search=dal%20chana&page=2"))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // Sent in lower case and read by the handler as X-Shop-Id, so the lookup has to ignore case.
    request.setRawHeader("x-shop-id", "2");
    QNetworkAccessManager manager;
    // Keeps a proxy set on the machine from taking requests meant for the local server.
    manager.setProxy(QNetworkProxy::NoProxy);
    const ProbeReply reply =
        HttpProbe::wait(manager.sendCustomRequest(request, "PATCH", R"({"quantity": 2.75})"));

    ASSERT_EQ(reply.status, 200) << reply.body.constData();
    const QJsonObject seen = reply.json().value(QStringLiteral("data")).toObject();
    EXPECT_EQ(seen.value(QStringLiteral("method")).toString(), QStringLiteral("PATCH"));
    EXPECT_EQ(seen.value(QStringLiteral("id")).toString(), QStringLiteral("a/b"));
    EXPECT_EQ(seen.value(QStringLiteral("search")).toString(), QStringLiteral("dal chana"));
    EXPECT_EQ(seen.value(QStringLiteral("quantity")).toDouble(), 2.75);
    EXPECT_EQ(seen.value(QStringLiteral("shopHeader")).toString(), QStringLiteral("2"));
}

TEST_F(DevServerTest, RequestLogKeepsWhatTheClientSentInOrder)
{
    // Has to exist before the first request, as a spy counts only the signals sent after it was
    // made.
    QSignalSpy received(&fixture.server(), &DevServer::requestReceived);
    probe.get(QStringLiteral("things?page=1"));
    probe.fetch("POST", QStringLiteral("things"), R"({"name":"Toor Dal"})");
    probe.get(QStringLiteral("nothing"));

    const QList<DevRequest> log = fixture.server().requestLog();
    // Includes the request no route answered: the log holds what arrived, not what was handled.
    // The test stops on another size because the entries are read by index.
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(received.size(), 3);
    EXPECT_EQ(log.at(0).methodName, QByteArrayLiteral("GET"));
    EXPECT_EQ(log.at(0).path, QStringLiteral("/things"));
    EXPECT_EQ(log.at(0).queryValue(QStringLiteral("page")), QStringLiteral("1"));
    EXPECT_EQ(log.at(1).method, HttpMethod::Post);
    EXPECT_EQ(log.at(1).json().value(QStringLiteral("name")).toString(),
              QStringLiteral("Toor Dal"));
    EXPECT_EQ(log.at(1).header("content-type"), QByteArrayLiteral("application/json"));
    EXPECT_EQ(log.at(2).path, QStringLiteral("/nothing"));

    fixture.server().clearRequestLog();
    EXPECT_TRUE(fixture.server().requestLog().isEmpty());
}

TEST_F(DevServerTest, BodyThatIsNotJsonIsRefusedBeforeTheRoute)
{
    const ProbeReply reply = probe.fetch("POST", QStringLiteral("things"), "{\"name\": ");
    EXPECT_EQ(reply.status, 400);
    EXPECT_EQ(reply.json().value(QStringLiteral("message")).toString(),
              QStringLiteral("Invalid JSON body"));
    // The counter shows that the route did not run, which the status alone would not prove.
    EXPECT_EQ(postsHandled, 0);

    // Other content types reach the route as they are (multipart uploads, for example).
    EXPECT_EQ(
        probe.fetch("POST", QStringLiteral("things"), "--x--", "multipart/form-data; boundary=x")
            .status,
        201);
    EXPECT_EQ(postsHandled, 1);
}

TEST_F(DevServerTest, RouteStatusesAreSentAsGivenAndUnknownOnesAs500)
{
    // The route returns a body each time. A 204 is sent without it, while 299 and 42 are not
    // accepted as statuses and go out as a 500 that does have a body.
    const struct
    {
        int routeStatus;
        int sentStatus;
        bool hasBody;
    } cases[] = {
        {204, 204, false}, {201, 201, true}, {422, 422, true}, {299, 500, true}, {42, 500, true}};
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.routeStatus);
        // The same method and path are added in every round, so the newest handler has to take the
        // place of the one before. The status is captured by value for that round.
        fixture.server().addRoute(
            HttpMethod::Delete, QStringLiteral("/things/<id>"),
            [status = testCase.routeStatus](const DevRequest &) {
                return DevResponse{status, QJsonObject{{QStringLiteral("success"), true}}};
            });
        const ProbeReply reply = probe.fetch("DELETE", QStringLiteral("things/3"));
        ASSERT_TRUE(reply.finished);
        EXPECT_EQ(reply.status, testCase.sentStatus);
        EXPECT_EQ(!reply.body.isEmpty(), testCase.hasBody);
    }
}

// Requests are answered one at a time: an answer reaches its client before the server turns to
// the next waiting request, whose handling may take long.
TEST_F(DevServerTest, AnAnswerLeavesBeforeTheNextWaitingRequestIsHandled)
{
    std::array<QTcpSocket, 2> clients;
    // Empty until one of the requests is handled. The test does not assume which client comes
    // first, it remembers it.
    std::optional<int> handledFirst;
    std::optional<bool> firstAnswerArrived;
    fixture.server().addRoute(
        HttpMethod::Get, QStringLiteral("/turns/<client>"), [&](const DevRequest &request) {
            const int client = request.arg(QStringLiteral("client")).toInt();
            if (!handledFirst)
                handledFirst = client;
            else
                firstAnswerArrived =
                    clients.at(*handledFirst).waitForReadyRead(TestWait::budgetMs());
            return Envelope::ok(QJsonObject{});
        });
    for (QTcpSocket &client : clients) {
        client.connectToHost(QHostAddress::LocalHost, fixture.server().port());
        ASSERT_TRUE(client.waitForConnected(TestWait::budgetMs()));
    }
    for (int client = 0; client < int(clients.size()); ++client) {
        clients.at(client).write(
            QStringLiteral("GET /api/v1/turns/%1 HTTP/1.1\r\nHost: localhost\r\n\r\n")
                .arg(client)
                .toLatin1());
        // Pushes the bytes out without running the event loop, so both requests are waiting when
        // the server gets its turn.
        ASSERT_TRUE(clients.at(client).waitForBytesWritten(TestWait::budgetMs()));
    }
    QSignalSpy handled(&fixture.server(), &DevServer::requestReceived);
    ASSERT_TRUE(TestWait::forSignals(handled, 2));
    // Has a value only if the second handler ran, so it is checked before it is dereferenced.
    ASSERT_TRUE(firstAnswerArrived.has_value());
    EXPECT_TRUE(*firstAnswerArrived);
}

TEST_F(DevServerTest, EveryAnswerSaysHowLongTheStandInTookWithIt)
{
    // "handle;dur=12.345": ms from the request's arrival to its answer written; -1 when absent.
    const auto handledMs = [](const ProbeReply &reply) {
        const QByteArray timing = reply.header("Server-Timing");
        bool ok = false;
        // sizeof counts the closing zero of the literal, hence the 1 taken off: 12 - 1 = 11
        // characters are skipped, and "handle;dur=12.345" leaves 12.345. A missing header or text
        // that is no number leaves ok false and gives -1.
        const double ms = timing.startsWith("handle;dur=")
                              ? timing.mid(qsizetype(sizeof "handle;dur=") - 1).toDouble(&ok)
                              : -1;
        return ok ? ms : -1;
    };
    constexpr int delayMs = 300;
    fixture.server().injectFault(QStringLiteral("/things"), {.delayMs = delayMs});
    QElapsedTimer clock;
    clock.start();
    const ProbeReply delayed = probe.get(QStringLiteral("things"));
    const double roundTripMs = double(clock.nsecsElapsed()) / 1e6;
    EXPECT_GE(handledMs(delayed), delayMs);
    // The client's clock starts before the request and is read after the reply, so the server's
    // own time has to fit inside it. The injected delay of 300 ms counts as part of that time.
    EXPECT_LE(handledMs(delayed), roundTripMs);

    // The path without a route is included because a 404 has to carry the timing too; a missing
    // header would show as -1.
    for (const char *target : {"things", "nothing"}) {
        SCOPED_TRACE(target);
        EXPECT_GE(handledMs(probe.get(QString::fromLatin1(target))), 0);
    }
}
