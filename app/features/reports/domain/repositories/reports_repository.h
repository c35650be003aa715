#pragma once

#include "core/session/accessible_shop.h"
#include "features/reports/domain/entities/shop_reports.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

// The reports of one shop (none: the shop the service picks). Throws ServerException with a
// text key ("error_network", "error_loading_reports", ...) or the service's message when the
// call fails, and with "error_server" for an answer that cannot be shown.
class ReportsRepository
{
public:
    virtual ~ReportsRepository() = default;

    virtual QCoro::Task<ShopReports> getShopReports(QList<AccessibleShop> accessibleShops,
                                                    std::optional<QString> shopId) = 0;
};
