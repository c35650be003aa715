#pragma once

#include "features/pos/domain/entities/delivery_order.h"
#include "platform/state/action_status.h"
#include "platform/state/paging_status.h"

#include <QList>
#include <QString>
#include <optional>

// The status chips of the delivery orders list, in their order; `all` sends no status.
enum class DeliveryOrderFilter { all, pending, delivered, cancelled, returned };

// "ALL", "PENDING", "DELIVERED", "CANCELLED", "RETURNED".
QString deliveryFilterWord(DeliveryOrderFilter filter);

// What the list asks the service for.
struct DeliveryOrdersQuery
{
    QString orderType = QStringLiteral("DELIVERY"); // or "TAKEAWAY"
    DeliveryOrderFilter filter = DeliveryOrderFilter::all;
    QString search; // as typed; sent trimmed

    bool operator==(const DeliveryOrdersQuery &) const = default;
};

// The delivery orders of the active shop for one type, status and search, paged, with the
// counts of that type.
struct DeliveryOrdersState
{
    DeliveryOrdersQuery query;
    QList<DeliveryOrder> rows;
    DeliveryOrdersQuery rowsQuery;
    PagingStatus paging;
    std::optional<DeliveryOrdersSummary> summary;
    ActionStatus::Value deliverStatus = ActionStatus::Initial; // of the last mark delivered
    QString deliverErrorMessage;

    bool operator==(const DeliveryOrdersState &) const = default;
};
