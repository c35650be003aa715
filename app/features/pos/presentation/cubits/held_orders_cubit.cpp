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

QCoro::Task<void> HeldOrdersCubit::loadInitialData()
{
    const auto guard = this->guard();
    const auto repository = m_repository;
    HeldOrdersState loading = state();
    loading.isLoading = true;
    loading.errorMessage.reset();
    emitState(std::move(loading));
    try {
        const HeldOrdersSummary summary = co_await repository->getHeldOrdersSummary();
        if (!guard)
            co_return;
        HeldOrdersState next = state();
        next.summary = summary;
        emitState(std::move(next));
    } catch (const std::exception &error) {
        if (!guard)
            co_return;
        HeldOrdersState failed = state();
        failed.isLoading = false;
        failed.errorMessage = messageOf(error);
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
    const auto repository = m_repository;
    HeldOrdersState refreshing = state();
    refreshing.isRefreshing = true;
    emitState(std::move(refreshing));
    try {
        const HeldOrdersSummary summary = co_await repository->getHeldOrdersSummary();
        if (!guard)
            co_return;
        HeldOrdersState next = state();
        next.summary = summary;
        emitState(std::move(next));
    } catch (const std::exception &) {
        if (!guard)
            co_return;
    }
    co_await loadOrders();
}

QCoro::Task<std::optional<QList<CartItem>>> HeldOrdersCubit::resumeOrder(QString id)
{
    const auto guard = this->guard();
    const auto repository = m_repository;
    HeldOrdersState processing = state();
    processing.isProcessing = true;
    processing.errorMessage.reset();
    emitState(std::move(processing));
    try {
        QList<CartItem> items = co_await repository->resumeHeldOrder(id);
        if (!guard)
            co_return std::nullopt;
        co_await refresh();
        if (!guard)
            co_return std::nullopt;
        HeldOrdersState done = state();
        done.isProcessing = false;
        emitState(std::move(done));
        co_return items;
    } catch (const std::exception &error) {
        if (guard) {
            HeldOrdersState failed = state();
            failed.isProcessing = false;
            failed.errorMessage = messageOf(error);
            emitState(std::move(failed));
        }
    }
    co_return std::nullopt;
}

QCoro::Task<void> HeldOrdersCubit::deleteOrder(QString id)
{
    const auto guard = this->guard();
    const auto repository = m_repository;
    HeldOrdersState processing = state();
    processing.isProcessing = true;
    processing.errorMessage.reset();
    emitState(std::move(processing));
    try {
        co_await repository->deleteHeldOrder(id);
        if (!guard)
            co_return;
        co_await refresh();
        if (!guard)
            co_return;
        HeldOrdersState done = state();
        done.isProcessing = false;
        emitState(std::move(done));
    } catch (const std::exception &error) {
        if (!guard)
            co_return;
        HeldOrdersState failed = state();
        failed.isProcessing = false;
        failed.errorMessage = messageOf(error);
        emitState(std::move(failed));
    }
}
