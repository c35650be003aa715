#pragma once

#include "core/shop_figures/dashboard_stats.h"

#include <functional>
#include <optional>

// The figures the dashboard last loaded for its shop, for a screen that wants them without asking
// the service again; none before the first load. The dashboard registers it.
struct LatestDashboardStats
{
    std::function<std::optional<DashboardStats>()> read;
};
