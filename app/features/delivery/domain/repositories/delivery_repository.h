#pragma once

#include "core/network/failures.h"
#include "features/delivery/domain/entities/delivery_boy_dashboard_stats.h"
#include "platform/either.h"

#include <QCoro/QCoroTask>
#include <QString>

// The delivery staff's view of their shop's delivery orders. A failure carries the text to
// show: the service's reason, else the operation's own text.
class DeliveryRepository
{
public:
    virtual ~DeliveryRepository() = default;

    virtual QCoro::Task<Either<Failure, DeliveryBoyDashboardStats>>
    getDashboardStats(QString userId, qint64 shopId) = 0;
    virtual QCoro::Task<Either<Failure, DeliveryOrder>> pickOrder(QString userId,
                                                                  QString orderId) = 0;
    virtual QCoro::Task<Either<Failure, DeliveryOrder>> deliverOrder(QString orderId,
                                                                     QString userId) = 0;
};
