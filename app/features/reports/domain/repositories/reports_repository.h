#pragma once

#include "core/network/failures.h"
#include "core/session/accessible_shop.h"
#include "features/reports/domain/entities/shop_reports.h"
#include "platform/either.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

// The reports of one shop (none: the shop the service picks). A failed call answers a Failure
// whose message is a text key ("error_network", "error_loading_reports", ...) or the service's
// message, and "error_server" for an answer that cannot be shown.
class ReportsRepository
{
public:
    virtual ~ReportsRepository() = default;

    virtual QCoro::Task<Either<Failure, ShopReports>>
    getShopReports(QList<AccessibleShop> accessibleShops, std::optional<QString> shopId) = 0;
};
