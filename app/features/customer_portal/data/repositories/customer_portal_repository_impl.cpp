#include "features/customer_portal/data/repositories/customer_portal_repository_impl.h"

#include "core/network/response_failures.h"
#include "core/sync/product_catalogue_changes.h"
#include "features/customer_portal/data/datasources/customer_portal_remote_data_source.h"
#include "platform/state/cubit_base.h"

#include <functional>

namespace customer_portal_repository_detail {

// The data source's answer to the call `send` makes, or what it threw as a Failure: a refusal
// with the service's reason as a validation failure, the refusal of a key sent before as the
// earlier attempt that went through, anything else as a server failure.
template <typename T> QCoro::Task<Either<Failure, T>> answerOf(std::function<QCoro::Task<T>()> send)
{
    std::optional<Failure> failure;
    try {
        T value = co_await send();
        co_return Either<Failure, T>::right(std::move(value));
    } catch (const CustomerPortalEarlierOrderPlaced &) {
        failure = ResponseFailures::earlierAttemptDone();
    } catch (const CustomerPortalRefusal &refusal) {
        failure = Failure::validation(refusal.message());
    } catch (...) {
        failure = Failure::server(actionErrorText(std::current_exception()));
    }
    co_return Either<Failure, T>::left(std::move(*failure));
}

// The placed order, once the shop's stock went down: the catalogue's screens are told.
QCoro::Task<CustomerOrder> announced(QCoro::Task<CustomerOrder> call)
{
    CustomerOrder placed = co_await std::move(call);
    ProductCatalogueChanges::instance().announce();
    co_return placed;
}

// A keyed write's answer: a failure that is not the service's refusal may have been done.
template <typename T> QCoro::Task<Either<Failure, T>> keyedWrite(QCoro::Task<Either<Failure, T>> call)
{
    Either<Failure, T> answer = co_await std::move(call);
    if (answer.isLeft() && !answer.leftValue().isValidationFailure()) {
        Failure failure = answer.leftValue();
        failure.mayBeDone = true;
        co_return Either<Failure, T>::left(std::move(failure));
    }
    co_return answer;
}

} // namespace customer_portal_repository_detail

using customer_portal_repository_detail::announced;
using customer_portal_repository_detail::answerOf;
using customer_portal_repository_detail::keyedWrite;

CustomerPortalRepositoryImpl::CustomerPortalRepositoryImpl(
    std::shared_ptr<CustomerPortalRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

// Plain functions, not coroutines: the calls' lambdas capture nothing of a coroutine's frame.

QCoro::Task<Either<Failure, CustomerDashboardStats>>
CustomerPortalRepositoryImpl::getDashboardStats(QString customerId)
{
    return answerOf<CustomerDashboardStats>(
        [remote = m_remote, customerId] { return remote->getDashboardStats(customerId); });
}

QCoro::Task<Either<Failure, QList<CustomerOrder>>>
CustomerPortalRepositoryImpl::getOrders(QString customerId)
{
    return answerOf<QList<CustomerOrder>>(
        [remote = m_remote, customerId] { return remote->getOrders(customerId); });
}

QCoro::Task<Either<Failure, QList<CustomerShop>>>
CustomerPortalRepositoryImpl::getShops(QString customerId, CustomerShopFilter filter)
{
    return answerOf<QList<CustomerShop>>(
        [remote = m_remote, customerId, filter] { return remote->getShops(customerId, filter); });
}

QCoro::Task<Either<Failure, QList<CustomerShopProduct>>>
CustomerPortalRepositoryImpl::getShopProducts(QString shopId)
{
    return answerOf<QList<CustomerShopProduct>>(
        [remote = m_remote, shopId] { return remote->getShopProducts(shopId); });
}

QCoro::Task<Either<Failure, CustomerProfile>>
CustomerPortalRepositoryImpl::getProfile(QString customerId)
{
    return answerOf<CustomerProfile>(
        [remote = m_remote, customerId] { return remote->getProfile(customerId); });
}

QCoro::Task<Either<Failure, CustomerOrder>>
CustomerPortalRepositoryImpl::placeOrder(QString customerId, CustomerCheckoutRequest request)
{
    return keyedWrite(answerOf<CustomerOrder>([remote = m_remote, customerId, request] {
        return announced(remote->placeOrder(customerId, request));
    }));
}
