#pragma once

#include "core/network/api_response.h"
#include "platform/http/http_request.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <memory>
#include <optional>

class ApiService;
class AuthLocalProvider;

// The catalogue calls of the REST service. Each makes one call through the shared REST client
// and never lets a transport error escape: a failed call is a failed ApiResponse carrying the
// error and the error answer's body. Ids go into paths as one encoded segment; an empty id is
// refused without a request.
class ProductsRemoteDataSource
{
public:
    // The query of one product list page; each optional item is sent only when present.
    struct ProductQuery
    {
        int page = 1;
        int limit = 20;
        std::optional<qint64> categoryId;
        std::optional<QString> filter;
        std::optional<qint64> shopId;
        QString search; // sent unless empty, unchanged
    };

    ProductsRemoteDataSource(std::shared_ptr<ApiService> api,
                             std::shared_ptr<AuthLocalProvider> session);

    // GET /products with "page", "limit", "categoryId", "filter", "shopId", "search".
    QCoro::Task<ApiResponse<QJsonValue>> getProducts(ProductQuery query);
    // GET /products/<id>; a shop admin's call names the active shop.
    QCoro::Task<ApiResponse<QJsonObject>> getProductDetails(QString id);
    // GET /products/stats for the given shop, else the active one.
    QCoro::Task<ApiResponse<QJsonObject>> getProductSummary(std::optional<qint64> shopId);
    // POST /products/<id>/barcode, no body.
    QCoro::Task<ApiResponse<QJsonObject>> generateBarcode(QString id);
    QCoro::Task<ApiResponse<QJsonValue>> deleteProduct(QString id);
    // POST /products (JSON or multipart body).
    QCoro::Task<ApiResponse<QJsonObject>> addProduct(HttpBody body);
    // PATCH /products/<id>: a change, or the stock-only change.
    QCoro::Task<ApiResponse<QJsonObject>> updateProduct(QString id, HttpBody body);
    // GET /products/<id>/analytics.
    QCoro::Task<ApiResponse<QJsonObject>> getProductAnalytics(QString id);

    // GET /categories, one page of categoryPageLimit (the first is 1), for the active shop.
    QCoro::Task<ApiResponse<QJsonValue>> getCategories(int page);
    QCoro::Task<ApiResponse<QJsonObject>> addCategory(HttpBody body);
    QCoro::Task<ApiResponse<QJsonObject>> updateCategory(QString id, HttpBody body);
    QCoro::Task<ApiResponse<QJsonValue>> deleteCategory(QString id);

    // The shop a call is scoped to: the given one, else the session's active shop read as a
    // whole number; none when there is neither.
    std::optional<qint64> resolveShopId(std::optional<qint64> given = std::nullopt) const;

    static constexpr int categoryPageLimit = 100;

private:
    // The call, or its refusal when the request's path is empty (an empty id).
    template <typename T> QCoro::Task<ApiResponse<T>> callOnPath(HttpRequest request);
    void addShopQuery(HttpRequest &request, std::optional<qint64> given = std::nullopt) const;

    std::shared_ptr<ApiService> m_api;
    std::shared_ptr<AuthLocalProvider> m_session;
};
