#include "features/delivery/data/repositories/delivery_repository_impl.h"

#include "core/localization/app_localizations.h"
#include "core/network/app_failure.h"
#include "features/pos/domain/repositories/pos_repository.h"

#include <functional>

namespace delivery_repository_detail {

// The order layer's failure (it throws) as the text to show: its reason, else the operation's
// own text (`fallbackKey`).
Failure failureOf(const std::exception_ptr &error, const QString &fallbackKey)
{
    const AppFailure failure = AppFailureMapper::from(error, fallbackKey);
    if (failure.message && !failure.message->trimmed().isEmpty())
        return Failure::server(*failure.message);
    return Failure::server(AppLocalizations::tr(failure.messageKey));
}

// The order layer's answer to the call `send` makes, or its failure.
template <typename T>
QCoro::Task<Either<Failure, T>> answerOf(std::function<QCoro::Task<T>()> send, QString fallbackKey)
{
    std::exception_ptr error;
    try {
        T value = co_await send();
        co_return Either<Failure, T>::right(std::move(value));
    } catch (...) {
        error = std::current_exception();
    }
    co_return Either<Failure, T>::left(failureOf(error, fallbackKey));
}

QCoro::Task<DeliveryBoyDashboardStats> statsOf(std::shared_ptr<PosRepository> orders, qint64 shopId,
                                               QString userId)
{
    auto call = orders->getDeliveryOrdersForShop(shopId);
    const QList<DeliveryOrder> shopOrders = co_await std::move(call);
    co_return DeliveryBoyDashboardStats::of(shopOrders, userId);
}

} // namespace delivery_repository_detail

DeliveryRepositoryImpl::DeliveryRepositoryImpl(std::shared_ptr<PosRepository> orders)
    : m_orders(std::move(orders))
{
}

// Plain functions, not coroutines: the calls' lambdas capture nothing of a coroutine's frame.
QCoro::Task<Either<Failure, DeliveryBoyDashboardStats>>
DeliveryRepositoryImpl::getDashboardStats(QString userId, qint64 shopId)
{
    using namespace delivery_repository_detail;
    return answerOf<DeliveryBoyDashboardStats>(
        [orders = m_orders, shopId, userId] { return statsOf(orders, shopId, userId); },
        QStringLiteral("delivery_error_load"));
}

QCoro::Task<Either<Failure, DeliveryOrder>> DeliveryRepositoryImpl::pickOrder(QString userId,
                                                                              QString orderId)
{
    using namespace delivery_repository_detail;
    return answerOf<DeliveryOrder>(
        [orders = m_orders, orderId, userId] { return orders->pickDeliveryOrder(orderId, userId); },
        QStringLiteral("delivery_error_pick"));
}

QCoro::Task<Either<Failure, DeliveryOrder>> DeliveryRepositoryImpl::deliverOrder(QString orderId,
                                                                                 QString userId)
{
    Q_UNUSED(userId)
    using namespace delivery_repository_detail;
    return answerOf<DeliveryOrder>(
        [orders = m_orders, orderId] { return orders->markDeliveryOrderDelivered(orderId); },
        QStringLiteral("delivery_error_mark_delivered"));
}
