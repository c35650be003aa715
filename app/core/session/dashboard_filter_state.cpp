/*
 * Derives a filter state with its shop replaced, cleared or kept; clearing is tested first and
 * wins over a given id.
 */
#include "core/session/dashboard_filter_state.h"

DashboardFilterState DashboardFilterState::copyWith(std::optional<QString> newShopId,
                                                    bool clearShopId) const
{
    DashboardFilterState copy = *this;
    if (clearShopId)
        copy.shopId.reset();
    else if (newShopId)
        copy.shopId = std::move(newShopId);
    copy.metric = QStringLiteral("sales");
    return copy;
}
