#pragma once

#include "features/delivery/domain/repositories/delivery_repository.h"

#include <memory>

class PosRepository;

// The delivery staff's calls over the sale feature's order layer.
class DeliveryRepositoryImpl : public DeliveryRepository
{
public:
    explicit DeliveryRepositoryImpl(std::shared_ptr<PosRepository> orders);

    QCoro::Task<Either<Failure, DeliveryBoyDashboardStats>>
    getDashboardStats(QString userId, qint64 shopId) override;
    QCoro::Task<Either<Failure, DeliveryOrder>> pickOrder(QString userId, QString orderId) override;
    // The user is not sent: the service records who marked the order delivered.
    QCoro::Task<Either<Failure, DeliveryOrder>> deliverOrder(QString orderId,
                                                             QString userId) override;

private:
    std::shared_ptr<PosRepository> m_orders;
};
