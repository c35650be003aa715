/*
 * Recovers calls that failed because the access token ran out. onRequest() keeps a spare copy of a
 * form body. onError() decides whether the failure calls for a refresh, awaits the token manager's
 * shared refresh and, on success, sends the request once more with the new token. The repeat's
 * outcome then replaces the error, while the other refresh results return the original error
 * marked as handled. A flag in the request's extras limits a call to one repeat.
 */
#include "core/network/interceptors/token_refresh_interceptor.h"

#include "core/crash_reporting/log_redactor.h"
#include "core/di/service_registry.h"
#include "core/network/api_envelope.h"
#include "core/network/auth_token_manager.h"
#include "core/network/network_ui_hooks.h"
#include "core/network/request_extras.h"
#include "platform/http/http_client.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTokenRefresh, "network")

TokenRefreshInterceptor::TokenRefreshInterceptor(std::weak_ptr<HttpClient> client)
    : m_client(std::move(client))
{
}

bool TokenRefreshInterceptor::isRefreshExcludedAuthPath(const QString &path)
{
    // The query is cut off first, so /auth/login?lang=en is compared as /auth/login.
    const QString bare = path.section(u'?', 0, 0);
    for (const QStringView excluded :
         {u"/auth/login", u"/auth/register", u"/auth/refresh", u"/auth/logout", u"/auth/password",
          u"/auth/account", u"/auth/send-otp", u"/auth/verify-otp", u"/auth/verify-reset-otp",
          u"/auth/reset-password-verify"}) {
        // The suffix match also covers a prefixed path such as /v1/auth/login, but not
        // /auth/login/history.
        if (bare == excluded || bare.endsWith(excluded))
            return true;
    }
    return false;
}

QCoro::Task<RequestVerdict> TokenRefreshInterceptor::onRequest(HttpRequest request)
{
    // The copy is taken before the form is sent; the repeat needs none because it is not retried
    // again.
    if (const auto *form = std::get_if<MultipartForm>(&request.body);
        form && !request.extraFlag(RequestExtras::tokenRefreshRetried)) {
        try {
            request.extras.insert(RequestExtras::formClone,
                                  QVariant::fromValue(form->cloneForRetry()));
        } catch (const std::exception &error) {
            qCWarning(lcTokenRefresh).noquote()
                << "[TokenRefreshInterceptor] Copying the form for a retry failed:"
                << LogRedactor::redact(QString::fromUtf8(error.what()));
        }
    }
    co_return RequestVerdict(std::move(request));
}

QCoro::Task<ErrorVerdict> TokenRefreshInterceptor::onError(HttpError error)
{
    const std::optional<int> status = error.statusCode();
    qCDebug(lcTokenRefresh).noquote()
        << QStringLiteral("[TokenRefreshInterceptor] Request failed\n  type: %1\n  message: %2\n"
                          "  error: %3\n  status: %4\n  path: %5")
               .arg(HttpError::typeName(error.type), LogRedactor::redact(error.message),
                    LogRedactor::redact(error.cause),
                    status ? QString::number(*status) : QStringLiteral("none"),
                    LogRedactor::redact(error.request.path));

    auto &registry = ServiceRegistry::instance();
    const std::shared_ptr<AuthTokenManager> tokens = registry.getIfRegistered<AuthTokenManager>();
    if (!tokens)
        co_return ErrorVerdict(std::move(error));

    // Lost shop access counts only with an expired token; with a valid one,
    // SessionInvalidationInterceptor ends the session instead.
    const bool shouldRefresh =
        ApiEnvelope::isExpiredAccessTokenError(error) ||
        (ApiEnvelope::isShopAccessInvalidatingError(error) && tokens->isAccessTokenExpired());
    // An earlier link that already ended the session (lost shop access) has told the user why.
    if (!shouldRefresh || ApiEnvelope::wasSessionErrorHandled(error) ||
        isRefreshExcludedAuthPath(error.request.path) ||
        error.request.extraFlag(RequestExtras::tokenRefreshRetried))
        co_return ErrorVerdict(std::move(error));

    const TokenRefreshResult result = co_await tokens->refreshAccessToken();
    if (result == TokenRefreshResult::sessionInvalid) {
        NetworkUiHooks::toast(sessionExpiredMessage(), NetworkToastType::error);
        ApiEnvelope::markSessionErrorHandled(error);
        co_await tokens->invalidateSession();
        co_return ErrorVerdict(std::move(error));
    }
    if (result == TokenRefreshResult::superseded) {
        // The session this call belonged to has ended; its caller gets the original failure.
        ApiEnvelope::markSessionErrorHandled(error);
        co_return ErrorVerdict(std::move(error));
    }
    // The session is kept, since the refresh token was not refused and a later call can try again.
    if (result == TokenRefreshResult::transientFailure) {
        NetworkUiHooks::toast(refreshUnavailableMessage(), NetworkToastType::warning);
        ApiEnvelope::markSessionErrorHandled(error);
        co_return ErrorVerdict(std::move(error));
    }

    // The client is held weakly and can be gone by the time the refresh ends; the original error
    // is then returned.
    const std::shared_ptr<HttpClient> client = m_client.lock();
    if (!client)
        co_return ErrorVerdict(std::move(error));

    HttpRequest repeat = error.request;
    const QVariant clone = repeat.extras.value(RequestExtras::formClone);
    // Replaces the form the first attempt used; a request without a copy goes out with the body it
    // has.
    if (clone.canConvert<MultipartForm>() &&
        clone.metaType() == QMetaType::fromType<MultipartForm>())
        repeat.body = clone.value<MultipartForm>();
    // The copied request still carries the old token, so the header is set from the store the
    // refresh has just updated.
    repeat.headers.set("Authorization", QStringLiteral("Bearer ") + tokens->accessToken());
    // Stops a second refresh if the repeat fails with an expired token too.
    repeat.extras.insert(RequestExtras::tokenRefreshRetried, true);

    std::optional<HttpResponse> answer;
    std::optional<HttpError> repeatError;
    try {
        answer = co_await client->send(std::move(repeat));
    } catch (const HttpError &failure) {
        repeatError = failure;
    } catch (const std::exception &failure) {
        qCWarning(lcTokenRefresh).noquote()
            << "[TokenRefreshInterceptor] Retry request failed:"
            << LogRedactor::redact(QString::fromUtf8(failure.what()));
        co_return ErrorVerdict(std::move(error));
    }
    if (repeatError) {
        qCWarning(lcTokenRefresh).noquote() << "[TokenRefreshInterceptor] Retry request failed:"
                                            << LogRedactor::redact(repeatError->describe());
        // The repeat's own failure is the newer one: a 404 after the refresh reaches the caller as
        // 404, not as the first 401.
        co_return ErrorVerdict(std::move(*repeatError));
    }
    // Giving the verdict a response turns the failed call into an answered one for the original
    // caller.
    co_return ErrorVerdict(std::move(*answer));
}
