/*
 * Builds the requests for stock transfers and hands them to the API service, returning its answers
 * unread. Calls on the collection use a fixed path; calls on one transfer get theirs from
 * `transferPath`, whose empty result for an empty id is turned into an error answer by
 * `sendApiCallOnPath`. Shape checks and failure texts are left to the caller.
 */
#include "features/stock_transfer/data/datasources/stock_transfers_remote_data_source.h"

#include "core/network/api_call.h"
#include "core/network/api_service.h"
#include "features/stock_transfer/domain/repositories/stock_transfers_repository.h"
#include "platform/http/url_join.h"

namespace stock_transfers_data_source_detail {
const QString collection = QStringLiteral("stock-transfers");

// Adds nothing when the flag is false, so the list and the stats are then asked for without a
// direction filter. Both calls share this, which keeps the counts and the rows on the same filter.
void addDirection(HttpRequest &request, bool incomingOnly)
{
    if (incomingOnly)
        request.query.addQueryItem(QStringLiteral("direction"), QStringLiteral("incoming"));
}
} // namespace stock_transfers_data_source_detail

StockTransfersRemoteDataSource::StockTransfersRemoteDataSource(std::shared_ptr<ApiService> api)
    : m_api(std::move(api))
{
}

QString StockTransfersRemoteDataSource::transferPath(const QString &id, QStringView suffix)
{
    if (id.isEmpty())
        return {};
    // For example, id "42" with suffix "/approve" gives "stock-transfers/42/approve". The suffix
    // is appended as it stands, so it must bring its own slash.
    return stock_transfers_data_source_detail::collection + u'/' + pathSegment(id) +
           suffix.toString();
}

QCoro::Task<ApiResponse<QJsonObject>>
StockTransfersRemoteDataSource::getStockTransfers(qint64 page, std::optional<QString> statusWord,
                                                  bool incomingOnly)
{
    HttpRequest request;
    request.path = stock_transfers_data_source_detail::collection;
    request.query.addQueryItem(QStringLiteral("page"), QString::number(page));
    // The repository compares the number of rows received with this same constant to tell whether
    // another page follows, so the two must not drift apart.
    request.query.addQueryItem(QStringLiteral("limit"),
                               QString::number(StockTransfersRepository::pageSize));
    if (statusWord)
        request.query.addQueryItem(QStringLiteral("status"), *statusWord);
    stock_transfers_data_source_detail::addDirection(request, incomingOnly);
    auto call = sendApiCall<QJsonObject>(m_api, std::move(request));
    co_return co_await std::move(call);
}

QCoro::Task<ApiResponse<QJsonObject>> StockTransfersRemoteDataSource::getSummary(bool incomingOnly)
{
    HttpRequest request;
    request.path = stock_transfers_data_source_detail::collection + QStringLiteral("/stats");
    stock_transfers_data_source_detail::addDirection(request, incomingOnly);
    auto call = sendApiCall<QJsonObject>(m_api, std::move(request));
    co_return co_await std::move(call);
}

QCoro::Task<ApiResponse<QJsonObject>>
StockTransfersRemoteDataSource::getStockTransferById(QString id)
{
    HttpRequest request;
    request.path = transferPath(id);
    auto call = sendApiCallOnPath<QJsonObject>(m_api, std::move(request),
                                               QStringLiteral("No transfer id given"));
    co_return co_await std::move(call);
}

QCoro::Task<ApiResponse<QJsonObject>>
StockTransfersRemoteDataSource::createStockTransfer(OrderedJson body, QString idempotencyKey)
{
    HttpRequest request;
    request.method = QByteArrayLiteral("POST");
    request.path = stock_transfers_data_source_detail::collection;
    request.body = std::move(body);
    // An empty key sends no header at all rather than an empty one.
    if (!idempotencyKey.isEmpty())
        request.headers.set(QByteArrayLiteral("Idempotency-Key"), idempotencyKey);
    auto call = sendApiCall<QJsonObject>(m_api, std::move(request));
    co_return co_await std::move(call);
}

QCoro::Task<ApiResponse<QJsonObject>>
StockTransfersRemoteDataSource::moveStockTransfer(QString id, QString action)
{
    HttpRequest request;
    request.method = QByteArrayLiteral("PATCH");
    // The suffix parameter is only a view, so it needs a real string behind it. This temporary
    // lives until the call returns, and `transferPath` copies the text before that.
    request.path = transferPath(id, QString(u'/' + action));
    auto call = sendApiCallOnPath<QJsonObject>(m_api, std::move(request),
                                               QStringLiteral("No transfer id given"));
    co_return co_await std::move(call);
}
