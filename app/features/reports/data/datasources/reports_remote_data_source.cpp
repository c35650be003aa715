/*
 * Fetches the reports and reshapes the answer before handing it on: the "data" object is unwrapped
 * and its "shops" are replaced by the session's shops, or at least made a list. The result
 * therefore always has a "shops" array when the call succeeds.
 */
#include "features/reports/data/datasources/reports_remote_data_source.h"

#include "core/network/api_service.h"
#include "platform/http/http_client.h"

#include <QJsonArray>

ReportsRemoteDataSource::ReportsRemoteDataSource(std::shared_ptr<ApiService> api)
    : m_api(std::move(api))
{
}

QCoro::Task<ApiResponse<QJsonObject>>
ReportsRemoteDataSource::getShopReports(QList<AccessibleShop> accessibleShops,
                                        std::optional<QString> shopId)
{
    HttpRequest request;
    request.method = QByteArrayLiteral("GET");
    request.path = QStringLiteral("/reports");
    // An empty id counts as none. Encoding it first keeps a character such as "&" from starting
    // another query item.
    if (shopId && !shopId->isEmpty())
        request.query.addQueryItem(QStringLiteral("shopId"),
                                   QString::fromLatin1(QUrl::toPercentEncoding(*shopId)));

    // The local pointer keeps the client alive while the coroutine waits.
    const std::shared_ptr<HttpClient> client = m_api->client();
    HttpResponse response;
    try {
        response = co_await client->send(std::move(request));
    } catch (const HttpError &error) {
        co_return ApiResponse<QJsonObject>::failure(error);
    }
    // Anything but an object turns into an empty one here, without an error.
    QJsonObject data = response.data.toObject().value(u"data").toObject();
    if (!accessibleShops.isEmpty()) {
        QJsonArray shops;
        for (const AccessibleShop &shop : std::as_const(accessibleShops))
            shops.append(QJsonObject{{QStringLiteral("id"), shop.id},
                                     {QStringLiteral("name"), shop.name},
                                     {QStringLiteral("location"), QString()}});
        // Replaces the service's own list, if it sent one.
        data.insert(QStringLiteral("shops"), shops);
    } else if (!data.value(u"shops").isArray()) {
        data.insert(QStringLiteral("shops"), QJsonArray());
    }
    co_return ApiResponse<QJsonObject>::successMap(response, data);
}
