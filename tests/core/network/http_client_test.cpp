// The HTTP layer under the REST client: bodies, answers, time-outs and the interceptor chain.
#include "envelope.h"
#include "network_test_support.h"
#include "platform/http/http_client.h"

#include <QJsonArray>
#include <QTcpServer>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Records what passes and optionally decides differently.
class ScriptedInterceptor : public HttpInterceptor
{
public:
    ScriptedInterceptor(QString name, QStringList *trace)
        : m_name(std::move(name))
        , m_trace(trace)
    {
    }

    // An unset decision and one that returns nullopt mean the same: the value is passed on. A
    // decision gets a const reference, so it can replace the outcome but not edit the value in
    // place.
    std::function<std::optional<RequestVerdict>(const HttpRequest &)> requestDecision;
    std::function<std::optional<ResponseVerdict>(const HttpResponse &)> responseDecision;
    std::function<std::optional<ErrorVerdict>(const HttpError &)> errorDecision;

    QCoro::Task<RequestVerdict> onRequest(HttpRequest request) override
    {
        m_trace->append(m_name + QStringLiteral(":request"));
        // Appending instead of overwriting lets the server show the whole chain. This runs before
        // the decision, so requestDecision already sees the extended header.
        request.headers.set("x-trace", request.headers.value("x-trace") + m_name.toUtf8());
        if (requestDecision) {
            // An exception from the decision is kept in the returned task and comes out where that
            // task is awaited; the "handler throws" case depends on this.
            if (auto verdict = requestDecision(request))
                co_return RequestVerdict(std::move(*verdict));
        }
        co_return RequestVerdict(std::move(request));
    }
    QCoro::Task<ResponseVerdict> onResponse(HttpResponse response) override
    {
        m_trace->append(m_name + QStringLiteral(":response"));
        if (responseDecision) {
            if (auto verdict = responseDecision(response))
                co_return ResponseVerdict(std::move(*verdict));
        }
        co_return ResponseVerdict(std::move(response));
    }
    QCoro::Task<ErrorVerdict> onError(HttpError error) override
    {
        m_trace->append(m_name + QStringLiteral(":error"));
        if (errorDecision) {
            if (auto verdict = errorDecision(error))
                co_return ErrorVerdict(std::move(*verdict));
        }
        co_return ErrorVerdict(std::move(error));
    }

private:
    QString m_name;
    // Borrowed, not owned: it has to outlive the interceptor. The tests here pass the fixture's
    // own trace.
    QStringList *m_trace;
};

// Gives each test its own server and an empty trace, since gtest builds a new fixture for every
// TEST_F. Tests add faults to the two routes and then compare what the client reports with what
// the server logged.
struct HttpClientFixture : ::testing::Test
{
    HttpClientFixture()
    {
        // Sends back what the server parsed, so a test can check what really crossed the wire and
        // not just what it handed to the client.
        server.server().addRoute(
            HttpMethod::Post, QStringLiteral("/echo"), [](const DevRequest &request) {
                return Envelope::ok(
                    QJsonObject{{QStringLiteral("body"), request.jsonValue()},
                                {QStringLiteral("query"), request.query.toString()}});
            });
        server.server().addRoute(HttpMethod::Get, QStringLiteral("/ok"), [](const DevRequest &) {
            return Envelope::ok(QJsonArray{1, 2});
        });
    }

    // One value sets both time-outs. The default of a minute is far above the delays used here, so
    // a time-out can only decide a test that asks for a short one.
    std::shared_ptr<HttpClient>
    makeClient(std::chrono::milliseconds timeout = std::chrono::seconds(60))
    {
        return HttpClient::create({.baseUrl = server.baseUrl().toString(),
                                   .connectTimeout = timeout,
                                   .receiveTimeout = timeout});
    }

    DevServerFixture server;
    QStringList trace;
};

} // namespace

TEST_F(HttpClientFixture, SendsJsonWithQueryAndParsesTheAnswer)
{
    const auto client = makeClient();
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("page"), QStringLiteral("2"));
    // A null value, unlike an empty one, writes the key without an equals sign, hence
    // "page=2&withStock" below.
    query.addQueryItem(QStringLiteral("withStock"), QString());
    const CallOutcome outcome = settleNow(client->post(
        QStringLiteral("echo"), QJsonValue(QJsonObject{{QStringLiteral("qty"), 2.75}}), query));
    // ASSERT instead of EXPECT, because the lines below dereference the optional and must not run
    // without an answer.
    ASSERT_TRUE(outcome.response);
    EXPECT_EQ(outcome.response->statusCode, 200);
    const QJsonObject data =
        outcome.response->data.toObject().value(QStringLiteral("data")).toObject();
    EXPECT_EQ(data.value(QStringLiteral("body")).toObject().value(QStringLiteral("qty")).toDouble(),
              2.75);
    EXPECT_EQ(data.value(QStringLiteral("query")).toString(), QStringLiteral("page=2&withStock"));
    const DevRequest sent = server.server().requestLog().first();
    EXPECT_EQ(sent.header("Content-Type"), "application/json");
    // The call passed "echo" without a slash, so this also checks how a relative path is joined to
    // the base URL.
    EXPECT_EQ(sent.path, QStringLiteral("/echo"));
}

TEST_F(HttpClientFixture, ABodyWithANumberThatIsNotFiniteIsNeverSent)
{
    const auto client = makeClient();
    HttpRequest request;
    request.method = "POST";
    request.path = QStringLiteral("/echo");
    OrderedJson body = OrderedJson::object();
    // JSON has no notation for infinity. The failure has to arrive as an ordinary HttpError of
    // type unknown, and the empty request log proves that it came before anything was sent.
    body.insert(QStringLiteral("gstAmount"), std::numeric_limits<double>::infinity());
    request.body = body;
    const CallOutcome outcome = settleNow(client->send(request));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->type, HttpErrorType::unknown);
    EXPECT_TRUE(server.server().requestLog().isEmpty());
}

TEST_F(HttpClientFixture, ErrorStatusRaisesAnErrorCarryingRequestAndAnswer)
{
    const auto client = makeClient();
    server.server().injectFault(
        QStringLiteral("/ok"),
        Fault{.status = 404, .message = QStringLiteral("Product not found")});
    HttpRequest request;
    request.path = QStringLiteral("/ok");
    // Extras are not part of what the server answers. Finding the 7 again on the error shows that
    // the error carries the caller's own request, including data attached to it.
    request.extras.insert(QStringLiteral("marker"), 7);
    const CallOutcome outcome = settleNow(client->send(request));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->type, HttpErrorType::badResponse);
    EXPECT_EQ(outcome.error->statusCode(), 404);
    EXPECT_EQ(outcome.error->request.extras.value(QStringLiteral("marker")).toInt(), 7);
    EXPECT_EQ(outcome.error->request.path, QStringLiteral("/ok"));
    EXPECT_EQ(outcome.error->responseData().toObject().value(QStringLiteral("message")).toString(),
              QStringLiteral("Product not found"));
}

TEST_F(HttpClientFixture, SlowAnswerIsAReceiveTimeoutNotAConnectTimeout)
{
    // Both limits are 300 ms and the answer takes 1500 ms. A connect timer that kept running after
    // the connection was made would also fire at 300 ms, so the error type shows which of the two
    // ended the call.
    const auto client = makeClient(std::chrono::milliseconds(300));
    server.server().injectFault(QStringLiteral("/ok"), Fault{.delayMs = 1500});
    const CallOutcome outcome = settleNow(client->get(QStringLiteral("/ok")));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->type, HttpErrorType::receiveTimeout);
    EXPECT_FALSE(outcome.error->isConnectionFailure());
}

TEST_F(HttpClientFixture, UnfinishedHandshakeIsAConnectTimeout)
{
    // Accepts TCP connections and never answers, so TLS never completes.
    QTcpServer silent;
    // Port 0 lets the system pick a free port, which is then read back for the URL.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    // The receive limit stays at a minute, so only the 300 ms connect limit can end this call in
    // time. The TCP connection itself succeeds, which means the connect limit has to cover the TLS
    // handshake too.
    const auto client = HttpClient::create(
        {.baseUrl = QStringLiteral("https://127.0.0.1:%1/").arg(silent.serverPort()),
         .connectTimeout = std::chrono::milliseconds(300),
         .receiveTimeout = std::chrono::seconds(60)});
    const CallOutcome outcome = settleNow(client->get(QStringLiteral("/ok")));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->type, HttpErrorType::connectionTimeout);
    EXPECT_TRUE(outcome.error->isConnectionFailure());
}

TEST_F(HttpClientFixture, InterceptorsRunInOrderForRequestsAnswersAndErrors)
{
    const auto client = makeClient();
    client->addInterceptor(std::make_shared<ScriptedInterceptor>(QStringLiteral("a"), &trace));
    client->addInterceptor(std::make_shared<ScriptedInterceptor>(QStringLiteral("b"), &trace));

    ASSERT_TRUE(settleNow(client->get(QStringLiteral("/ok"))).response);
    // Answers and errors pass the chain in the order of adding, like requests; they do not run
    // backwards through it.
    EXPECT_EQ(trace, (QStringList{QStringLiteral("a:request"), QStringLiteral("b:request"),
                                  QStringLiteral("a:response"), QStringLiteral("b:response")}));
    const DevRequest sent = server.server().requestLog().last();
    EXPECT_EQ(sent.header("x-trace"), "ab");

    // The trace collects across calls, so it is emptied before the second one is compared.
    trace.clear();
    server.server().injectFault(QStringLiteral("/ok"), Fault{.status = 500});
    ASSERT_TRUE(settleNow(client->get(QStringLiteral("/ok"))).error);
    EXPECT_EQ(trace, (QStringList{QStringLiteral("a:request"), QStringLiteral("b:request"),
                                  QStringLiteral("a:error"), QStringLiteral("b:error")}));
}

TEST_F(HttpClientFixture, InterceptorsCanRejectAndResolve)
{
    struct Case
    {
        const char *name;
        std::function<void(ScriptedInterceptor &)> script;
        bool reachesServer;
        std::optional<int> answerStatus; // none: the caller gets an error
    };
    HttpResponse canned;
    // The /ok route answers 200, so a 299 can only have come from this canned answer.
    canned.statusCode = 299;
    const QList<Case> cases = {
        {"request rejected",
         [](ScriptedInterceptor &i) {
             i.requestDecision = [](const HttpRequest &r) {
                 return RequestVerdict(HttpError(HttpErrorType::unknown, r, QStringLiteral("no")));
             };
         },
         false, std::nullopt},
        {"request resolved",
         [canned](ScriptedInterceptor &i) {
             // Captured by value, because the decision is stored in the interceptor and runs after
             // the script has returned.
             i.requestDecision = [canned](const HttpRequest &) { return RequestVerdict(canned); };
         },
         false, 299},
        {"answer rejected",
         [](ScriptedInterceptor &i) {
             i.responseDecision = [](const HttpResponse &r) {
                 return ResponseVerdict(
                     HttpError(HttpErrorType::unknown, r.request, QStringLiteral("bad"), {}, r));
             };
         },
         true, std::nullopt},
        {"error resolved",
         [canned](ScriptedInterceptor &i) {
             // The rejection made here goes through the error chain, starting with the same
             // interceptor, whose errorDecision turns it into the canned answer. The caller sees
             // 299 although the server was never asked.
             i.requestDecision = [](const HttpRequest &r) {
                 return RequestVerdict(HttpError(HttpErrorType::unknown, r, QStringLiteral("no")));
             };
             i.errorDecision = [canned](const HttpError &) { return ErrorVerdict(canned); };
         },
         false, 299},
        {"handler throws",
         [](ScriptedInterceptor &i) {
             // The return type is spelled out because a body that only throws would deduce void,
             // which does not fit the std::function. settle catches nothing but HttpError, so this
             // case passes only if the client turns the foreign exception into one.
             i.requestDecision = [](const HttpRequest &) -> std::optional<RequestVerdict> {
                 throw std::runtime_error("broken handler");
             };
         },
         false, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one server, so requests of an earlier case would otherwise count as
        // reaching it in this one.
        server.server().clearRequestLog();
        const auto client = makeClient();
        auto interceptor = std::make_shared<ScriptedInterceptor>(QStringLiteral("x"), &trace);
        c.script(*interceptor);
        client->addInterceptor(interceptor);
        const CallOutcome outcome = settleNow(client->get(QStringLiteral("/ok")));
        EXPECT_EQ(!server.server().requestLog().isEmpty(), c.reachesServer);
        if (c.answerStatus) {
            ASSERT_TRUE(outcome.response);
            EXPECT_EQ(outcome.response->statusCode, *c.answerStatus);
        } else {
            EXPECT_TRUE(outcome.error);
        }
    }
}

TEST_F(HttpClientFixture, ACallFinishesOnItsClientWhenTheOwnerDropsIt)
{
    auto client = makeClient();
    server.server().injectFault(QStringLiteral("/ok"), Fault{.delayMs = 200});
    // QCoro tasks start when they are created, so the call is already under way when the test
    // gives up its pointer. The answer is held back for 200 ms, which puts the reset in the middle
    // of the call; a 200 afterwards shows that the running call keeps alive what it needs.
    auto call = settle(client->get(QStringLiteral("/ok")));
    client.reset();
    const CallOutcome outcome = QCoro::waitFor(std::move(call));
    ASSERT_TRUE(outcome.response);
    EXPECT_EQ(outcome.response->statusCode, 200);
}
