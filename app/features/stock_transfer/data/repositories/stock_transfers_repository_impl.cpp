/*
 * Turns stock-transfer calls into entities or a `Failure` that carries the user's text. Each call
 * first requires an active shop, then awaits the remote source. Reads pass through `dataOf` and a
 * check of the shape of "data" before the model parses it; writes pass through `writeFailure`, and
 * their failures through `ResponseFailures::keyedWrite`, since the outcome may be uncertain.
 * Parsing exceptions are caught here and become failures. Paging keeps no state: the cursor handed
 * to the caller is the next page number as text.
 */
#include "features/stock_transfer/data/repositories/stock_transfers_repository_impl.h"

#include "core/localization/app_localizations.h"
#include "core/network/failures.h"
#include "core/network/response_failures.h"
#include "core/sync/product_catalogue_changes.h"
#include "core/utils/json_reader.h"
#include "features/stock_transfer/data/datasources/stock_transfers_remote_data_source.h"
#include "features/stock_transfer/data/models/stock_transfer_model.h"

#include <QJsonArray>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcStockTransfers, "stocktransfers.repository")

namespace stock_transfers_repository_detail {

// An answer whose shape cannot be read: the reason goes to the log, the user sees the service
// error text.
Failure unreadable(const char *operation, const QString &reason)
{
    qCWarning(lcStockTransfers).noquote()
        << "[StockTransfers]" << operation << "unreadable answer:" << reason;
    return Failure::server(AppLocalizations::tr(QStringLiteral("error_server")));
}

// The "data" of an answered read, or the read's failure.
Either<Failure, QJsonValue> dataOf(const ApiResponse<QJsonObject> &response,
                                   const QString &fallback)
{
    using Result = Either<Failure, QJsonValue>;
    // A successful status without a readable body counts as a failed read, which also makes the
    // body accesses below valid.
    if (!response.success() || !response.body())
        return Result::left(ResponseFailures::read(response, fallback));
    // The service can refuse inside the body of an answer whose status is a success, so the status
    // alone does not settle it.
    if (std::optional<Failure> refused =
            ResponseFailures::refusedInBody(QJsonValue(*response.body()), fallback))
        return Result::left(*refused);
    // A missing "data" key gives an undefined value, not a failure. Callers therefore test for the
    // array or object they expect before using it.
    return Result::right(response.body()->value(u"data"));
}

// The failure of a write the service did not take, or none.
std::optional<Failure> writeFailure(const ApiResponse<QJsonObject> &response,
                                    const QString &fallback)
{
    if (!response.success())
        return ResponseFailures::write(response, fallback);
    // A write may succeed without a body, so an absent one is examined as an empty object instead
    // of being treated as a failure here.
    return ResponseFailures::refusedInBody(QJsonValue(response.body().value_or(QJsonObject())),
                                           fallback);
}

// These words become the last segment of the request path. Any value without its own case ends as
// "cancel", so a new step must get a case here and in `stepFailureText`.
QString actionName(TransferStep step)
{
    switch (step) {
    case TransferStep::approve:
        return QStringLiteral("approve");
    case TransferStep::dispatch:
        return QStringLiteral("dispatch");
    case TransferStep::receive:
        return QStringLiteral("receive");
    case TransferStep::cancel:
        break;
    }
    return QStringLiteral("cancel");
}

// A count that is missing or does not read as a number is 0, so one bad entry does not fail the
// whole summary.
qint64 countOf(const QJsonObject &counts, QStringView key)
{
    return Json::truncatedInteger(counts.value(key)).value_or(0);
}

} // namespace stock_transfers_repository_detail

StockTransfersRepositoryImpl::StockTransfersRepositoryImpl(
    std::shared_ptr<StockTransfersRemoteDataSource> remote, std::function<QString()> activeShopId)
    : m_remote(std::move(remote))
    , m_activeShopId(std::move(activeShopId))
{
}

QString StockTransfersRepositoryImpl::activeShopId() const
{
    // The function is asked on each call, so a change of shop takes effect at once. An unset
    // function and an id of blanks both count as no shop.
    return m_activeShopId ? m_activeShopId().trimmed() : QString();
}

// Called before each request is built, so that nothing is sent while no shop is chosen.
std::optional<Failure> StockTransfersRepositoryImpl::missingShop() const
{
    if (activeShopId().isEmpty())
        return Failure::server(AppLocalizations::tr(QStringLiteral("error_no_shop")));
    return std::nullopt;
}

// Serves as the fallback text for a failed step; as in `actionName`, a value without its own case
// is worded as a cancel.
QString StockTransfersRepositoryImpl::stepFailureText(TransferStep step)
{
    switch (step) {
    case TransferStep::approve:
        return QStringLiteral("Failed to approve stock transfer.");
    case TransferStep::dispatch:
        return QStringLiteral("Failed to dispatch stock transfer.");
    case TransferStep::receive:
        return QStringLiteral("Failed to receive stock transfer.");
    case TransferStep::cancel:
        break;
    }
    return QStringLiteral("Failed to cancel stock transfer.");
}

QCoro::Task<Either<Failure, PaginatedStockTransfers>>
StockTransfersRepositoryImpl::getStockTransfers(std::optional<QString> cursor,
                                                std::optional<TransferStatus> status,
                                                TransferDirection direction)
{
    using namespace stock_transfers_repository_detail;
    using Result = Either<Failure, PaginatedStockTransfers>;
    if (std::optional<Failure> missing = missingShop())
        co_return Result::left(*missing);
    // The cursor is a page number as text: "3" asks for page 3. No cursor, unreadable text, "0"
    // and "-3" all lead to page 1.
    qint64 page = cursor ? Json::parseInteger(*cursor).value_or(1) : 1;
    if (page < 1)
        page = 1;
    // Without a status no word is passed on, and the request leaves the filter out.
    const std::optional<QString> word =
        status ? std::optional<QString>(TransferStatuses::word(*status)) : std::nullopt;
    auto call = m_remote->getStockTransfers(page, word, direction == TransferDirection::incoming);
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    const auto data = dataOf(response, QStringLiteral("Failed to load stock transfers"));
    if (data.isLeft())
        co_return Result::left(data.leftValue());
    if (!data.rightValue().isArray())
        co_return Result::left(unreadable("list", QStringLiteral("\"data\" is not a list")));
    PaginatedStockTransfers result;
    // Stays null unless a row throws; the check after the loop uses that to tell success from
    // failure.
    QString unread;
    try {
        for (const QJsonValue &row : data.rightValue().toArray()) {
            if (!row.isObject())
                throw JsonTypeError(QStringLiteral("a transfer is not an object"));
            result.transfers.append(StockTransferModel::fromJson(row.toObject()));
        }
    } catch (const JsonTypeError &error) {
        // One unreadable row fails the whole page. Returning the rows read so far would make the
        // page look short, and the count below would then end the paging early.
        unread = error.message();
    }
    if (!unread.isNull())
        co_return Result::left(unreadable("list", unread));
    // A full page is taken to mean that more may follow. With a page size of 10, 7 rows end the
    // list, while a total of 20 leads to a third request that returns no rows and ends it.
    result.hasMore = result.transfers.size() == pageSize;
    // The cursor is set only together with `hasMore`, and it follows the corrected page number:
    // after a cursor of "0" the next one is "2".
    if (result.hasMore)
        result.nextCursor = QString::number(page + 1);
    co_return Result::right(std::move(result));
}

QCoro::Task<Either<Failure, TransferSummary>>
StockTransfersRepositoryImpl::getTransferSummary(TransferDirection direction)
{
    using namespace stock_transfers_repository_detail;
    using Result = Either<Failure, TransferSummary>;
    if (std::optional<Failure> missing = missingShop())
        co_return Result::left(*missing);
    auto call = m_remote->getSummary(direction == TransferDirection::incoming);
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    const auto data = dataOf(response, QStringLiteral("Failed to load summary."));
    if (data.isLeft())
        co_return Result::left(data.leftValue());
    // Only the container's type is strict here; the single counts inside it are read leniently by
    // `countOf`.
    if (!data.rightValue().isObject())
        co_return Result::left(unreadable("stats", QStringLiteral("\"data\" is not an object")));
    const QJsonObject counts = data.rightValue().toObject();
    co_return Result::right(TransferSummary{.total = countOf(counts, u"total"),
                                            .pending = countOf(counts, u"pending"),
                                            .approved = countOf(counts, u"approved"),
                                            .dispatched = countOf(counts, u"dispatched"),
                                            .completed = countOf(counts, u"completed"),
                                            .cancelled = countOf(counts, u"cancelled")});
}

QCoro::Task<Either<Failure, StockTransfer>>
StockTransfersRepositoryImpl::getStockTransferById(QString id)
{
    using namespace stock_transfers_repository_detail;
    using Result = Either<Failure, StockTransfer>;
    if (std::optional<Failure> missing = missingShop())
        co_return Result::left(*missing);
    // An empty id needs no check here: the remote source answers it with an error, which `dataOf`
    // turns into a failure.
    auto call = m_remote->getStockTransferById(id);
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    const auto data = dataOf(response, QStringLiteral("Transfer not found."));
    if (data.isLeft())
        co_return Result::left(data.leftValue());
    if (!data.rightValue().isObject())
        co_return Result::left(unreadable("read", QStringLiteral("\"data\" is not an object")));
    QString unread;
    try {
        StockTransfer transfer = StockTransferModel::fromJson(data.rightValue().toObject());
        // Success leaves the function here, so the return at the end is reached only after the
        // parser has thrown.
        co_return Result::right(std::move(transfer));
    } catch (const JsonTypeError &error) {
        unread = error.message();
    }
    co_return Result::left(unreadable("read", unread));
}

QCoro::Task<Either<Failure, bool>>
StockTransfersRepositoryImpl::createStockTransfer(StockTransfer transfer)
{
    using namespace stock_transfers_repository_detail;
    using Result = Either<Failure, bool>;
    if (std::optional<Failure> missing = missingShop())
        co_return Result::left(*missing);
    const QString fallback = QStringLiteral("Failed to create stock transfer.");
    // The sync id is the idempotency key, with the transfer's id in its place when there is none.
    // If the chosen text is empty, the request goes out without a key.
    auto call = m_remote->createStockTransfer(StockTransferModel::createBody(transfer),
                                              transfer.syncId.value_or(transfer.id));
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    // The transfer carries a key: a failure the service did not refuse may hide a transfer made.
    if (response.success() && response.statusCode() != 200 && response.statusCode() != 201)
        co_return Result::left(
            ResponseFailures::keyedWrite(response.error(), Failure::server(fallback)));
    // Reached with status 200, 201 or an unsuccessful answer; another successful status, such as
    // 202, was already turned into a failure above.
    if (std::optional<Failure> failed = writeFailure(response, fallback))
        co_return Result::left(ResponseFailures::keyedWrite(response.error(), *failed));
    // Unlike a step, creating a transfer announces no catalogue change.
    co_return Result::right(true);
}

QCoro::Task<Either<Failure, bool>>
StockTransfersRepositoryImpl::moveStockTransfer(QString id, TransferStep step)
{
    using namespace stock_transfers_repository_detail;
    using Result = Either<Failure, bool>;
    if (std::optional<Failure> missing = missingShop())
        co_return Result::left(*missing);
    // Used for a failed answer and also for a successful one that does not confirm the step.
    const QString fallback = stepFailureText(step);
    auto call = m_remote->moveStockTransfer(id, actionName(step));
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    // A step is taken once by the transfer's state: a failure the service did not refuse may
    // hide one that was taken.
    if (std::optional<Failure> failed = writeFailure(response, fallback))
        co_return Result::left(ResponseFailures::keyedWrite(response.error(), *failed));
    // A step needs an explicit confirmation: "success" must be the boolean true. A missing body, a
    // missing key or the text "true" all count as a failure, which is stricter than for a create.
    if (response.body().value_or(QJsonObject()).value(u"success") != QJsonValue(true))
        co_return Result::left(
            ResponseFailures::keyedWrite(response.error(), Failure::server(fallback)));
    // A dispatch, receipt or cancel moves the shops' stock, whether or not the screen that
    // asked for it is still open.
    ProductCatalogueChanges::instance().announce();
    // Every failure has returned before the announcement, so listeners hear only of steps the
    // service confirmed.
    co_return Result::right(true);
}
