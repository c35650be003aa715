#pragma once

#include "core/network/failures.h"
#include "core/shop_figures/dashboard_stats.h"
#include "platform/either.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// Where the dashboard's statistics come from.
class DashboardRepository
{
public:
    virtual ~DashboardRepository() = default;

    // The statistics of the shop (an empty id means the session's active shop). A failure's
    // message is the text key of what went wrong ("error_network", "error_not_found", …) or the
    // service's own words; it is empty when the service answered without statistics.
    virtual QCoro::Task<Either<Failure, DashboardStats>> getDashboardData(QString shopId) = 0;
};
