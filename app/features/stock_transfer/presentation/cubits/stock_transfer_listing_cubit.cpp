/*
 * Lists transfers page by page for one direction and an optional status, and turns them into card
 * rows. The paging base keeps the loaded rows and the filter, and calls the fetch function given
 * to it here. Whenever a state is delivered, the loaded rows are filtered by the active shop and
 * the cards rebuilt. The same filtered rows decide which body the view shows, so cards and body
 * agree.
 */
#include "features/stock_transfer/presentation/cubits/stock_transfer_listing_cubit.h"

#include "core/localization/app_localizations.h"
#include "core/network/failures.h"
#include "platform/async/detach.h"

namespace stock_transfer_listing_detail {
// The parameters are taken by value because they must last across the co_await, after the caller's
// own copies may be gone.
QCoro::Task<ListPage<StockTransfer>> fetchPage(std::shared_ptr<StockTransfersRepository> repository,
                                               TransferDirection direction,
                                               std::optional<TransferStatus> status,
                                               PageRequest request)
{
    auto call = repository->getStockTransfers(request.cursor, status, direction);
    const auto answer = co_await std::move(call);
    // The paging base receives failures as exceptions; loadErrorText turns them into the text
    // shown.
    if (answer.isLeft())
        throw ServerException(answer.leftValue().message);
    PaginatedStockTransfers page = answer.rightValue();
    co_return ListPage<StockTransfer>{
        .rows = std::move(page.transfers), .hasMore = page.hasMore, .nextCursor = page.nextCursor};
}
} // namespace stock_transfer_listing_detail

StockTransferListingCubit::StockTransferListingCubit(
    std::shared_ptr<StockTransfersRepository> repository, TransferDirection direction,
    QObject *parent)
    : PagedListing(
          TransferListingState(),
          [repository, direction](std::optional<TransferStatus> status, PageRequest request) {
              // The lambda holds its own copy of the repository pointer, since the base is
              // constructed before m_repository takes the parameter by move.
              return stock_transfer_listing_detail::fetchPage(repository, direction, status,
                                                              std::move(request));
          },
          [](const StockTransfer &transfer) { return transfer.id; }, parent)
    , m_repository(std::move(repository))
    , m_direction(direction)
    , m_cards(new ListModel<TransferCardRow>(this))
{
    m_cards->setPager(this);
    // The delivered state is ignored because shownRows reads state() itself.
    listen(this, [this](const TransferListingState &) {
        QList<TransferCardRow> cards;
        for (const StockTransfer &transfer : shownRows())
            cards.append(TransferCardRow::of(transfer));
        m_cards->setRows(std::move(cards));
    });
}

QCoro::Task<void> StockTransferListingCubit::loadInitial()
{
    auto load = loadFirstPage(std::nullopt);
    co_await std::move(load);
}

QCoro::Task<void> StockTransferListingCubit::refresh()
{
    auto load = reloadFirstPage(true);
    co_await std::move(load);
}

void StockTransferListingCubit::reload()
{
    detach(refresh());
}

void StockTransferListingCubit::filterByStatus(const QString &statusName)
{
    detach(setQuery(statusOf(statusName)));
}

// Reverses TransferCardRow::statusName by trying each status. The empty name and unknown ones
// match nothing and give no filter, which means all transfers. A new status has to be added to
// this list to be filterable.
std::optional<TransferStatus> StockTransferListingCubit::statusOf(const QString &name)
{
    for (const TransferStatus status :
         {TransferStatus::pending, TransferStatus::approved, TransferStatus::dispatched,
          TransferStatus::completed, TransferStatus::cancelled}) {
        if (TransferCardRow::statusName(status) == name)
            return status;
    }
    return std::nullopt;
}

QString StockTransferListingCubit::statusFilter() const
{
    const std::optional<TransferStatus> &status = state().query;
    return status ? TransferCardRow::statusName(*status) : QString();
}

// The list for both directions takes everything. The incoming one takes transfers to the active
// shop and hides approved ones unless a filter is set: an approved transfer is missing under "All"
// but appears under the "approved" filter.
bool StockTransferListingCubit::shows(const StockTransfer &transfer,
                                      const QString &activeShop) const
{
    if (m_direction == TransferDirection::both)
        return true;
    if (transfer.toShopId != activeShop)
        return false;
    return state().query || transfer.status != TransferStatus::approved;
}

// Hidden transfers stay in the state's rows and are only skipped here, in unchanged order. An
// incoming page of 10 with 2 approved transfers therefore gives 8 cards under "All".
QList<StockTransfer> StockTransferListingCubit::shownRows() const
{
    const QString activeShop = m_repository->activeShopId();
    QList<StockTransfer> shown;
    for (const StockTransfer &transfer : state().rows) {
        if (shows(transfer, activeShop))
            shown.append(transfer);
    }
    return shown;
}

ListBody::Value StockTransferListingCubit::shownBody() const
{
    // The count passed is of the rows shown, not loaded, so a page whose transfers are all hidden
    // counts as 0.
    return body(shownRows().size());
}

QString StockTransferListingCubit::loadErrorText(const std::exception_ptr &error) const
{
    return actionErrorText(error, AppLocalizations::tr(QStringLiteral("transfer_err_load")));
}
