#pragma once

#include "core/network/token_refresh_result.h"
#include "platform/http/http_client.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class AuthLocalProvider;

// The one process-wide refresher of the session's tokens. It refreshes on a client of its own
// (30 s time-outs, no interceptors), lets concurrent callers share one refresh, and ends the
// session at most once until the next successful refresh.
class AuthTokenManager
{
public:
    using SessionInvalidatedCallback = std::function<void()>;
    using TokensRefreshedCallback =
        std::function<void(const QString &accessToken, const QString &refreshToken)>;

    // baseUrl: the REST service's base address of the current environment; tlsPeerCheck: the
    // certificate pins of that service (none when empty).
    AuthTokenManager(QString baseUrl, std::shared_ptr<AuthLocalProvider> session,
                     HttpClient::TlsPeerCheck tlsPeerCheck = {});
    ~AuthTokenManager();

    QString accessToken() const;
    QString refreshToken() const;
    bool isAccessTokenExpired() const;

    // POST "/auth/refresh" with the stored refresh token; callers that arrive while a refresh
    // runs get that refresh's outcome.
    QCoro::Task<TokenRefreshResult> refreshAccessToken();
    // Clears the invalidation latch, stores the tokens (an empty refresh token keeps the stored
    // one) and reports them to onTokensRefreshed.
    QCoro::Task<void> persistTokens(QString accessToken, QString refreshToken);
    // Ends the session once: starts onSessionInvalidated unless the latch is already set.
    QCoro::Task<void> invalidateSession();
    bool isSessionInvalidated() const { return m_invalidated; }
    // A new sign-in stored its session: clears the latch so a later forced sign-out works.
    void resetInvalidation() { m_invalidated = false; }

    // Set by the session state holder when it is created.
    void setOnSessionInvalidated(SessionInvalidatedCallback callback);
    void setOnTokensRefreshed(TokensRefreshedCallback callback);

    static constexpr std::chrono::milliseconds timeout{30000};

private:
    QCoro::Task<TokenRefreshResult> performRefresh(QString refreshToken);

    std::shared_ptr<HttpClient> m_client;
    std::shared_ptr<AuthLocalProvider> m_session;
    SessionInvalidatedCallback m_onSessionInvalidated;
    TokensRefreshedCallback m_onTokensRefreshed;
    bool m_isRefreshing = false;
    bool m_invalidated = false;
    std::optional<QFuture<TokenRefreshResult>> m_pending;
};
