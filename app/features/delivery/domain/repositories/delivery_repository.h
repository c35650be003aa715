#pragma once

#include "features/delivery/domain/entities/delivery_boy_dashboard_stats.h"

#include <QCoro/QCoroTask>
#include <QString>

// The delivery staff's view of their shop's delivery orders. Failures are thrown as the order
// layer throws them (a ServerException with the operation's text, or the REST client's error).
class DeliveryRepository
{
public:
    virtual ~DeliveryRepository() = default;

    virtual QCoro::Task<DeliveryBoyDashboardStats> getDashboardStats(QString userId,
                                                                     qint64 shopId) = 0;
    virtual QCoro::Task<DeliveryOrder> pickOrder(QString userId, QString orderId) = 0;
    virtual QCoro::Task<DeliveryOrder> deliverOrder(QString orderId, QString userId) = 0;
};
