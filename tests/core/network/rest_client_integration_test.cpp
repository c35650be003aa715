// The REST client end to end: the chain of interceptors over real HTTP against the in-process
// stand-in service, with its real tokens.
#include "auth/jwt_tokens.h"
#include "core/network/api_envelope.h"
#include "core/network/api_response.h"
#include "core/network/api_service.h"
#include "core/network/app_failure.h"
#include "core/network/auth_token_manager.h"
#include "core/network/connection_status.h"
#include "core/network/interceptors/logging_interceptor.h"
#include "core/network/interceptors/token_refresh_interceptor.h"
#include "core/network/request_extras.h"
#include "core/session/auth_status_cubit.h"
#include "core/storage/auth_local_provider.h"
#include "envelope.h"
#include "network_test_support.h"

#include <QCryptographicHash>
#include <QTemporaryFile>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// QCoro tasks start as soon as they are created, so the calls are already under way when they
// arrive here; this only collects them. Outcomes come back in the order of the calls, whichever
// finished first.
QList<CallOutcome> runConcurrently(std::vector<QCoro::Task<HttpResponse>> calls)
{
    std::vector<QCoro::Task<CallOutcome>> pending;
    // Every call is wrapped before the first wait. Settling and waiting in one loop would leave
    // the later calls without anyone to receive their errors while the first one is awaited.
    for (auto &call : calls)
        pending.push_back(settle(std::move(call)));
    QList<CallOutcome> outcomes;
    for (auto &task : pending)
        outcomes.append(QCoro::waitFor(std::move(task)));
    return outcomes;
}

// Starts that many calls of the guarded test route at once.
std::vector<QCoro::Task<HttpResponse>> protectedCalls(NetworkTestEnvironment &env, int count)
{
    std::vector<QCoro::Task<HttpResponse>> calls;
    for (int i = 0; i < count; ++i)
        calls.push_back(env.client()->get(QStringLiteral("/test/protected")));
    return calls;
}

// Makes two multipart bodies comparable. The first line of the body is the delimiter, and
// replacing it everywhere also covers the closing one, which is the same text followed by two
// dashes.
QByteArray withoutBoundary(QByteArray body)
{
    const QByteArray boundary = body.left(body.indexOf("\r\n"));
    return body.replace(boundary, "--BOUNDARY");
}

// Keeps order and duplicates but drops the toast type, so comparing the result also checks how
// many toasts were shown and in which sequence.
QStringList toastTexts(const QList<ShownToast> &toasts)
{
    QStringList texts;
    for (const ShownToast &toast : toasts)
        texts.append(toast.message);
    return texts;
}

} // namespace

// Sends one request per case through the whole interceptor chain and reads the headers back from
// the service's log, so it checks what went over the wire and not what the client meant to send.
TEST(RestClientHeaders, EveryRequestCarriesDeviceBearerAndShopHeaders)
{
    NetworkTestEnvironment env;
    env.signIn(QStringLiteral("1"), QStringLiteral("1"));
    const QString token = env.session()->accessToken();

    struct Case
    {
        const char *name;
        QString path;
        QVariantMap extras;
        HttpHeaders ownHeaders;
        QByteArray expectedAuthorization;
        QByteArray expectedShop; // empty: no shop header
    };
    const QByteArray bearer = "Bearer " + token.toLatin1();
    // The cases differ in one input each. The fourth shows that the extra must be the boolean
    // true: the text "true" does not count, and shop 1 is still sent.
    const QList<Case> cases = {
        {"plain call", QStringLiteral("/test/protected"), {}, {}, bearer, "1"},
        {"categories path", QStringLiteral("/categories"), {}, {}, bearer, ""},
        {"no_shop_id extra",
         QStringLiteral("/test/protected"),
         {{RequestExtras::noShopId, true}},
         {},
         bearer,
         ""},
        {"no_shop_id other than true",
         QStringLiteral("/test/protected"),
         {{RequestExtras::noShopId, QStringLiteral("true")}},
         {},
         bearer,
         "1"},
        {"skipSessionAuth keeps the caller's header",
         QStringLiteral("/auth/logout"),
         {{RequestExtras::skipSessionAuth, true}},
         {{"Authorization", "Bearer caller-token"}},
         "Bearer caller-token",
         "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the single entry expected below can only be this case's
        // request.
        env.server().server().clearRequestLog();
        HttpRequest request;
        request.path = c.path;
        request.extras = c.extras;
        request.headers = c.ownHeaders;
        // The outcome is dropped on purpose: the headers are under test, and the made-up bearer of
        // the last case need not be accepted for them to be logged.
        settleNow(env.client()->send(request));
        const auto log = env.server().server().requestLog();
        ASSERT_EQ(log.size(), 1);
        const DevRequest &sent = log.first();
        // QUuid::fromString gives a null id for text it cannot parse, so this demands a
        // well-formed UUID and not just a header that is present.
        EXPECT_FALSE(QUuid::fromString(QString::fromLatin1(sent.header("x-device-id"))).isNull());
        EXPECT_EQ(sent.header("x-platform"), "windows");
        EXPECT_EQ(sent.header("x-app-version"), "1.0.10");
        EXPECT_EQ(sent.header("Authorization"), c.expectedAuthorization);
        EXPECT_EQ(sent.header("x-shop-id"), c.expectedShop);
    }

    // The identity is made once and reused.
    const auto log = env.server().server().requestLog();
    // Five requests have gone out by now, yet the store was written once. The log holds only the
    // last of them, so its id matching the stored entry shows that the id was reused.
    EXPECT_EQ(env.deviceStore().writes, 1);
    EXPECT_EQ(env.deviceStore().entries.value(QStringLiteral("quillo_installation_device_id")),
              QString::fromLatin1(log.first().header("x-device-id")));
}

// Covers both ends of the bearer header: a stored token that already has the prefix, and no stored
// token at all.
TEST(RestClientHeaders, StoredBearerPrefixIsNotDoubledAndSignedOutSendsNone)
{
    NetworkTestEnvironment env;
    env.signIn(QStringLiteral("1"), QStringLiteral("1"));
    const QString token = env.session()->accessToken();
    env.setAccessToken(QStringLiteral("Bearer ") + token);
    settleNow(env.client()->get(QStringLiteral("/test/protected")));
    // The expected value has the prefix once, although the stored text has it too; a client that
    // added it blindly would send "Bearer Bearer ...".
    EXPECT_EQ(env.requestsTo(QStringLiteral("/test/protected")).last().header("Authorization"),
              "Bearer " + token.toLatin1());

    // The session is cleared before the log is emptied and the call repeated, so the last logged
    // request is certain to be the signed-out one.
    QCoro::waitFor(env.session()->clearSession());
    env.server().server().clearRequestLog();
    const CallOutcome outcome = settleNow(env.client()->get(QStringLiteral("/test/protected")));
    const DevRequest sent = env.requestsTo(QStringLiteral("/test/protected")).last();
    EXPECT_TRUE(sent.header("Authorization").isEmpty());
    // The device identity does not depend on a session: it is sent even when no bearer is.
    EXPECT_FALSE(sent.header("x-device-id").isEmpty());
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->statusCode(), 401);
    // Signed out: no status toast.
    EXPECT_TRUE(env.toasts.isEmpty());
}

// The device id comes from secure storage, so a failed read must end the call with an error
// instead of letting it go out without its identity.
TEST(RestClientHeaders, SecureStorageFailureStopsTheRequestAndTheNextCallRetries)
{
    NetworkTestEnvironment env;
    env.deviceStore().failReads = true;
    const CallOutcome failed = settleNow(env.client()->get(QStringLiteral("/test/protected")));
    ASSERT_TRUE(failed.error);
    EXPECT_EQ(failed.error->message, QStringLiteral("Failed to attach security headers"));
    // An empty log proves that the request was stopped before it reached the network, not refused
    // by the service.
    EXPECT_TRUE(env.server().server().requestLog().isEmpty());

    // The same environment is used again: the failure must not be remembered, and the next call
    // has to read the store afresh and get through.
    env.deviceStore().failReads = false;
    settleNow(env.client()->get(QStringLiteral("/test/protected")));
    EXPECT_EQ(env.server().server().requestLog().size(), 1);
}

// Three calls fail with 401 at about the same time. They must wait for one common refresh, because
// a refresh token works only once, and then each be repeated with the new access token.
TEST(TokenRefresh, ConcurrentExpiredCallsShareOneRefreshAndAllRepeat)
{
    NetworkTestEnvironment env;
    env.signIn(QStringLiteral("1"), QStringLiteral("1"));
    env.setAccessToken(NetworkTestEnvironment::expiredAccessToken(QStringLiteral("1")));
    // A slow refresh, so all three failures arrive while it runs.
    env.server().server().injectFault(QStringLiteral("/auth/refresh"), Fault{.delayMs = 300});

    const auto outcomes = runConcurrently(protectedCalls(env, 3));

    for (const CallOutcome &outcome : outcomes) {
        // The error is read only when the assertion fails, which is when there is no response; on
        // success the message is never evaluated.
        ASSERT_TRUE(outcome.response) << qPrintable(outcome.error->describe());
        EXPECT_EQ(outcome.response->statusCode, 200);
        EXPECT_EQ(ApiEnvelope::unwrapData(outcome.response->data)->value(QStringLiteral("userId")),
                  QStringLiteral("1"));
    }
    EXPECT_EQ(env.requestsTo(QStringLiteral("/auth/refresh")).size(), 1);
    const auto protectedCalls = env.requestsTo(QStringLiteral("/test/protected"));
    // Three first attempts and three repeats. The repeats wait for the delayed refresh, so they
    // are entries 3 to 5 of the log and must all carry the new bearer.
    ASSERT_EQ(protectedCalls.size(), 6);
    const QByteArray newBearer = "Bearer " + env.session()->accessToken().toLatin1();
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(protectedCalls.at(i).header("Authorization"), newBearer);
    // Comparing whole lists checks two things: the new token was announced once, not once per
    // waiting call, and it is the token now stored.
    EXPECT_EQ(env.refreshedAccessTokens, QList<QString>{env.session()->accessToken()});
    EXPECT_EQ(env.invalidations, 0);
    EXPECT_TRUE(env.toasts.isEmpty()) << qPrintable(toastTexts(env.toasts).join(u'|'));
}

// The counterpart of the shared refresh: when the service refuses it with 401, all waiting calls
// fail together, but the session may be ended only once.
TEST(TokenRefresh, RejectedRefreshEndsTheSessionExactlyOnce)
{
    NetworkTestEnvironment env;
    env.signIn(QStringLiteral("1"), QStringLiteral("1"));
    env.setAccessToken(NetworkTestEnvironment::expiredAccessToken(QStringLiteral("1")));
    // The delay keeps the refusal back for 200 ms, so the three failures gather behind the same
    // refresh as in the successful case.
    env.server().server().injectFault(
        QStringLiteral("/auth/refresh"),
        Fault{.status = 401,
              .message = QStringLiteral("Invalid or expired refresh token"),
              .delayMs = 200});

    const auto outcomes = runConcurrently(protectedCalls(env, 3));
    for (const CallOutcome &outcome : outcomes) {
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->statusCode(), 401);
        // Each error carries the mark that the session problem was already dealt with, by which
        // code further up can tell that it need not report it again.
        EXPECT_TRUE(ApiEnvelope::wasSessionErrorHandled(*outcome.error));
    }
    EXPECT_EQ(env.requestsTo(QStringLiteral("/auth/refresh")).size(), 1);
    EXPECT_EQ(env.invalidations, 1);
    EXPECT_TRUE(env.tokens()->isSessionInvalidated());
    // Checks content and not number: whatever toasts appear must be the session-expired text, so
    // no plain 401 message may slip in beside it.
    for (const ShownToast &toast : env.toasts)
        EXPECT_EQ(toast, (ShownToast{TokenRefreshInterceptor::sessionExpiredMessage(),
                                     NetworkToastType::error}));

    // A later failure does not end the session again until a refresh succeeds.
    settleNow(env.client()->get(QStringLiteral("/test/protected")));
    EXPECT_EQ(env.invalidations, 1);
}

// A successful refresh replaces the refresh token as well as the access token, and the service
// refuses the replaced one from then on.
TEST(TokenRefresh, UsedRefreshTokenIsRefusedAndEndsTheSession)
{
    NetworkTestEnvironment env;
    env.signIn(QStringLiteral("1"), QStringLiteral("1"));
    const QString firstRefreshToken = env.session()->refreshToken();
    // This first refresh uses up the original token. Without it, putting that token back below
    // would change nothing and the second refresh would succeed.
    ASSERT_EQ(QCoro::waitFor(env.tokens()->refreshAccessToken()), TokenRefreshResult::success);
    EXPECT_NE(env.session()->refreshToken(), firstRefreshToken);

    // Someone replays the old refresh token.
    QCoro::waitFor(env.session()->updateTokens(env.session()->accessToken(), firstRefreshToken));
    // The refusal is reported as an invalid session, not as a transient failure, so that callers
    // do not keep trying with a token that can never work again.
    EXPECT_EQ(QCoro::waitFor(env.tokens()->refreshAccessToken()),
              TokenRefreshResult::sessionInvalid);
}

// A 503 says nothing about whether the refresh token is valid, so the user stays signed in and a
// later call can try again.
TEST(TokenRefresh, TransientRefreshFailureKeepsTheSession)
{
    NetworkTestEnvironment env;
    env.signIn(QStringLiteral("1"), QStringLiteral("1"));
    const QString refreshToken = env.session()->refreshToken();
    env.setAccessToken(NetworkTestEnvironment::expiredAccessToken(QStringLiteral("1")));
    env.server().server().injectFault(QStringLiteral("/auth/refresh"), Fault{.status = 503});

    const CallOutcome outcome = settleNow(env.client()->get(QStringLiteral("/test/protected")));
    ASSERT_TRUE(outcome.error);
    // The caller gets the 401 of its own request, not the 503 of the refresh that ran behind it.
    EXPECT_EQ(outcome.error->statusCode(), 401);
    EXPECT_EQ(env.invalidations, 0);
    EXPECT_EQ(env.session()->refreshToken(), refreshToken);
    // Exactly one toast, and it speaks of the refresh being unavailable; the 401 itself gets no
    // message of its own.
    EXPECT_EQ(toastTexts(env.toasts),
              QStringList{TokenRefreshInterceptor::refreshUnavailableMessage()});
}

// Draws the line between an answer that cannot be read and one that can. Text that is not whole
// JSON may come from something between client and service, so it must not sign anyone out.
TEST(TokenRefresh, AnAnswerWithoutAVerdictKeepsTheSession)
{
    struct Case
    {
        const char *name;
        Fault fault;
        TokenRefreshResult result;
    };
    // The last case parses as a proper envelope that claims success but holds no tokens; it counts
    // as the service's own answer and makes the session invalid, unlike the three before it.
    const Case cases[] = {
        {"sign-in portal page", Fault{.malformedBody = "<html>Log in to the shop Wi-Fi</html>"},
         TokenRefreshResult::transientFailure},
        {"cut-off JSON", Fault{.malformedBody = "{\"success\": true, \"data\": {\"acc"},
         TokenRefreshResult::transientFailure},
        {"service fault", Fault{.status = 503}, TokenRefreshResult::transientFailure},
        {"envelope without tokens", Fault{.malformedBody = R"({"success":true,"data":{}})"},
         TokenRefreshResult::sessionInvalid},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new environment, so a session invalidated or a fault left over in one
        // cannot influence the next.
        NetworkTestEnvironment env;
        env.signIn(QStringLiteral("1"), QStringLiteral("1"));
        const QString refreshToken = env.session()->refreshToken();
        env.server().server().injectFault(QStringLiteral("/auth/refresh"), c.fault);
        EXPECT_EQ(QCoro::waitFor(env.tokens()->refreshAccessToken()), c.result);
        if (c.result == TokenRefreshResult::transientFailure) {
            EXPECT_EQ(env.session()->refreshToken(), refreshToken);
            EXPECT_EQ(env.invalidations, 0);
        }
    }
}

// A form body is consumed by sending it, so the repeat after a refresh has to build it again from
// the fields and the file. This checks that the second body is complete and equal to the first.
TEST(TokenRefresh, MultipartUploadRepeatedAfterRefreshArrivesWhole)
{
    NetworkTestEnvironment env;
    env.signIn(QStringLiteral("1"), QStringLiteral("1"));
    env.setAccessToken(NetworkTestEnvironment::expiredAccessToken(QStringLiteral("1")));

    // 307200 bytes that run through all values from 0 to 250, zero and line-break bytes included:
    // the first are 7, 38 and 69. The pattern repeats every 251 bytes, which does not line up with
    // power-of-two blocks, so a lost or shifted block would show.
    QByteArray image(300 * 1024, '\0');
    for (qsizetype i = 0; i < image.size(); ++i)
        image[i] = char((i * 31 + 7) % 251);
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(image);
    // The form opens the file by its name, so bytes still in this object's write buffer would be
    // missing from the upload.
    file.flush();

    MultipartForm form;
    form.addField(QStringLiteral("name"), QStringLiteral("Basmati rice 5 kg"));
    form.addFileFromPath(QStringLiteral("image"), file.fileName(), QStringLiteral("rice.jpg"),
                         "image/jpeg");
    const CallOutcome outcome = settleNow(env.client()->post(QStringLiteral("/test/upload"), form));
    ASSERT_TRUE(outcome.response) << qPrintable(outcome.error->describe());

    const auto uploads = env.requestsTo(QStringLiteral("/test/upload"));
    // The first attempt carries the expired token and is refused; the second is the repeat after
    // the refresh.
    ASSERT_EQ(uploads.size(), 2);
    // Both attempts sent the same form (each with its own boundary).
    EXPECT_EQ(withoutBoundary(uploads.at(1).body), withoutBoundary(uploads.at(0).body));
    const QByteArray repeated = uploads.at(1).body;
    EXPECT_TRUE(repeated.contains(image));
    EXPECT_TRUE(repeated.contains("Basmati rice 5 kg"));
    // The closing delimiter of a multipart body ends in two dashes, so this fails if the end of
    // the form was cut off.
    EXPECT_TRUE(repeated.trimmed().endsWith("--"));
    const QJsonObject data = *ApiEnvelope::unwrapData(outcome.response->data);
    // The service's own byte count is compared with the repeated body, which ties the answer the
    // caller received to the second attempt.
    EXPECT_EQ(data.value(QStringLiteral("bytes")).toInteger(), repeated.size());
}

// A 403 for a shop while the token is still valid cannot be cured by a refresh, so the session
// ends at once and the user is told why.
TEST(SessionInvalidation, LostShopAccessWithValidTokenSignsOutWithTheShopAccessText)
{
    NetworkTestEnvironment env;
    // Priya works only in shop 1; the client still thinks shop 2 is active.
    env.signIn(QStringLiteral("2"), QStringLiteral("2"));
    // The real sign-out, which clears the stored session while the error still travels on.
    AuthStatusCubit authStatus(nullptr, env.session(), nullptr, env.tokens());
    // Makes the cubit hold the session before the call; otherwise the later check that it has none
    // would pass without any sign-out.
    authStatus.loginCompleted(*QCoro::waitFor(env.session()->getSession()));

    const CallOutcome outcome = settleNow(env.client()->get(QStringLiteral("/test/protected")));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->statusCode(), 403);
    EXPECT_TRUE(ApiEnvelope::wasSessionErrorHandled(*outcome.error));
    // Sign-out may still be running when the call returns, so this keeps the event loop going
    // until the state changes, for at most two seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!authStatus.state().hasSession(), 2000);
    EXPECT_TRUE(env.session()->accessToken().isEmpty());
    // Two toasts in this order: the service's refusal first, then the text that asks for a new
    // sign-in.
    EXPECT_EQ(toastTexts(env.toasts),
              (QStringList{QStringLiteral("No access to this shop"),
                           QStringLiteral("No access to this shop. Please sign in again.")}));
    EXPECT_TRUE(env.requestsTo(QStringLiteral("/auth/refresh")).isEmpty());
}

// Guards against a late refresh writing the first user's tokens over the second user's session.
// The result must be superseded, and nothing may be stored or announced.
TEST(TokenRefresh, RefreshThatEndsAfterAnotherUserSignedInKeepsTheNewSession)
{
    NetworkTestEnvironment env;
    env.signIn(QStringLiteral("1"), QStringLiteral("1"));
    env.server().server().injectFault(QStringLiteral("/auth/refresh"), Fault{.delayMs = 300});
    // The task is kept and not awaited: the refresh starts here with the first user's token, and
    // the 300 ms delay leaves room to switch users before the answer arrives.
    QCoro::Task<TokenRefreshResult> refresh = env.tokens()->refreshAccessToken();

    // While the first user's refresh runs, that user is signed out and the second signs in.
    QCoro::waitFor(env.session()->clearSession());
    env.signIn(QStringLiteral("2"), QStringLiteral("1"));
    const QString secondAccess = env.session()->accessToken();
    const QString secondRefresh = env.session()->refreshToken();

    // Only now is the first refresh awaited, after the second user's tokens were noted, so the
    // comparisons below show whether its answer touched them.
    EXPECT_EQ(QCoro::waitFor(std::move(refresh)), TokenRefreshResult::superseded);
    EXPECT_EQ(env.requestsTo(QStringLiteral("/auth/refresh")).size(), 1);
    EXPECT_EQ(env.session()->accessToken(), secondAccess);
    EXPECT_EQ(env.session()->refreshToken(), secondRefresh);
    EXPECT_EQ(QCoro::waitFor(env.session()->getSession())->user.id, QStringLiteral("2"));
    EXPECT_TRUE(env.refreshedAccessTokens.isEmpty());
}

// The same 403 as for lost shop access, but with an expired token. Here the refusal may be due to
// the old token, so it is refreshed and the call repeated before any sign-out.
TEST(SessionInvalidation, LostShopAccessWithExpiredTokenIsRefreshedAndRepeated)
{
    NetworkTestEnvironment env;
    env.signIn(QStringLiteral("1"), QStringLiteral("1"));
    env.setAccessToken(NetworkTestEnvironment::expiredAccessToken(QStringLiteral("1")));
    // The fault gives no repeat count, and the test relies on it hitting the first attempt only,
    // so that the repeat reaches the real route.
    env.server().server().injectFault(
        QStringLiteral("/test/protected"),
        Fault{.status = 403, .message = QStringLiteral("No access to this shop")});

    const CallOutcome outcome = settleNow(env.client()->get(QStringLiteral("/test/protected")));
    ASSERT_TRUE(outcome.response) << qPrintable(outcome.error->describe());
    EXPECT_EQ(env.invalidations, 0);
    EXPECT_EQ(env.requestsTo(QStringLiteral("/auth/refresh")).size(), 1);
}

// Covers two ways of getting no answer: a connection cut after it was made, and nothing listening
// at all. Both show one offline warning and neither is treated as a session problem.
TEST(RestClientOffline, NoAnswerAtConnectionLevelShowsTheOfflineToast)
{
    {
        SCOPED_TRACE("connection dropped before any answer");
        NetworkTestEnvironment env;
        // The fault is set for two requests, so a repeated attempt would be dropped as well and
        // could not turn the outcome into a success.
        env.server().server().injectFault(QStringLiteral("/test/protected"),
                                          Fault{.dropConnection = true, .times = 2});
        const CallOutcome outcome = settleNow(env.client()->get(QStringLiteral("/test/protected")));
        ASSERT_TRUE(outcome.error);
        EXPECT_TRUE(outcome.error->isConnectionFailure());
        EXPECT_EQ(env.toasts, (QList<ShownToast>{{LoggingInterceptor::offlineMessage(),
                                                  NetworkToastType::warning}}));
        // The fallback key "x" must not come back: a connection failure has a message key of its
        // own.
        EXPECT_EQ(
            AppFailureMapper::fromTransportError(*outcome.error, QStringLiteral("x")).messageKey,
            QStringLiteral("error_network"));
    }
    {
        SCOPED_TRACE("service stopped, signed in");
        NetworkTestEnvironment env;
        env.signIn(QStringLiteral("1"), QStringLiteral("1"));
        env.stopServer();
        const CallOutcome outcome = settleNow(env.client()->get(QStringLiteral("/test/protected")));
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->type, HttpErrorType::connectionError);
        EXPECT_EQ(env.toasts, (QList<ShownToast>{{LoggingInterceptor::offlineMessage(),
                                                  NetworkToastType::warning}}));
        // Being offline says nothing about the session, so the signed-in user stays signed in.
        EXPECT_EQ(env.invalidations, 0);
    }
}

// The connection status follows how each call ended, in order: any answer (an error status
// too) makes the service reachable, a call that got none unreachable.
TEST(RestClientOffline, TheConnectionStatusFollowsWhetherTheLastCallGotAnAnswer)
{
    using State = ConnectionStatus::State;
    NetworkTestEnvironment env;
    env.signIn(QStringLiteral("1"), QStringLiteral("1"));
    // The status is one object for the whole process and may hold a state from an earlier test, so
    // nothing is assumed about it before the first step.
    ConnectionStatus &status = ConnectionStatus::instance();

    struct Step
    {
        const char *name;
        std::optional<Fault> fault;
        std::chrono::milliseconds receiveTimeout{0}; // 0: the client's own
        State expected;
    };
    // Expected states alternate, so every step after the first has to change the status; one that
    // left it alone would fail. The timeout step waits 200 ms for an answer that is held back for
    // 2000 ms.
    const QList<Step> steps = {
        {"an answer", std::nullopt, {}, State::Reachable},
        {"connection dropped", Fault{.dropConnection = true, .times = 2}, {}, State::Unreachable},
        {"an error status", Fault{.status = 500}, {}, State::Reachable},
        {"no answer in time", Fault{.delayMs = 2000}, std::chrono::milliseconds(200),
         State::Unreachable},
        {"a refusal", Fault{.status = 422}, {}, State::Reachable},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        if (step.fault)
            env.server().server().injectFault(QStringLiteral("/test/protected"), *step.fault);
        HttpRequest request;
        request.path = QStringLiteral("/test/protected");
        // Set only for a positive value, because the zero in the table means that the request
        // keeps the client's timeout and not that it expires at once.
        if (step.receiveTimeout.count() > 0)
            request.receiveTimeout = step.receiveTimeout;
        settleNow(env.client()->send(request));
        EXPECT_EQ(status.state(), step.expected);
    }

    // With the service gone, the last state must turn from reachable, left by the 422 step, to
    // unreachable.
    env.stopServer();
    settleNow(env.client()->get(QStringLiteral("/test/protected")));
    EXPECT_EQ(status.state(), State::Unreachable);
}

// Sends answers that are not JSON, are cut off or have members of the wrong type, and checks that
// each still ends in a usable response or error with a text to show.
TEST(RestClientMalformedAnswers, NeverCrashAndGiveAClearText)
{
    NetworkTestEnvironment env;
    env.signIn(QStringLiteral("1"), QStringLiteral("1"));
    env.server().server().addRoute(
        HttpMethod::Get, QStringLiteral("/test/wrong-types"), [](const DevRequest &) {
            // Each member has a type the envelope does not expect: a number as message, text as
            // errors and an array as data.
            return DevResponse{422,
                               {{QStringLiteral("success"), false},
                                {QStringLiteral("message"), 42},
                                {QStringLiteral("errors"), QStringLiteral("oops")},
                                {QStringLiteral("data"), QJsonArray{1}}}};
        });
    env.server().server().addRoute(
        HttpMethod::Get, QStringLiteral("/test/bare"), [](const DevRequest &) {
            return DevResponse{409, {{QStringLiteral("success"), false}}};
        });

    struct Case
    {
        const char *name;
        QString path;
        Fault fault;
        bool succeeds;
        QString errorText; // extractErrorMessage with the default fallback
        QString toast;     // the logging interceptor's text; empty for none
    };
    // An unreadable body with a success status still counts as a successful call, just without
    // data. For the number 42 as message the two readers differ: the toast shows "42", while
    // extractErrorMessage falls back to "Request failed".
    const QList<Case> cases = {
        {"HTML error page", QStringLiteral("/test/protected"),
         Fault{.status = 502, .malformedBody = "<html><body>502 Bad Gateway</body></html>"}, false,
         QStringLiteral("Request failed"), QStringLiteral("Server returned error: 502")},
        {"HTML with success status",
         QStringLiteral("/test/protected"),
         Fault{.malformedBody = "<html>maintenance</html>"},
         true,
         {},
         {}},
        {"truncated JSON",
         QStringLiteral("/test/protected"),
         Fault{.malformedBody = "{\"success\": true, \"data\": {\"id"},
         true,
         {},
         {}},
        {"truncated JSON error", QStringLiteral("/test/protected"),
         Fault{.status = 500, .malformedBody = "{\"success\": fal"}, false,
         QStringLiteral("Request failed"),
         QStringLiteral("oops, something went wrong. Please try again later.")},
        {"wrong member types", QStringLiteral("/test/wrong-types"), Fault{}, false,
         QStringLiteral("Request failed"), QStringLiteral("42")},
        {"envelope without members", QStringLiteral("/test/bare"), Fault{}, false,
         QStringLiteral("Request failed"), QStringLiteral("Something went wrong")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one environment, so toasts of the case before would otherwise be counted
        // in this one.
        env.toasts.clear();
        // The last two cases have an empty fault: their routes already give the odd answer
        // themselves, so nothing is injected.
        if (c.fault.status != 0 || !c.fault.malformedBody.isEmpty())
            env.server().server().injectFault(c.path, c.fault);
        const CallOutcome outcome = settleNow(env.client()->get(c.path));
        if (c.succeeds) {
            ASSERT_TRUE(outcome.response);
            const auto response = ApiResponse<QJsonObject>::success(*outcome.response);
            EXPECT_TRUE(response.success());
            // Success and content are separate: the call succeeded, but there is no body to read,
            // so callers have to check for it before use.
            EXPECT_FALSE(response.body());
            EXPECT_FALSE(ApiEnvelope::unwrapData(outcome.response->data));
            continue;
        }
        ASSERT_TRUE(outcome.error);
        const auto response = ApiResponse<QJsonObject>::failure(*outcome.error);
        EXPECT_FALSE(response.success());
        EXPECT_EQ(ApiEnvelope::extractErrorMessage(*outcome.error), c.errorText);
        const AppFailure failure =
            AppFailureMapper::fromTransportError(*outcome.error, QStringLiteral("error_generic"));
        EXPECT_FALSE(failure.displayMessage().isEmpty());
        // Each failing case must show exactly one toast, with the text of the table.
        EXPECT_EQ(toastTexts(env.toasts), QStringList{c.toast});
    }
}

namespace {
// A Qt message handler is a plain function and cannot carry state, so the lines it catches are
// kept in this static list, which the test clears before use.
QStringList &capturedNetworkLines()
{
    static QStringList lines;
    return lines;
}

void captureNetworkLine(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // Keeps only the logging category of the network code; lines of other categories are dropped
    // while this handler is installed.
    if (QByteArrayView(context.category) == "network")
        capturedNetworkLines().append(message);
}
} // namespace

// Runs a call that goes through both the request log and a failing refresh, then searches the
// captured lines for tokens and personal data that must not appear in them.
TEST(TokenRefresh, DiagnosticLinesAreRedacted)
{
    NetworkTestEnvironment env;
    env.signIn(QStringLiteral("1"), QStringLiteral("1"));
    const QString expired = NetworkTestEnvironment::expiredAccessToken(QStringLiteral("1"));
    env.setAccessToken(expired);
    const QString refreshToken = env.session()->refreshToken();
    env.server().server().injectFault(QStringLiteral("/auth/refresh"), Fault{.status = 503});

    capturedNetworkLines().clear();
    // Installed after the setup, so only the lines of this one call are caught. Nothing between
    // here and the restore can leave the test early, so the handler never stays behind for later
    // tests.
    const QtMessageHandler previous = qInstallMessageHandler(captureNetworkLine);
    // Callers may put search terms in the path itself.
    const CallOutcome outcome = settleNow(env.client()->get(QStringLiteral(
        "/test/protected?phone=9876543210&email=rajesh.sharma@example.com&token=s3cr3t-value")));
    qInstallMessageHandler(previous);

    ASSERT_TRUE(outcome.error);
    const QString log = capturedNetworkLines().join(u'\n');
    // These three come first for a reason: an empty log would pass the search for secrets below.
    // They prove that both sources wrote lines and that the query is shown with its values masked.
    EXPECT_TRUE(log.contains(QStringLiteral("[TokenRefreshInterceptor]")));
    EXPECT_TRUE(log.contains(QStringLiteral("[API]")));
    EXPECT_TRUE(log.contains(QStringLiteral("/test/protected?phone=***")));
    // Includes both tokens in full, next to the values from the query. A failure prints at most
    // the first 20 characters of the one that was found.
    for (const QString &secret : {QStringLiteral("9876543210"), QStringLiteral("rajesh.sharma"),
                                  QStringLiteral("s3cr3t-value"), expired, refreshToken})
        EXPECT_FALSE(log.contains(secret)) << qPrintable(secret.left(20));
}
