#pragma once

#include "core/network/api_response.h"
#include "platform/json/ordered_json.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <memory>

class ApiService;
class HttpClient;
struct HttpRequest;

// The shop calls of the REST service. Each makes one call through the shared REST client and
// never lets a transport error escape: a failed call is a failed ApiResponse carrying the error
// (and the error answer's body). Where an object is expected and the answer is something else,
// the success holds no body. A shop id is sent as one encoded path segment; an empty id is
// refused without a request.
class ShopsRemoteDataSource
{
public:
    explicit ShopsRemoteDataSource(std::shared_ptr<ApiService> api);

    // GET /shops; the body as it came.
    QCoro::Task<ApiResponse<QJsonValue>> getShops();
    QCoro::Task<ApiResponse<QJsonObject>> getShopDetails(QString id);
    QCoro::Task<ApiResponse<QJsonObject>> createShop(OrderedJson body);
    QCoro::Task<ApiResponse<QJsonObject>> updateShop(QString id, OrderedJson body);
    QCoro::Task<ApiResponse<QJsonValue>> deleteShop(QString id);
    // GET /geo/states for India (countryId 101, limit 100).
    QCoro::Task<ApiResponse<QJsonObject>> getStates();
    // GET /geo/cities of one state (limit 500).
    QCoro::Task<ApiResponse<QJsonObject>> getCities(int stateId);

    static constexpr int indiaCountryId = 101;
    static constexpr int stateLimit = 100;
    static constexpr int cityLimit = 500;

private:
    // "/shops/<id>", or empty when the id is empty.
    static QString shopPath(const QString &id);

    std::shared_ptr<ApiService> m_api;
};
