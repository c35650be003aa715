/*
 * Fetches a shop's dashboard figures over HTTP. Both public calls differ only in the path suffix
 * they hand to fetch, which settles the shop id, sends the request and turns the answer or an
 * HttpError into an ApiResponse. The active shop is asked for anew on each call without an id, so
 * a change of shop takes effect with the next request.
 */
#include "core/shop_figures/dashboard_remote_datasource.h"

#include "core/network/api_envelope.h"
#include "core/network/api_service.h"
#include "core/network/failures.h"
#include "platform/http/url_join.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDashboardRemote, "dashboard.remote")

DashboardRemoteDataSource::DashboardRemoteDataSource(std::shared_ptr<ApiService> api,
                                                     std::function<QString()> activeShopId)
    : m_api(std::move(api))
    , m_activeShopId(std::move(activeShopId))
{
}

std::optional<QString> DashboardRemoteDataSource::resolveShopId(const QString &shopId) const
{
    if (!shopId.isEmpty())
        return shopId;
    QString active;
    try {
        // An unset reader leaves the id empty, which ends below as no shop.
        if (m_activeShopId)
            active = m_activeShopId();
    } catch (const std::exception &error) {
        qCWarning(lcDashboardRemote)
            << "[Dashboard] Could not read the active shop:" << error.what();
        return std::nullopt;
    }
    if (active.isEmpty())
        return std::nullopt;
    return active;
}

QCoro::Task<ApiResponse<QJsonObject>> DashboardRemoteDataSource::getDashboardData(QString shopId)
{
    return fetch(std::move(shopId), QString());
}

QCoro::Task<ApiResponse<QJsonObject>> DashboardRemoteDataSource::getCategoryStats(QString shopId)
{
    return fetch(std::move(shopId), QStringLiteral("/category-stats"));
}

// The texts are taken by value because the coroutine still needs them after the caller's own have
// gone.
QCoro::Task<ApiResponse<QJsonObject>> DashboardRemoteDataSource::fetch(QString shopId,
                                                                       QString suffix)
{
    // This stands outside the try block, so a missing shop reaches the awaiting caller as an
    // exception and not as a failed response.
    const std::optional<QString> resolved = resolveShopId(shopId);
    if (!resolved)
        throw ServerException(QStringLiteral("error_no_shop"));

    HttpRequest request;
    request.method = QByteArrayLiteral("GET");
    request.path = QStringLiteral("/dashboard/") + pathSegment(*resolved) + suffix;
    request.receiveTimeout = requestTimeout;

    // The local pointer keeps the client alive while the request is suspended.
    const std::shared_ptr<HttpClient> client = m_api->client();
    try {
        const HttpResponse response = co_await client->send(std::move(request));
        const QJsonObject body = ApiEnvelope::unwrapData(response.data).value_or(QJsonObject());
        co_return ApiResponse<QJsonObject>::successMap(response, body);
    } catch (const HttpError &error) {
        co_return ApiResponse<QJsonObject>::failure(error);
    }
}
