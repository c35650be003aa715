/*
 * Answers the delivery calls by forwarding them to the sale feature's order repository, and works
 * out the dashboard figures itself from the shop's delivery orders.
 */
#include "features/delivery/data/repositories/delivery_repository_impl.h"

#include "features/pos/domain/repositories/pos_repository.h"

DeliveryRepositoryImpl::DeliveryRepositoryImpl(std::shared_ptr<PosRepository> orders)
    : m_orders(std::move(orders))
{
}

QCoro::Task<Either<Failure, DeliveryBoyDashboardStats>>
DeliveryRepositoryImpl::getDashboardStats(QString userId, qint64 shopId)
{
    using Answer = Either<Failure, DeliveryBoyDashboardStats>;
    // The local copy keeps the repository alive while the coroutine is suspended, even if this
    // object is destroyed.
    const auto orders = m_orders;
    const Either<Failure, QList<DeliveryOrder>> shopOrders =
        co_await orders->getDeliveryOrdersForShop(shopId);
    // A failure is passed on unchanged, and no figures are computed from it.
    if (shopOrders.isLeft())
        co_return Answer::left(shopOrders.leftValue());
    co_return Answer::right(DeliveryBoyDashboardStats::of(shopOrders.rightValue(), userId));
}

QCoro::Task<Either<Failure, DeliveryOrder>> DeliveryRepositoryImpl::pickOrder(QString userId,
                                                                              QString orderId)
{
    const auto orders = m_orders;
    // The order id goes first here, the reverse of this method's own parameters; both are strings,
    // so the compiler would not notice a swap.
    co_return co_await orders->pickDeliveryOrder(std::move(orderId), std::move(userId));
}

QCoro::Task<Either<Failure, DeliveryOrder>> DeliveryRepositoryImpl::deliverOrder(QString orderId,
                                                                                 QString userId)
{
    Q_UNUSED(userId)
    const auto orders = m_orders;
    co_return co_await orders->markDeliveryOrderDelivered(std::move(orderId));
}
