#pragma once

#include <QString>
#include <optional>

// Which shop the dashboard shows. The metric is always "sales".
struct DashboardFilterState
{
    std::optional<QString> shopId;
    QString metric = QStringLiteral("sales");

    // A copy naming shopId when given, no shop when clearShopId, else the same shop.
    DashboardFilterState copyWith(std::optional<QString> newShopId, bool clearShopId = false) const;
    bool operator==(const DashboardFilterState &) const = default;
};
