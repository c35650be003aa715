#include "features/pos/presentation/cubits/held_orders_cubit.h"

#include "features/pos/domain/repositories/pos_repository.h"

namespace {

QString messageOf(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

} // namespace

HeldOrdersCubit::HeldOrdersCubit(std::shared_ptr<PosRepository> repository, QObject *parent)
    : Cubit(HeldOrdersState{}, parent)
    , m_repository(std::move(repository))
{
}

HeldOrdersCubit::~HeldOrdersCubit() = default;

QList<HeldOrder> HeldOrdersCubit::filtered(const QList<HeldOrder> &orders, const QString &query)
{
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty())
        return orders;
    QList<HeldOrder> shown;
    for (const HeldOrder &order : orders) {
        if (order.customerName.toLower().contains(needle) ||
            (order.customerPhone && order.customerPhone->toLower().contains(needle)) ||
            order.orderNumber.toLower().contains(needle))
            shown.append(order);
    }
    return shown;
}

void HeldOrdersCubit::applyFilter()
{
    HeldOrdersState next = state();
    next.filteredOrders = filtered(next.orders, next.searchQuery);
    emitState(std::move(next));
}

void HeldOrdersCubit::setSearchQuery(const QString &query)
{
    HeldOrdersState next = state();
    next.searchQuery = query;
    emitState(std::move(next));
    applyFilter();
}

QCoro::Task<std::optional<QString>> HeldOrdersCubit::loadSummary()
{
    const auto guard = this->guard();
    const auto repository = m_repository;
    try {
        const HeldOrdersSummary summary = co_await repository->getHeldOrdersSummary();
        if (guard) {
            HeldOrdersState next = state();
            next.summary = summary;
            emitState(std::move(next));
        }
    } catch (const std::exception &error) {
        co_return messageOf(error);
    }
    co_return std::nullopt;
}

QCoro::Task<void> HeldOrdersCubit::loadInitialData()
{
    const auto guard = this->guard();
    HeldOrdersState loading = state();
    loading.isLoading = true;
    loading.errorMessage.reset();
    emitState(std::move(loading));
    const std::optional<QString> failure = co_await loadSummary();
    if (!guard)
        co_return;
    if (failure) {
        HeldOrdersState failed = state();
        failed.isLoading = false;
        failed.errorMessage = failure;
        emitState(std::move(failed));
        co_return;
    }
    co_await loadOrders();
}

QCoro::Task<void> HeldOrdersCubit::loadOrders()
{
    const auto guard = this->guard();
    const auto repository = m_repository;
    HeldOrdersState loading = state();
    loading.isLoading = true;
    loading.orders.clear();
    loading.errorMessage.reset();
    emitState(std::move(loading));
    try {
        QList<HeldOrder> orders = co_await repository->getHeldOrders();
        if (!guard)
            co_return;
        HeldOrdersState next = state();
        next.orders = std::move(orders);
        next.isLoading = false;
        next.isRefreshing = false;
        emitState(std::move(next));
        applyFilter();
    } catch (const std::exception &error) {
        if (!guard)
            co_return;
        HeldOrdersState failed = state();
        failed.isLoading = false;
        failed.isRefreshing = false;
        failed.errorMessage = messageOf(error);
        emitState(std::move(failed));
    }
}

QCoro::Task<void> HeldOrdersCubit::refresh()
{
    const auto guard = this->guard();
    HeldOrdersState refreshing = state();
    refreshing.isRefreshing = true;
    emitState(std::move(refreshing));
    // A summary that fails to load keeps the one shown; the orders still reload.
    co_await loadSummary();
    if (!guard)
        co_return;
    co_await loadOrders();
}

void HeldOrdersCubit::startProcessing()
{
    HeldOrdersState processing = state();
    processing.isProcessing = true;
    processing.errorMessage.reset();
    emitState(std::move(processing));
}

void HeldOrdersCubit::endProcessing(std::optional<QString> failure)
{
    HeldOrdersState done = state();
    done.isProcessing = false;
    if (failure)
        done.errorMessage = std::move(failure);
    emitState(std::move(done));
}

QCoro::Task<void> HeldOrdersCubit::reloadAfterChange()
{
    const auto guard = this->guard();
    co_await refresh();
    if (guard)
        endProcessing(std::nullopt);
}

QCoro::Task<std::optional<QList<CartItem>>> HeldOrdersCubit::resumeOrder(QString id)
{
    const auto guard = this->guard();
    const auto repository = m_repository;
    startProcessing();
    try {
        QList<CartItem> items = co_await repository->resumeHeldOrder(id);
        if (!guard)
            co_return std::nullopt;
        co_await reloadAfterChange();
        if (!guard)
            co_return std::nullopt;
        co_return items;
    } catch (const std::exception &error) {
        if (guard)
            endProcessing(messageOf(error));
    }
    co_return std::nullopt;
}

QCoro::Task<void> HeldOrdersCubit::deleteOrder(QString id)
{
    const auto guard = this->guard();
    const auto repository = m_repository;
    startProcessing();
    try {
        co_await repository->deleteHeldOrder(id);
        if (!guard)
            co_return;
        co_await reloadAfterChange();
    } catch (const std::exception &error) {
        if (guard)
            endProcessing(messageOf(error));
    }
}
