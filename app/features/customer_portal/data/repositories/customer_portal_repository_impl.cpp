#include "features/customer_portal/data/repositories/customer_portal_repository_impl.h"

#include "core/network/response_failures.h"
#include "core/sync/product_catalogue_changes.h"
#include "core/utils/json_reader.h"
#include "features/customer_portal/data/datasources/customer_portal_remote_data_source.h"
#include "features/customer_portal/data/models/customer_portal_json.h"

using namespace Qt::StringLiterals;

namespace customer_portal_repository_detail {

// A failed call: the service's refusal (a 4xx other than 401) with its reason as a validation
// failure, without one the operation's text `failed`; a call never sent, no answer or a fault of
// the service in the error model's text.
Failure failureOf(const HttpError &error, const QString &failed)
{
    if (std::optional<Failure> notSent = ResponseFailures::unsent(error))
        return *notSent;
    const int status = error.statusCode().value_or(0);
    if (status >= 400 && status < 500 && status != 401) {
        const QString reason = Json::text(error.responseData().toObject().value(u"message"));
        return reason.isEmpty() ? Failure::server(failed) : Failure::validation(reason);
    }
    return ResponseFailures::noVerdict(error, status, !error.responseData().isUndefined())
        .value_or(Failure::server(failed));
}

// A read's "data" as `read` gives it; the operation's text `failed` for an answer other than
// 200 with an object, or a "data" that does not read.
template <typename T, typename Reader>
Either<Failure, T> readData(const ApiResponse<QJsonObject> &response, const QString &failed,
                            Reader read)
{
    if (const std::optional<HttpError> &error = response.error())
        return Either<Failure, T>::left(failureOf(*error, failed));
    if (response.statusCode() != 200 || !response.body())
        return Either<Failure, T>::left(Failure::server(failed));
    try {
        return Either<Failure, T>::right(read(response.body()->value(u"data")));
    } catch (const JsonTypeError &) {
        return Either<Failure, T>::left(Failure::server(failed));
    }
}

// The order a checkout's answer carries. Only the service's own refusal says nothing was
// booked; any other failure, an unreadable answer included, may hide a booked order. The
// refusal of a key sent before with other details is the earlier attempt that went through.
Either<Failure, CustomerOrder> placedOrder(const ApiResponse<QJsonObject> &response)
{
    using Answer = Either<Failure, CustomerOrder>;
    const QString failed = u"Failed to place order"_s;
    const std::optional<HttpError> &error = response.error();
    if (error && ResponseFailures::refusesKeySentBefore(*error))
        return Answer::left(ResponseFailures::earlierAttemptDone());
    if (error && ResponseFailures::refusesKeyedWrite(*error))
        return Answer::left(failureOf(*error, failed));
    if (error) {
        const Failure unanswered = ResponseFailures::noVerdict(error, response.statusCode(), true)
                                       .value_or(Failure::server(failed));
        return Answer::left(ResponseFailures::keyedWrite(error, unanswered));
    }
    try {
        const QJsonValue data = response.body().value_or(QJsonObject()).value(u"data");
        return Answer::right(CustomerPortalJson::orderOf(CustomerPortalJson::objectData(data)));
    } catch (const JsonTypeError &) {
        return Answer::left(ResponseFailures::keyedWrite(error, Failure::server(failed)));
    }
}

} // namespace customer_portal_repository_detail

using customer_portal_repository_detail::readData;

CustomerPortalRepositoryImpl::CustomerPortalRepositoryImpl(
    std::shared_ptr<CustomerPortalRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<Either<Failure, CustomerDashboardStats>>
CustomerPortalRepositoryImpl::getDashboardStats(QString customerId)
{
    const auto remote = m_remote;
    const ApiResponse<QJsonObject> response = co_await remote->getDashboardStats(customerId);
    co_return readData<CustomerDashboardStats>(
        response, u"Failed to load dashboard stats"_s, [](const QJsonValue &data) {
            return CustomerPortalJson::statsOf(CustomerPortalJson::objectData(data));
        });
}

QCoro::Task<Either<Failure, QList<CustomerOrder>>>
CustomerPortalRepositoryImpl::getOrders(QString customerId)
{
    const auto remote = m_remote;
    const ApiResponse<QJsonObject> response = co_await remote->getOrders(customerId);
    co_return readData<QList<CustomerOrder>>(
        response, u"Failed to load orders"_s, [](const QJsonValue &data) {
            return CustomerPortalJson::listOf(data, CustomerPortalJson::orderOf);
        });
}

QCoro::Task<Either<Failure, QList<CustomerShop>>>
CustomerPortalRepositoryImpl::getShops(QString customerId, CustomerShopFilter filter)
{
    const auto remote = m_remote;
    const ApiResponse<QJsonObject> response = co_await remote->getShops(customerId, filter);
    co_return readData<QList<CustomerShop>>(
        response, u"Failed to load shops"_s, [](const QJsonValue &data) {
            return CustomerPortalJson::listOf(data, CustomerPortalJson::shopOf);
        });
}

QCoro::Task<Either<Failure, QList<CustomerShopProduct>>>
CustomerPortalRepositoryImpl::getShopProducts(QString shopId)
{
    const auto remote = m_remote;
    const ApiResponse<QJsonObject> response = co_await remote->getShopProducts(shopId);
    co_return readData<QList<CustomerShopProduct>>(
        response, u"Failed to load shop products"_s, [](const QJsonValue &data) {
            return CustomerPortalJson::listOf(data, CustomerPortalJson::productOf);
        });
}

QCoro::Task<Either<Failure, CustomerProfile>>
CustomerPortalRepositoryImpl::getProfile(QString customerId)
{
    const auto remote = m_remote;
    const ApiResponse<QJsonObject> response = co_await remote->getProfile(customerId);
    co_return readData<CustomerProfile>(
        response, u"Failed to load profile"_s, [](const QJsonValue &data) {
            return CustomerPortalJson::profileOf(CustomerPortalJson::objectData(data));
        });
}

QCoro::Task<Either<Failure, CustomerOrder>>
CustomerPortalRepositoryImpl::placeOrder(QString customerId, CustomerCheckoutRequest request)
{
    const auto remote = m_remote;
    auto call = remote->placeOrder(CustomerPortalJson::checkoutBody(customerId, request),
                                   request.idempotencyKey);
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    Either<Failure, CustomerOrder> placed =
        customer_portal_repository_detail::placedOrder(response);
    // The shop's stock went down: the catalogue's screens follow.
    if (placed.isRight())
        ProductCatalogueChanges::instance().announce();
    co_return placed;
}
