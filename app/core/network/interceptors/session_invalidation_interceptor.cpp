/*
 * Reacts to errors that say shop access is gone: it tells the user why, marks the error as handled
 * and ends the session through the token manager. Errors from the sign-in and account paths pass
 * through untouched, as do those that arrive without a session store or with an expired access
 * token.
 */
#include "core/network/interceptors/session_invalidation_interceptor.h"

#include "core/di/service_registry.h"
#include "core/network/api_envelope.h"
#include "core/network/auth_token_manager.h"
#include "core/network/interceptors/token_refresh_interceptor.h"
#include "core/network/network_ui_hooks.h"
#include "core/storage/auth_local_provider.h"

QCoro::Task<ErrorVerdict> SessionInvalidationInterceptor::onError(HttpError error)
{
    if (!ApiEnvelope::isShopAccessInvalidatingError(error) ||
        TokenRefreshInterceptor::isRefreshExcludedAuthPath(error.request.path))
        co_return ErrorVerdict(std::move(error));

    auto &registry = ServiceRegistry::instance();
    const std::shared_ptr<AuthLocalProvider> session =
        registry.getIfRegistered<AuthLocalProvider>();
    if (!session || AuthLocalProvider::isAccessTokenExpired(session->accessToken()))
        co_return ErrorVerdict(std::move(error));

    NetworkUiHooks::toast(ApiEnvelope::shopAccessLogoutMessage(error), NetworkToastType::error);
    // Marked before it is passed on, so that the token refresh and logging interceptors do not
    // show another message for it.
    ApiEnvelope::markSessionErrorHandled(error);
    if (registry.isRegistered<AuthTokenManager>()) {
        const std::shared_ptr<AuthTokenManager> tokens = registry.get<AuthTokenManager>();
        co_await tokens->invalidateSession();
    }
    co_return ErrorVerdict(std::move(error));
}
