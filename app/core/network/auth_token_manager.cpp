/*
 * Reads the session's tokens from the local store and trades the stored refresh token for new ones
 * on request. refreshAccessToken() is the gate: the first caller sets up a shared future and runs
 * performRefresh(), and callers that arrive meanwhile await that future. performRefresh() sorts
 * the outcome into a result value and leaves it to the caller to tell the user. New tokens go
 * through persistTokens(), which also clears the latch that invalidateSession() sets; both report
 * to callbacks installed from outside.
 */
#include "core/network/auth_token_manager.h"

#include "core/crash_reporting/log_redactor.h"
#include "core/network/api_envelope.h"
#include "core/storage/auth_local_provider.h"
#include "core/utils/json_reader.h"
#include "platform/async/detach.h"
#include "platform/json/ordered_json.h"

#include <QCoro/QCoroFuture>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPromise>

Q_LOGGING_CATEGORY(lcTokenManager, "network")

AuthTokenManager::AuthTokenManager(QString baseUrl, std::shared_ptr<AuthLocalProvider> session,
                                   HttpClient::TlsPeerCheck tlsPeerCheck)
    : m_client(HttpClient::create({.baseUrl = std::move(baseUrl),
                                   .connectTimeout = timeout,
                                   .receiveTimeout = timeout,
                                   .defaultHeaders = {{"Content-Type", "application/json"}}}))
    , m_session(std::move(session))
{
    if (tlsPeerCheck)
        m_client->setTlsPeerCheck(std::move(tlsPeerCheck));
}

AuthTokenManager::~AuthTokenManager() = default;

QString AuthTokenManager::accessToken() const
{
    return m_session->accessToken();
}

QString AuthTokenManager::refreshToken() const
{
    return m_session->refreshToken();
}

bool AuthTokenManager::isAccessTokenExpired() const
{
    return AuthLocalProvider::isAccessTokenExpired(m_session->accessToken());
}

void AuthTokenManager::setOnSessionInvalidated(SessionInvalidatedCallback callback)
{
    m_onSessionInvalidated = std::move(callback);
}

void AuthTokenManager::setOnTokensRefreshed(TokensRefreshedCallback callback)
{
    m_onTokensRefreshed = std::move(callback);
}

QCoro::Task<TokenRefreshResult> AuthTokenManager::refreshAccessToken()
{
    // The future is copied to a local because m_pending is reset before the running refresh
    // publishes its outcome, so a waiter must not read it after suspending.
    if (m_isRefreshing && m_pending) {
        const QFuture<TokenRefreshResult> shared = *m_pending;
        const TokenRefreshResult result = co_await shared;
        co_return result;
    }
    // Without a stored refresh token no request is sent, and returning here leaves no pending
    // future behind.
    const QString storedRefreshToken = m_session->refreshToken();
    if (storedRefreshToken.isEmpty())
        co_return TokenRefreshResult::sessionInvalid;

    // The shared state is in place before the first suspension below, so a caller that arrives
    // while this one waits joins it instead of sending the same token again.
    QPromise<TokenRefreshResult> promise;
    promise.start();
    m_isRefreshing = true;
    m_pending = promise.future();

    // Stays in force if performRefresh() throws, so an unexpected error is not taken for an ended
    // session.
    TokenRefreshResult result = TokenRefreshResult::transientFailure;
    try {
        result = co_await performRefresh(storedRefreshToken);
    } catch (...) {
        // Callers waiting on this refresh must always get an outcome.
        qCWarning(lcTokenManager) << "[AuthTokenManager] Refresh ended unexpectedly";
    }

    // Cleared before the promise finishes: a resumed waiter that asks again then starts a new
    // refresh rather than joining the finished one.
    m_isRefreshing = false;
    m_pending.reset();
    promise.addResult(result);
    promise.finish();
    co_return result;
}

QCoro::Task<TokenRefreshResult> AuthTokenManager::performRefresh(QString sentRefreshToken)
{
    // The client outlives this call even when the manager goes first.
    const std::shared_ptr<HttpClient> client = m_client;
    std::optional<HttpResponse> response;
    std::optional<HttpError> failure;
    // Built before the co_await: g++ 12 cannot keep string literals inside one.
    const QString path = QStringLiteral("/auth/refresh");
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("refreshToken"), sentRefreshToken);
    try {
        response = co_await client->post(path, std::move(body));
    } catch (const HttpError &error) {
        failure = error;
    } catch (const std::exception &error) {
        qCWarning(lcTokenManager).noquote() << "[AuthTokenManager] Refresh failed:"
                                            << LogRedactor::redact(QString::fromUtf8(error.what()));
        co_return TokenRefreshResult::transientFailure;
    }

    if (failure) {
        const std::optional<int> status = failure->statusCode();
        qCInfo(lcTokenManager).noquote()
            << "[AuthTokenManager] Refresh refused:" << HttpError::typeName(failure->type)
            << "status" << (status ? QString::number(*status) : QStringLiteral("none"));
        // Only these two statuses count against the refresh token; a 500 or a failure without a
        // status leaves the session for a later try.
        if (status == 401 || status == 403)
            co_return TokenRefreshResult::sessionInvalid;
        co_return TokenRefreshResult::transientFailure;
    }

    // An answer that is not JSON (a proxy's or a sign-in portal's page) says nothing about the
    // session: it stays for the next try.
    const std::optional<QJsonObject> answer = ApiEnvelope::unwrapData(response->data);
    if (!answer)
        co_return TokenRefreshResult::transientFailure;
    const QString newAccessToken = Json::text(answer->value(QStringLiteral("accessToken")));
    const QString newRefreshToken = Json::text(answer->value(QStringLiteral("refreshToken")));
    // The service answered in its own format but gave no access token, which counts as a refusal,
    // unlike the unreadable answer above.
    if (newAccessToken.isEmpty())
        co_return TokenRefreshResult::sessionInvalid;
    // Signed out (and maybe someone else signed in) while the refresh ran: these tokens belong
    // to a session that is over.
    if (m_session->refreshToken() != sentRefreshToken) {
        qCInfo(lcTokenManager) << "[AuthTokenManager] The session ended during the refresh";
        co_return TokenRefreshResult::superseded;
    }
    try {
        // An answer with a new access token but no refresh token keeps the one that was sent, so
        // the store is not handed an empty one.
        co_await persistTokens(newAccessToken,
                               newRefreshToken.isEmpty() ? sentRefreshToken : newRefreshToken);
    } catch (const std::exception &error) {
        qCWarning(lcTokenManager).noquote() << "[AuthTokenManager] Storing the new tokens failed:"
                                            << LogRedactor::redact(QString::fromUtf8(error.what()));
        co_return TokenRefreshResult::transientFailure;
    }
    co_return TokenRefreshResult::success;
}

QCoro::Task<void> AuthTokenManager::persistTokens(QString newAccessToken, QString newRefreshToken)
{
    m_invalidated = false;
    co_await m_session->updateTokens(newAccessToken, newRefreshToken);
    // Reached only when the store's update has completed; if that throws, the callback is skipped
    // and performRefresh() reports a transient failure.
    if (m_onTokensRefreshed)
        m_onTokensRefreshed(newAccessToken, newRefreshToken);
}

QCoro::Task<void> AuthTokenManager::invalidateSession()
{
    if (m_invalidated)
        co_return;
    // Set before the callback runs, so a nested or repeated call returns above and does not fire
    // it again.
    m_invalidated = true;
    if (m_onSessionInvalidated)
        m_onSessionInvalidated();
}
