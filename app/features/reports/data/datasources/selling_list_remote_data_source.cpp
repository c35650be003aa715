/*
 * Builds the query for one page of the selling list from the filters, the search text and the
 * active shop, then sends it. The shop id is read anew on each call, so a change of shop applies
 * from the next page on. HTTP errors come back as failed responses instead of exceptions.
 */
#include "features/reports/data/datasources/selling_list_remote_data_source.h"

#include "core/localization/app_localizations.h"
#include "core/network/api_service.h"
#include "core/network/failures.h"
#include "core/utils/json_reader.h"
#include "core/utils/shop_time.h"
#include "platform/http/http_client.h"

#include <QUrl>

namespace SellingListRemoteDetail {
// The text carries no zone, so the moment has to be moved to the shop's clock before it is
// written.
QString localTimeText(const QDateTime &at)
{
    return ShopTime::local(at).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}
} // namespace SellingListRemoteDetail

SellingListRemoteDataSource::SellingListRemoteDataSource(std::shared_ptr<ApiService> api,
                                                         std::function<QString()> activeShopId)
    : m_api(std::move(api))
    , m_activeShopId(std::move(activeShopId))
{
}

QCoro::Task<ApiResponse<QJsonObject>>
SellingListRemoteDataSource::getSellingList(int page, SellingListFilters filters, QString search)
{
    // No reader function and a text that is not a whole number both end as no shop.
    const std::optional<qint64> shopId =
        m_activeShopId ? Json::parseInteger(m_activeShopId()) : std::nullopt;
    // Made before the shop check because the error for a missing shop carries the request too.
    HttpRequest request;
    request.method = QByteArrayLiteral("GET");
    // Without a shop nothing is sent: the call fails with its own reason.
    if (!shopId || *shopId <= 0)
        co_return ApiResponse<QJsonObject>::failure(
            HttpError(HttpErrorType::unknown, request,
                      AppLocalizations::tr(QStringLiteral("error_no_shop"))));
    // Shop 7 gives "/dashboard/7/product-performance".
    request.path = QStringLiteral("/dashboard/") + QString::number(*shopId) +
                   QStringLiteral("/product-performance");
    request.receiveTimeout = requestTimeout;
    QUrlQuery &query = request.query;
    // Every type other than leastSelling asks for "top".
    query.addQueryItem(QStringLiteral("direction"), filters.type == SellingListType::leastSelling
                                                        ? QStringLiteral("least")
                                                        : QStringLiteral("top"));
    query.addQueryItem(QStringLiteral("filter"), filterValueOf(filters.datePreset));
    query.addQueryItem(QStringLiteral("sortBy"), sortKeyOf(filters.sortBy));
    // Key and order both follow from sortBy, so the two cannot be chosen apart.
    query.addQueryItem(QStringLiteral("sortOrder"), sortOrderOf(filters.sortBy));
    query.addQueryItem(QStringLiteral("page"), QString::number(page));
    query.addQueryItem(QStringLiteral("limit"), QString::number(pageSize));
    // Trimmed before the test, so a search of blanks only sends no "search" item.
    const QString trimmed = search.trimmed();
    if (!trimmed.isEmpty())
        query.addQueryItem(QStringLiteral("search"),
                           QString::fromLatin1(QUrl::toPercentEncoding(trimmed)));
    // The clock is read once, so both ends of the range are reckoned from the same moment. Either
    // end may be missing and is then left out.
    const SellingDateRange range = filters.effectiveDateRange(ShopTime::now());
    if (range.start)
        query.addQueryItem(QStringLiteral("startDate"),
                           SellingListRemoteDetail::localTimeText(*range.start));
    if (range.end)
        query.addQueryItem(QStringLiteral("endDate"),
                           SellingListRemoteDetail::localTimeText(*range.end));

    const std::shared_ptr<HttpClient> client = m_api->client();
    try {
        // The request is moved away here and must not be read afterwards.
        const HttpResponse response = co_await client->send(std::move(request));
        co_return ApiResponse<QJsonObject>::success(response);
    } catch (const HttpError &error) {
        co_return ApiResponse<QJsonObject>::failure(error);
    }
}
