/*
 * Builds the HTTP requests for shops, states and cities and hands them to the shared sending
 * helpers. Requests with a fixed path use sendApiCall; those that carry a shop id use
 * sendApiCallOnPath, which also gets the message for a path that could not be built. Apart from
 * the shared service pointer nothing is kept between calls, so they need no particular order.
 */
#include "features/shops/data/datasources/shops_remote_data_source.h"

#include "core/network/api_call.h"
#include "core/network/api_service.h"
#include "platform/http/http_client.h"
#include "platform/http/url_join.h"

#include <QUrlQuery>

namespace {
QString noShopIdMessage()
{
    return QStringLiteral("No shop id given");
}
} // namespace

ShopsRemoteDataSource::ShopsRemoteDataSource(std::shared_ptr<ApiService> api)
    : m_api(std::move(api))
{
}

QString ShopsRemoteDataSource::shopPath(const QString &id)
{
    // Without this check an empty id would give "/shops/", and deleteShop would then aim its
    // DELETE at the whole collection instead of one shop.
    if (id.isEmpty())
        return {};
    return QStringLiteral("/shops/") + pathSegment(id);
}

QCoro::Task<ApiResponse<QJsonValue>> ShopsRemoteDataSource::getShops()
{
    HttpRequest request;
    request.path = QStringLiteral("/shops");
    co_return co_await sendApiCall<QJsonValue>(m_api, std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>> ShopsRemoteDataSource::getShopDetails(QString id)
{
    // No method is set, so the default of HttpRequest applies; the writing calls below set theirs.
    HttpRequest request;
    request.path = shopPath(id);
    co_return co_await sendApiCallOnPath<QJsonObject>(m_api, std::move(request), noShopIdMessage());
}

QCoro::Task<ApiResponse<QJsonObject>> ShopsRemoteDataSource::createShop(OrderedJson body)
{
    HttpRequest request;
    request.method = QByteArrayLiteral("POST");
    request.path = QStringLiteral("/shops");
    request.body = std::move(body);
    co_return co_await sendApiCall<QJsonObject>(m_api, std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>> ShopsRemoteDataSource::updateShop(QString id,
                                                                        OrderedJson body)
{
    HttpRequest request;
    request.method = QByteArrayLiteral("PATCH");
    // The target comes from the id argument alone; an "id" inside the body does not influence it.
    request.path = shopPath(id);
    request.body = std::move(body);
    co_return co_await sendApiCallOnPath<QJsonObject>(m_api, std::move(request), noShopIdMessage());
}

QCoro::Task<ApiResponse<QJsonValue>> ShopsRemoteDataSource::deleteShop(QString id)
{
    HttpRequest request;
    request.method = QByteArrayLiteral("DELETE");
    request.path = shopPath(id);
    co_return co_await sendApiCallOnPath<QJsonValue>(m_api, std::move(request), noShopIdMessage());
}

QCoro::Task<ApiResponse<QJsonObject>> ShopsRemoteDataSource::getStates()
{
    HttpRequest request;
    request.path = QStringLiteral("/geo/states");
    request.query.addQueryItem(QStringLiteral("countryId"), QString::number(indiaCountryId));
    // One request is all that is made, so the limit also caps how many states a caller can get.
    request.query.addQueryItem(QStringLiteral("limit"), QString::number(stateLimit));
    co_return co_await sendApiCall<QJsonObject>(m_api, std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>> ShopsRemoteDataSource::getCities(int stateId)
{
    HttpRequest request;
    request.path = QStringLiteral("/geo/cities");
    // State 7 gives "/geo/cities?stateId=7&limit=500".
    request.query.addQueryItem(QStringLiteral("stateId"), QString::number(stateId));
    request.query.addQueryItem(QStringLiteral("limit"), QString::number(cityLimit));
    co_return co_await sendApiCall<QJsonObject>(m_api, std::move(request));
}
