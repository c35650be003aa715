#pragma once

#include "core/shop_figures/dashboard_stats.h"

#include <QString>
#include <optional>

// The dashboard statistics and the progress of loading them. Every kind may carry statistics:
// a reload and a failed reload of the same shop keep the ones already shown.
struct DashboardDataState
{
    enum class Kind {
        initial,    // nothing loaded, or the gate is closed after a shop change or a reset
        loading,    // first load of a shop
        refreshing, // reload of the shop whose statistics are shown
        loaded,
        error,
    };

    Kind kind = Kind::initial;
    std::optional<DashboardStats> stats;
    QString message; // error only: a text key ("dash_error_load", "error_no_shop") or a message

    static DashboardDataState initialState() { return {}; }
    static DashboardDataState loadingState() { return {.kind = Kind::loading}; }
    static DashboardDataState refreshing(DashboardStats stats);
    static DashboardDataState loaded(DashboardStats stats);
    static DashboardDataState error(QString message, std::optional<DashboardStats> stats);

    bool operator==(const DashboardDataState &) const = default;
};
