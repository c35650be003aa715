/*
 * Holds the dashboard's shop and replaces the state only for a different selection, except that
 * reset() emits unconditionally while open.
 */
#include "core/session/dashboard_filter_cubit.h"

DashboardFilterCubit::DashboardFilterCubit(QObject *parent)
    : Cubit<DashboardFilterState>(DashboardFilterState{}, parent)
{
}

void DashboardFilterCubit::setShop(std::optional<QString> shopId)
{
    if (shopId == state().shopId)
        return;
    // copyWith() reads a missing id as "keep the shop", so clearing needs this flag.
    const bool clear = !shopId.has_value();
    emitState(state().copyWith(std::move(shopId), clear));
}

void DashboardFilterCubit::reset()
{
    if (isClosed())
        return;
    emitState(DashboardFilterState{});
}

void DashboardFilterCubit::setShopId(const QString &shopId)
{
    setShop(shopId.isEmpty() ? std::nullopt : std::optional<QString>(shopId));
}
