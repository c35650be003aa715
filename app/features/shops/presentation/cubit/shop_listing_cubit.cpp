#include "features/shops/presentation/cubit/shop_listing_cubit.h"

#include "features/shops/domain/repositories/shops_repository.h"
#include "platform/async/detach.h"

#include <exception>

ShopListingCubit::ShopListingCubit(std::shared_ptr<ShopsRepository> repository, QObject *parent)
    : Cubit<ShopListingState>(ShopListingState{}, parent)
    , m_repository(std::move(repository))
    , m_rows(new ListModel<ShopRow>(this))
{
    listen(this, [this](const ShopListingState &delivered) { showRows(delivered); });
}

ShopListingCubit::~ShopListingCubit() = default;

QCoro::Task<void> ShopListingCubit::loadInitialData()
{
    const quint64 ticket = m_requests.next();
    ShopListingState loading = state();
    loading.isLoading = true;
    loading.isRefreshing = false;
    loading.errorMessage.reset();
    emitState(loading);
    co_await fetch(ticket);
}

QCoro::Task<void> ShopListingCubit::refresh()
{
    const quint64 ticket = m_requests.next();
    ShopListingState refreshing = state();
    refreshing.isRefreshing = true;
    refreshing.errorMessage.reset();
    if (refreshing.shops.isEmpty())
        refreshing.isLoading = true;
    emitState(refreshing);
    co_await fetch(ticket);
}

QCoro::Task<void> ShopListingCubit::fetch(quint64 ticket)
{
    const auto alive = guard();
    const auto repository = m_repository;
    std::optional<Either<Failure, QList<Shop>>> result;
    QString thrown;
    try {
        result = co_await repository->getShops();
    } catch (const std::exception &error) {
        thrown = QString::fromUtf8(error.what());
    }
    if (!alive || !m_requests.isCurrent(ticket))
        co_return;
    ShopListingState next = state();
    next.isLoading = false;
    next.isRefreshing = false;
    if (!result)
        next.errorMessage = thrown;
    else if (result->isLeft())
        next.errorMessage = result->leftValue().message;
    else
        next.shops = result->rightValue();
    emitState(next);
}

void ShopListingCubit::reset()
{
    emitState(ShopListingState{});
    m_requests.invalidate();
}

void ShopListingCubit::startRefresh()
{
    detach(refresh());
}

void ShopListingCubit::showRows(const ShopListingState &delivered)
{
    QList<ShopRow> rows;
    rows.reserve(delivered.shops.size());
    for (const Shop &shop : delivered.shops)
        rows.append({.id = shop.id, .name = shop.name});
    m_rows->setRows(std::move(rows));
}
