/*
 * Fills in the session headers before a request goes out, reading the store each time so that a
 * changed token or shop takes effect on the next call. Without a registered store the request
 * passes through unchanged.
 */
#include "core/network/interceptors/auth_interceptor.h"

#include "core/di/service_registry.h"
#include "core/network/request_extras.h"
#include "core/storage/auth_local_provider.h"

QCoro::Task<RequestVerdict> AuthInterceptor::onRequest(HttpRequest request)
{
    auto &registry = ServiceRegistry::instance();
    const std::shared_ptr<AuthLocalProvider> session =
        registry.getIfRegistered<AuthLocalProvider>();
    if (session) {
        if (!request.extraFlag(RequestExtras::skipSessionAuth)) {
            const QString token = session->accessToken();
            if (!token.isEmpty()) {
                // A stored token abc is sent as "Bearer abc"; one that already starts with "Bearer
                // " is not prefixed twice.
                request.headers.set("Authorization", token.startsWith(u"Bearer ")
                                                         ? token
                                                         : QStringLiteral("Bearer ") + token);
            }
        }
        const QString shopId = session->activeShopId();
        if (!shopId.isEmpty()) {
            // Excluded requests also lose an x-shop-id set earlier, but only while a shop is
            // active.
            if (!request.extraFlag(RequestExtras::noShopId) &&
                !request.path.contains(u"/categories"))
                request.headers.set("x-shop-id", shopId);
            else
                request.headers.remove("x-shop-id");
        }
    }
    co_return RequestVerdict(std::move(request));
}
