/*
 * Builds one HTTP request per catalogue call and awaits it through the shared REST client. Calls
 * on a single item take their path from itemPath, which is empty for an empty id, and go through
 * callOnPath, which hands over the refusal text for that case; calls on fixed paths go straight to
 * sendApiCall. The shop comes from the argument or from the session's active shop, and the query
 * item is left out when neither gives a number. Ids and bodies are taken by value, so a suspended
 * call does not depend on the caller's objects.
 */
#include "features/products/data/datasources/products_remote_data_source.h"

#include "core/network/api_call.h"
#include "core/network/api_service.h"
#include "core/network/request_extras.h"
#include "core/storage/auth_local_provider.h"
#include "core/utils/json_reader.h"
#include "platform/http/url_join.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcProductsRemote, "products.remote")

namespace ProductsRemoteDetail {

// "<collection>/<id><suffix>"; empty when the id is empty.
QString itemPath(QStringView collection, const QString &id, QStringView suffix = {})
{
    // The empty path is what marks the call for refusal. Without this check an empty id would
    // still give a path that starts with the collection, and the request would be sent.
    if (id.isEmpty())
        return {};
    // The id 7 with the suffix "/barcode" gives "/products/7/barcode". Only the id is encoded;
    // collection and suffix are joined as they are, so they must be valid path text already.
    return collection.toString() + u'/' + pathSegment(id) + suffix.toString();
}

HttpRequest makeRequest(const char *method, QString path, HttpBody body = {})
{
    HttpRequest request;
    request.method = QByteArray(method);
    request.path = std::move(path);
    request.body = std::move(body);
    return request;
}

} // namespace ProductsRemoteDetail

ProductsRemoteDataSource::ProductsRemoteDataSource(std::shared_ptr<ApiService> api,
                                                   std::shared_ptr<AuthLocalProvider> session)
    : m_api(std::move(api))
    , m_session(std::move(session))
{
}

// The template's body stands here and not in the header, so it can be instantiated in this file
// alone. T is the body type the caller expects in the answer.
template <typename T>
QCoro::Task<ApiResponse<T>> ProductsRemoteDataSource::callOnPath(HttpRequest request)
{
    const QString refusal = QStringLiteral("No id given");
    co_return co_await sendApiCallOnPath<T>(m_api, std::move(request), refusal);
}

std::optional<qint64> ProductsRemoteDataSource::resolveShopId(std::optional<qint64> given) const
{
    // A given shop wins without the session being read.
    if (given)
        return given;
    if (!m_session)
        return std::nullopt;
    // A failed read of the session must not fail the call: it is logged and counts as no shop, and
    // the request goes out without a shopId.
    try {
        return Json::parseInteger(m_session->activeShopId());
    } catch (const std::exception &error) {
        qCWarning(lcProductsRemote) << "[Products] Could not read the active shop:" << error.what();
        return std::nullopt;
    }
}

void ProductsRemoteDataSource::addShopQuery(HttpRequest &request, std::optional<qint64> given) const
{
    // With no shop resolved, the item is left out rather than sent empty.
    if (const std::optional<qint64> shopId = resolveShopId(given))
        request.query.addQueryItem(QStringLiteral("shopId"), QString::number(*shopId));
}

QCoro::Task<ApiResponse<QJsonValue>> ProductsRemoteDataSource::getProducts(ProductQuery query)
{
    HttpRequest request = ProductsRemoteDetail::makeRequest("GET", QStringLiteral("/products"));
    request.query.addQueryItem(QStringLiteral("page"), QString::number(query.page));
    request.query.addQueryItem(QStringLiteral("limit"), QString::number(query.limit));
    if (query.categoryId)
        request.query.addQueryItem(QStringLiteral("categoryId"),
                                   QString::number(*query.categoryId));
    // Tested for presence, not for content: a filter that is set but empty is still sent, unlike
    // an empty search.
    if (query.filter)
        request.query.addQueryItem(QStringLiteral("filter"), *query.filter);
    addShopQuery(request, query.shopId);
    // A typed "a+b" goes in as "a%2Bb". The encoded text is plain ASCII, so fromLatin1 loses
    // nothing.
    if (!query.search.isEmpty()) {
        // Encoded here so that "+", "&" and "#" in a search reach the service as typed.
        request.query.addQueryItem(QStringLiteral("search"),
                                   QString::fromLatin1(QUrl::toPercentEncoding(query.search)));
    }
    co_return co_await sendApiCall<QJsonValue>(m_api, std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>> ProductsRemoteDataSource::getProductDetails(QString id)
{
    HttpRequest request =
        ProductsRemoteDetail::makeRequest("GET", ProductsRemoteDetail::itemPath(u"/products", id));
    // The role is compared in upper case, so "shop_admin" matches too. For other roles, or without
    // a session, the request names no shop.
    if (m_session && m_session->userRole().toUpper() == u"SHOP_ADMIN")
        addShopQuery(request);
    co_return co_await callOnPath<QJsonObject>(std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>>
ProductsRemoteDataSource::getProductSummary(std::optional<qint64> shopId)
{
    HttpRequest request =
        ProductsRemoteDetail::makeRequest("GET", QStringLiteral("/products/stats"));
    addShopQuery(request, shopId);
    co_return co_await sendApiCall<QJsonObject>(m_api, std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>> ProductsRemoteDataSource::generateBarcode(QString id)
{
    HttpRequest request = ProductsRemoteDetail::makeRequest(
        "POST", ProductsRemoteDetail::itemPath(u"/products", id, u"/barcode"));
    co_return co_await callOnPath<QJsonObject>(std::move(request));
}

QCoro::Task<ApiResponse<QJsonValue>> ProductsRemoteDataSource::deleteProduct(QString id)
{
    HttpRequest request = ProductsRemoteDetail::makeRequest(
        "DELETE", ProductsRemoteDetail::itemPath(u"/products", id));
    co_return co_await callOnPath<QJsonValue>(std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>> ProductsRemoteDataSource::addProduct(HttpBody body)
{
    HttpRequest request =
        ProductsRemoteDetail::makeRequest("POST", QStringLiteral("/products"), std::move(body));
    // The caller cannot choose the shop here: it is the session's active one, or none.
    addShopQuery(request);
    co_return co_await sendApiCall<QJsonObject>(m_api, std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>> ProductsRemoteDataSource::updateProduct(QString id,
                                                                              HttpBody body)
{
    HttpRequest request = ProductsRemoteDetail::makeRequest(
        "PATCH", ProductsRemoteDetail::itemPath(u"/products", id), std::move(body));
    addShopQuery(request);
    co_return co_await callOnPath<QJsonObject>(std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>> ProductsRemoteDataSource::getProductAnalytics(QString id)
{
    HttpRequest request = ProductsRemoteDetail::makeRequest(
        "GET", ProductsRemoteDetail::itemPath(u"/products", id, u"/analytics"));
    // Takes the stored text as it is and not through resolveShopId, so an id that is no whole
    // number is still sent here. No session counts as no active shop.
    const QString activeShop = m_session ? m_session->activeShopId() : QString();
    if (!activeShop.isEmpty())
        request.query.addQueryItem(QStringLiteral("shopId"), activeShop);
    co_return co_await callOnPath<QJsonObject>(std::move(request));
}

QCoro::Task<ApiResponse<QJsonValue>> ProductsRemoteDataSource::getCategories(int page)
{
    HttpRequest request = ProductsRemoteDetail::makeRequest("GET", QStringLiteral("/categories"));
    request.query.addQueryItem(QStringLiteral("page"), QString::number(page));
    // At 100 a page, 250 categories span pages 1 to 3, so a caller that wants the full list has to
    // ask for each page.
    request.query.addQueryItem(QStringLiteral("limit"), QString::number(categoryPageLimit));
    addShopQuery(request);
    co_return co_await sendApiCall<QJsonValue>(m_api, std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>> ProductsRemoteDataSource::addCategory(HttpBody body)
{
    HttpRequest request =
        ProductsRemoteDetail::makeRequest("POST", QStringLiteral("/categories"), std::move(body));
    // The flag travels in the request's extras and does not stop addShopQuery, which still puts
    // the active shop in the query.
    request.extras.insert(RequestExtras::noShopId, true);
    addShopQuery(request);
    co_return co_await sendApiCall<QJsonObject>(m_api, std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>> ProductsRemoteDataSource::updateCategory(QString id,
                                                                               HttpBody body)
{
    HttpRequest request = ProductsRemoteDetail::makeRequest(
        "PATCH", ProductsRemoteDetail::itemPath(u"/categories", id), std::move(body));
    request.extras.insert(RequestExtras::noShopId, true);
    addShopQuery(request);
    co_return co_await callOnPath<QJsonObject>(std::move(request));
}

QCoro::Task<ApiResponse<QJsonValue>> ProductsRemoteDataSource::deleteCategory(QString id)
{
    HttpRequest request = ProductsRemoteDetail::makeRequest(
        "DELETE", ProductsRemoteDetail::itemPath(u"/categories", id));
    co_return co_await callOnPath<QJsonValue>(std::move(request));
}
