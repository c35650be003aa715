#pragma once

#include "features/reports/domain/entities/shop_reports.h"

#include <QList>
#include <QString>
#include <optional>

// The reports shown and the progress of loading them. `data` is what the screen shows: a
// reload of the same shop keeps it (also when the reload fails); a load for another shop shows
// no figures until its own arrive, never another shop's or made-up ones. `shops` keeps the
// shop selector's options across such a load.
struct ReportsDataState
{
    enum class Kind { initial, loading, refreshing, loaded, error };

    Kind kind = Kind::initial;
    std::optional<ShopReports> data;
    QList<ReportShopOption> shops;
    QString message; // error only: a text key ("error_...") or the service's message

    bool operator==(const ReportsDataState &) const = default;
};
