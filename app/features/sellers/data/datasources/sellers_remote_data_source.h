#pragma once

#include "core/network/api_response.h"
#include "platform/json/ordered_json.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <memory>
#include <optional>

class ApiService;

// The sellers' calls of the REST service, each in the shop it names in its path. A failed call
// is a failed ApiResponse carrying the error; no transport error escapes. Ids go into paths as
// encoded segments; a call without a shop or seller id is refused without a request.
class SellersRemoteDataSource
{
public:
    explicit SellersRemoteDataSource(std::shared_ptr<ApiService> api);

    // GET /sellers/<shopId> with "search" (trimmed, unless blank), "page" (1 for a page that
    // is not a number; none for the first page) and "limit" 8.
    QCoro::Task<ApiResponse<QJsonObject>> getSellers(std::optional<QString> page, QString search,
                                                     QString shopId);
    QCoro::Task<ApiResponse<QJsonObject>> addSeller(OrderedJson body, QString shopId);
    QCoro::Task<ApiResponse<QJsonObject>> updateSeller(QString sellerId, OrderedJson body,
                                                       QString shopId);
    QCoro::Task<ApiResponse<QJsonValue>> deleteSeller(QString sellerId, QString shopId);

    // "/sellers/<shopId>[/<sellerId>]"; empty when an id it needs is empty.
    static QString sellersPath(const QString &shopId, const std::optional<QString> &sellerId = {});

    static constexpr int pageLimit = 8;

private:
    std::shared_ptr<ApiService> m_api;
};
