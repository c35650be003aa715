/*
 * Runs the invoice calls for the session's active shop and turns their JSON answers into entities
 * or a Failure. A call reads the shop id before it sends and ends at once when there is none;
 * otherwise it awaits the data source and hands the response to a shared reader together with the
 * model's parser. A return does one thing more: when it was made, or may have been, it tells the
 * product and customer listeners before its caller gets the answer.
 */
#include "features/invoices/data/repositories/invoices_repository_impl.h"

#include "core/localization/app_localizations.h"
#include "core/network/shop_scoped_calls.h"
#include "core/sync/product_catalogue_changes.h"
#include "core/utils/json_reader.h"
#include "features/customers/domain/customer_book_changes.h"
#include "features/invoices/data/datasources/invoices_remote_data_source.h"
#include "features/invoices/data/models/invoice_model.h"

InvoicesRepositoryImpl::InvoicesRepositoryImpl(std::shared_ptr<InvoicesRemoteDataSource> remote,
                                               std::shared_ptr<AuthLocalProvider> session)
    : m_remote(std::move(remote))
    , m_session(std::move(session))
{
}

QCoro::Task<Either<Failure, PaginatedInvoices>>
InvoicesRepositoryImpl::getInvoices(std::optional<QString> cursor, InvoiceFilters filters,
                                    QString search)
{
    using namespace ShopScopedCalls;
    // The copy lives in the coroutine's frame, so the data source outlives the co_await even if
    // this repository is destroyed meanwhile. Nothing after the await touches a member; the other
    // calls keep to the same rule.
    const auto remote = m_remote;
    // The id is fixed before the suspension: switching shops while the answer is awaited does not
    // change which shop this request was for.
    const std::optional<qint64> shopId = activeShop(m_session.get());
    if (!shopId)
        co_return noShop<PaginatedInvoices>();
    // The default filters leave status and sort unset; a filter of paid with dateDesc gives "PAID"
    // and "date_desc".
    auto call = remote->getInvoices({.page = std::move(cursor),
                                     .status = filters.statusValue(),
                                     .search = std::move(search),
                                     .sort = filters.sortValue(),
                                     .shopId = *shopId});
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    // The parser gets the whole body here, because a page needs "meta" as well as the "data" rows.
    co_return readAnswer<PaginatedInvoices>(
        response, AppLocalizations::tr(QStringLiteral("error_loading_invoices")),
        InvoicePageModel::fromJson);
}

QCoro::Task<Either<Failure, InvoiceSummary>> InvoicesRepositoryImpl::getInvoiceSummary()
{
    using namespace ShopScopedCalls;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = activeShop(m_session.get());
    if (!shopId)
        co_return noShop<InvoiceSummary>();
    const ApiResponse<QJsonObject> response = co_await remote->getInvoiceSummary(*shopId);
    co_return readAnswer<InvoiceSummary>(
        response, AppLocalizations::tr(QStringLiteral("error_loading_invoices")),
        [](const QJsonObject &body) {
            // The model takes only the inner object, so "data" is unwrapped first; an absent one
            // must not pass for a summary of zeros.
            const std::optional<QJsonObject> data = Json::strictObject(body, u"data");
            return InvoiceSummaryModel::fromJson(Json::required(data, u"data"));
        });
}

QCoro::Task<Either<Failure, Invoice>> InvoicesRepositoryImpl::getInvoiceById(QString id)
{
    using namespace ShopScopedCalls;
    const QString notFound = AppLocalizations::tr(QStringLiteral("invoice_not_found"));
    // Tested before the shop, so a blank id gives the not-found text even when no shop is active.
    if (id.trimmed().isEmpty())
        co_return Either<Failure, Invoice>::left(Failure::server(notFound));
    const auto remote = m_remote;
    const std::optional<qint64> shopId = activeShop(m_session.get());
    if (!shopId)
        co_return noShop<Invoice>();
    const ApiResponse<QJsonObject> response =
        co_await remote->getInvoiceById(std::move(id), *shopId);
    co_return readAnswer<Invoice>(response, notFound, [](const QJsonObject &body) {
        const std::optional<QJsonObject> data = Json::strictObject(body, u"data");
        return InvoiceModel::fromJson(Json::required(data, u"data"));
    });
}

QCoro::Task<Either<Failure, InvoiceReturn>>
InvoicesRepositoryImpl::returnInvoice(QString orderId, std::optional<QString> reason)
{
    using namespace ShopScopedCalls;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = activeShop(m_session.get());
    if (!shopId)
        co_return noShop<InvoiceReturn>();
    auto call = remote->returnInvoice(std::move(orderId), std::move(reason), *shopId);
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    // A return is made once by the order's state: a failure the service did not refuse may hide
    // one that was made.
    auto returned = keyedWriteAnswer<InvoiceReturn>(
        response, AppLocalizations::tr(QStringLiteral("invoice_return_failed")),
        WriteVerdict::saysSuccess, InvoiceReturnModel::fromJson);
    // The order of the test matters: leftValue() is read only once isRight() is false. A failure
    // without mayBeDone announces nothing.
    if (returned.isRight() || returned.leftValue().mayBeDone) {
        // The return changed (or may have changed) stock and, with a customer, the customer's
        // balance.
        ProductCatalogueChanges::instance().announce();
        CustomerBookChanges::instance().announce();
    }
    co_return returned;
}
