#pragma once

#include "features/dashboard/domain/entities/dashboard_stats.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// Where the dashboard's statistics come from.
class DashboardRepository
{
public:
    virtual ~DashboardRepository() = default;

    // The statistics of the shop (an empty id means the session's active shop); none when the
    // service answered without any. Throws when the call fails or the answer has the wrong shape.
    virtual QCoro::Task<std::optional<DashboardStats>> getDashboardData(QString shopId) = 0;
};
