/*
 * Builds the states that carry statistics: refreshing and loaded hold them with an empty message,
 * while error may keep earlier figures beside its text, so a failed reload need not lose them.
 */
#include "features/dashboard/presentation/cubits/dashboard_data/dashboard_data_state.h"

DashboardDataState DashboardDataState::refreshing(DashboardStats stats)
{
    return {.kind = Kind::refreshing, .stats = std::move(stats), .message = {}};
}

DashboardDataState DashboardDataState::loaded(DashboardStats stats)
{
    return {.kind = Kind::loaded, .stats = std::move(stats), .message = {}};
}

DashboardDataState DashboardDataState::error(QString message, std::optional<DashboardStats> stats)
{
    return {.kind = Kind::error, .stats = std::move(stats), .message = std::move(message)};
}
