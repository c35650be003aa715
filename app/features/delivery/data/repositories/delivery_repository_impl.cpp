#include "features/delivery/data/repositories/delivery_repository_impl.h"

#include "features/pos/domain/repositories/pos_repository.h"

DeliveryRepositoryImpl::DeliveryRepositoryImpl(std::shared_ptr<PosRepository> orders)
    : m_orders(std::move(orders))
{
}

QCoro::Task<DeliveryBoyDashboardStats> DeliveryRepositoryImpl::getDashboardStats(QString userId,
                                                                                 qint64 shopId)
{
    const auto orders = m_orders;
    auto call = orders->getDeliveryOrdersForShop(shopId);
    const QList<DeliveryOrder> shopOrders = co_await std::move(call);
    co_return DeliveryBoyDashboardStats::of(shopOrders, userId);
}

QCoro::Task<DeliveryOrder> DeliveryRepositoryImpl::pickOrder(QString userId, QString orderId)
{
    const auto orders = m_orders;
    co_return co_await orders->pickDeliveryOrder(std::move(orderId), std::move(userId));
}

QCoro::Task<DeliveryOrder> DeliveryRepositoryImpl::deliverOrder(QString orderId, QString userId)
{
    Q_UNUSED(userId)
    const auto orders = m_orders;
    co_return co_await orders->markDeliveryOrderDelivered(std::move(orderId));
}
