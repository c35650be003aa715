#pragma once

#include "features/reports/domain/entities/shop_reports.h"
#include "platform/state/action_status.h"

#include <QList>
#include <QString>
#include <optional>

// The reports shown and the progress of loading them (a load with `data` kept is a refresh). `data`
// is what the screen shows: a reload of the same shop keeps it (also when the reload fails); a load
// for another shop shows no figures until its own arrive, never another shop's or made-up ones.
// `shops` keeps the shop selector's options across such a load.
struct ReportsDataState
{
    ActionStatus::Value status = ActionStatus::Initial;
    std::optional<ShopReports> data;
    QList<ReportShopOption> shops;
    QString message; // failure only: a text key ("error_...") or the service's message

    bool operator==(const ReportsDataState &) const = default;
};
