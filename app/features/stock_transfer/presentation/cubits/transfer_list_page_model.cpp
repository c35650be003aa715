/*
 * Joins a transfer listing and its summary counts behind one list screen. start loads both from
 * the beginning, refreshAll reloads both, and each asks for the counts after the first page has
 * ended. A refresh follows an announced transfer change; a full start follows a change of active
 * shop, once a first start has recorded which shop is listed.
 */
#include "features/stock_transfer/presentation/cubits/transfer_list_page_model.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/session/auth_status_cubit.h"
#include "features/stock_transfer/domain/stock_transfer_changes.h"
#include "features/stock_transfer/presentation/cubits/stock_transfer_listing_cubit.h"
#include "features/stock_transfer/presentation/cubits/stock_transfer_summary_cubit.h"
#include "platform/async/detach.h"

#include <QPointer>

TransferListPageModel::TransferListPageModel(std::shared_ptr<StockTransfersRepository> repository,
                                             TransferDirection direction, QObject *parent)
    : QObject(parent)
    , m_repository(repository)
    , m_direction(direction)
    , m_listing(new StockTransferListingCubit(repository, direction, this))
    , m_summary(new StockTransferSummaryCubit(std::move(repository), direction, this))
{
    // headerLine is built from the summary's counts, so the summary's text signal is passed on as
    // its own.
    connect(m_summary, &CubitBase::shownTextsChanged, this,
            &TransferListPageModel::headerLineChanged);
    connect(&StockTransferChanges::instance(), &StockTransferChanges::changed, this,
            &TransferListPageModel::refreshAll);
}

TransferListPageModel::~TransferListPageModel()
{
    m_listing->close();
    m_summary->close();
}

void TransferListPageModel::followActiveShop()
{
    const auto session = ServiceRegistry::instance().getIfRegistered<AuthStatusCubit>();
    if (!session)
        return;
    connect(session.get(), &CubitBase::stateChanged, this, [this] {
        // The recorded shop is empty until start has run, so earlier session changes load nothing.
        // After a switch from shop A to B, start records B, and further session changes within B
        // are ignored.
        if (!m_listedShop.isEmpty() && m_repository->activeShopId() != m_listedShop)
            start();
    });
}

namespace {
// The counts are asked for once the list's first page has answered: the service may answer one
// request at a time, and the rows are what the screen waits for.
QCoro::Task<void> countsAfter(QCoro::Task<void> firstPage,
                              QPointer<StockTransferSummaryCubit> summary)
{
    co_await std::move(firstPage);
    // The summary may be deleted or closed during the wait: the QPointer turns null in the first
    // case, isClosed covers the second.
    if (summary && !summary->isClosed())
        co_await summary->fetchSummary();
}
} // namespace

void TransferListPageModel::start()
{
    // Recorded before the load begins, so a session change during it is compared with the shop
    // being loaded.
    m_listedShop = m_repository->activeShopId();
    detach(countsAfter(m_listing->loadInitial(), m_summary));
}

// Unlike start, this keeps the status filter and leaves the recorded shop alone.
void TransferListPageModel::refreshAll()
{
    detach(countsAfter(m_listing->refresh(), m_summary));
}

QString TransferListPageModel::headerLine() const
{
    const TransferSummary counts = m_summary->counts();
    // The incoming total leaves out approved transfers, as the incoming list does under "All".
    // With 2 pending, 3 approved, 1 dispatched, 4 completed and 0 cancelled it is 7.
    const qint64 total =
        m_direction == TransferDirection::incoming
            ? counts.pending + counts.dispatched + counts.completed + counts.cancelled
            : counts.total;
    return AppLocalizations::trArgs(QStringLiteral("transfers_header_counts"),
                                    {{QStringLiteral("total"), QString::number(total)},
                                     {QStringLiteral("pending"), QString::number(counts.pending)}});
}

StockTransferPageModel::StockTransferPageModel(QObject *parent)
    : StockTransferPageModel(sl<StockTransfersRepository>(), parent)
{
    // Only this constructor follows the session; the one taking a repository leaves that out.
    // Neither loads anything, so start has to be called.
    followActiveShop();
}

StockTransferPageModel::StockTransferPageModel(std::shared_ptr<StockTransfersRepository> repository,
                                               QObject *parent)
    : TransferListPageModel(std::move(repository), TransferDirection::both, parent)
{
}

StockReceivedPageModel::StockReceivedPageModel(QObject *parent)
    : StockReceivedPageModel(sl<StockTransfersRepository>(), parent)
{
    // The same split as above: the session is followed only when the repository comes from the
    // registry.
    followActiveShop();
}

StockReceivedPageModel::StockReceivedPageModel(std::shared_ptr<StockTransfersRepository> repository,
                                               QObject *parent)
    : TransferListPageModel(std::move(repository), TransferDirection::incoming, parent)
{
}
