/*
 * Keeps the held orders list and its summary, and wraps the resume or delete of an order around
 * them. A load marks the paging as loading, fetches the summary, then has the base class reload
 * the first page through `fetchAll`. A resume or delete runs between `startProcessing` and
 * `endProcessing`, with the list reloaded before success is announced. The coroutines take
 * `guard()` before their first wait and test it before they touch the state again, as the cubit
 * may be gone by then.
 */
#include "features/pos/presentation/cubits/held_orders_cubit.h"

#include "features/pos/domain/repositories/pos_repository.h"

namespace {

QString messageOf(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

// The returned page has no place for a failure, so a left value is thrown as a `ServerException`
// with its message.
QCoro::Task<ListPage<HeldOrder>> fetchAll(std::shared_ptr<PosRepository> repository)
{
    auto call = repository->getHeldOrders();
    const Either<Failure, QList<HeldOrder>> orders = co_await std::move(call);
    if (orders.isLeft())
        throw ServerException(orders.leftValue().message);
    co_return ListPage<HeldOrder>{.rows = orders.rightValue()};
}

} // namespace

// The base is built before the member, so the loader copies the pointer before `m_repository`
// takes it by move. The loader ignores query and page request, as all orders come in one go.
HeldOrdersCubit::HeldOrdersCubit(std::shared_ptr<PosRepository> repository, QObject *parent)
    : PagedListing(
          HeldOrdersState{}, [repository](QString, PageRequest) { return fetchAll(repository); },
          [](const HeldOrder &order) { return order.id; }, parent)
    , m_repository(std::move(repository))
{
}

HeldOrdersCubit::~HeldOrdersCubit() = default;

QList<HeldOrder> HeldOrdersCubit::filtered(const QList<HeldOrder> &orders, const QString &query)
{
    // Trimmed and lower-cased, " Ana " becomes "ana" and finds "Mariana". A blank search gives
    // back the whole list.
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty())
        return orders;
    QList<HeldOrder> shown;
    for (const HeldOrder &order : orders) {
        // An order without a phone can still match by name or number.
        if (order.customerName.toLower().contains(needle) ||
            (order.customerPhone && order.customerPhone->toLower().contains(needle)) ||
            order.orderNumber.toLower().contains(needle))
            shown.append(order);
    }
    return shown;
}

void HeldOrdersCubit::setSearchQuery(const QString &query)
{
    // Nothing is loaded here: `filteredOrders` applies the text to the rows whenever it is read.
    HeldOrdersState next = state();
    next.searchQuery = query;
    emitState(std::move(next));
}

std::optional<QString> HeldOrdersCubit::error() const
{
    if (state().actionStatus == ActionStatus::Failure)
        return state().actionErrorMessage;
    return state().paging.error;
}

// A failure is returned as text and leaves the state alone, so the caller decides whether it
// matters.
QCoro::Task<std::optional<QString>> HeldOrdersCubit::loadSummary()
{
    const auto guard = this->guard();
    const auto repository = m_repository;
    const Either<Failure, HeldOrdersSummary> summary = co_await repository->getHeldOrdersSummary();
    if (summary.isLeft())
        co_return summary.leftValue().message;
    if (guard) {
        HeldOrdersState next = state();
        next.summary = summary.rightValue();
        emitState(std::move(next));
    }
    co_return std::nullopt;
}

QCoro::Task<void> HeldOrdersCubit::loadInitialData()
{
    const auto guard = this->guard();
    HeldOrdersState loading = state();
    loading.paging = loading.paging.loadingFirstPage(false);
    emitState(std::move(loading));
    const std::optional<QString> failure = co_await loadSummary();
    if (!guard)
        co_return;
    // The failure has to end the loading state emitted above, as the orders are not asked for
    // after it.
    if (failure) {
        HeldOrdersState failed = state();
        failed.paging = failed.paging.failed(*failure);
        emitState(std::move(failed));
        co_return;
    }
    co_await reloadFirstPage();
}

QCoro::Task<void> HeldOrdersCubit::refresh()
{
    const auto guard = this->guard();
    HeldOrdersState refreshing = state();
    refreshing.paging = refreshing.paging.loadingFirstPage(true);
    emitState(std::move(refreshing));
    // The returned error is dropped on purpose: the previous summary stays and the orders are
    // still reloaded.
    co_await loadSummary();
    if (!guard)
        co_return;
    co_await reloadFirstPage(true);
}

void HeldOrdersCubit::startProcessing()
{
    HeldOrdersState processing = state();
    processing.actionStatus = ActionStatus::Loading;
    // With the old failure gone, `error()` falls back to the paging error.
    processing.actionErrorMessage.clear();
    emitState(std::move(processing));
}

void HeldOrdersCubit::endProcessing(std::optional<QString> failure)
{
    HeldOrdersState done = state();
    done.actionStatus = failure ? ActionStatus::Failure : ActionStatus::Success;
    done.actionErrorMessage = failure.value_or(QString());
    emitState(std::move(done));
}

QCoro::Task<void> HeldOrdersCubit::reloadAfterChange()
{
    const auto guard = this->guard();
    // The status stays Loading until the refresh is over, so the buttons come back together with
    // the reloaded list.
    co_await refresh();
    if (guard)
        endProcessing(std::nullopt);
}

// The result tells how the resume itself went: it is true even when the cubit was destroyed
// meanwhile and no reload follows.
QCoro::Task<bool> HeldOrdersCubit::resumeOrder(std::function<QCoro::Task<void>()> resume)
{
    const auto guard = this->guard();
    startProcessing();
    try {
        auto resuming = resume();
        co_await std::move(resuming);
    } catch (const std::exception &error) {
        if (guard)
            endProcessing(messageOf(error));
        co_return false;
    }
    if (guard)
        co_await reloadAfterChange();
    co_return true;
}

QCoro::Task<void> HeldOrdersCubit::deleteOrder(QString id,
                                               std::function<QCoro::Task<void>()> afterDelete)
{
    const auto guard = this->guard();
    const auto repository = m_repository;
    startProcessing();
    try {
        const SaleScope scope = repository->currentScope();
        const Either<Failure, bool> deleted = co_await repository->deleteHeldOrder(scope, id);
        if (deleted.isLeft()) {
            if (guard)
                endProcessing(deleted.leftValue().message);
            co_return;
        }
        // Runs even when the cubit is gone, since the order has already been deleted; the guard is
        // tested after it, before the reload.
        if (afterDelete) {
            auto after = afterDelete();
            co_await std::move(after);
        }
        if (!guard)
            co_return;
        co_await reloadAfterChange();
    } catch (const std::exception &error) {
        if (guard)
            endProcessing(messageOf(error));
    }
}
