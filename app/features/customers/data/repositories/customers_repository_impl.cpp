#include "features/customers/data/repositories/customers_repository_impl.h"

#include "core/network/response_failures.h"
#include "core/utils/json_reader.h"
#include "features/customers/data/datasources/customers_remote_data_source.h"
#include "features/customers/data/models/customer_model.h"
#include "features/customers/data/shop_scoped_calls.h"

namespace CustomersRepositoryDetail {

const QString addFailed = QStringLiteral("Failed to add customer");
const QString updateFailed = QStringLiteral("Failed to update customer");
const QString deleteFailed = QStringLiteral("Failed to delete customer");

std::optional<QString> trimmedText(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return text->trimmed();
}

// A state or city kept as its id: the id as a whole number; none for a name.
std::optional<qint64> placeId(const std::optional<QString> &place)
{
    return place ? Json::parseInteger(*place) : std::nullopt;
}

// An optional text of an update: the text, or null so that the service clears the field.
OrderedJson textOrNull(const std::optional<QString> &text)
{
    const std::optional<QString> trimmed = trimmedText(text);
    return trimmed ? OrderedJson(*trimmed) : OrderedJson();
}

// The customer an answer's "data" carries, else the one that was sent.
Customer storedCustomer(const QJsonObject &body, const Customer &sent)
{
    const QJsonValue data = body.value(u"data");
    return data.isObject() ? CustomerModel::fromJson(data.toObject()) : sent;
}

template <typename T> Either<Failure, T> noShop()
{
    return Either<Failure, T>::left(ShopScopedCalls::noShopSelected());
}

} // namespace CustomersRepositoryDetail

CustomersRepositoryImpl::CustomersRepositoryImpl(std::shared_ptr<CustomersRemoteDataSource> remote,
                                                 std::shared_ptr<AuthLocalProvider> session)
    : m_remote(std::move(remote))
    , m_session(std::move(session))
{
}

HttpBody CustomersRepositoryImpl::createBody(const Customer &customer)
{
    using namespace CustomersRepositoryDetail;
    OrderedJson body = OrderedJson::object();
    body.insertIfPresent(QStringLiteral("name"), trimmedText(customer.name));
    body.insert(QStringLiteral("phone"), customer.phone.trimmed());
    body.insertIfPresent(QStringLiteral("email"), trimmedText(customer.email));
    body.insertIfPresent(QStringLiteral("notes"), trimmedText(customer.notes));
    body.insert(QStringLiteral("openingBalance"), customer.totalBalance);
    body.insertIfPresent(QStringLiteral("address"), trimmedText(customer.address));
    body.insertIfPresent(QStringLiteral("pincode"), trimmedText(customer.pincode));
    body.insertIfPresent(QStringLiteral("cityId"), placeId(customer.city));
    body.insertIfPresent(QStringLiteral("stateId"), placeId(customer.state));
    return body;
}

HttpBody CustomersRepositoryImpl::updateBody(const Customer &customer)
{
    using namespace CustomersRepositoryDetail;
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("name"), customer.name);
    body.insertIfPresent(QStringLiteral("phone"), trimmedText(customer.phone));
    body.insert(QStringLiteral("email"), textOrNull(customer.email));
    body.insert(QStringLiteral("notes"), textOrNull(customer.notes));
    body.insert(QStringLiteral("address"), textOrNull(customer.address));
    body.insert(QStringLiteral("pincode"), textOrNull(customer.pincode));
    // A place given by a name that is no id is left as the service has it.
    for (const auto &[key, place] : {std::pair{QStringLiteral("cityId"), customer.city},
                                     std::pair{QStringLiteral("stateId"), customer.state}}) {
        if (!trimmedText(place))
            body.insert(key, OrderedJson());
        else if (const std::optional<qint64> id = placeId(place))
            body.insert(key, *id);
    }
    return body;
}

QCoro::Task<Either<Failure, PaginatedCustomers>>
CustomersRepositoryImpl::getCustomers(std::optional<QString> cursor, CustomerFilters filters,
                                      QString search)
{
    using namespace CustomersRepositoryDetail;
    using Result = Either<Failure, PaginatedCustomers>;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = ShopScopedCalls::activeShop(m_session.get());
    if (!shopId)
        co_return noShop<PaginatedCustomers>();
    const ApiResponse<QJsonObject> response =
        co_await remote->getCustomers({.page = std::move(cursor),
                                       .filter = filters.filterValue(),
                                       .search = std::move(search),
                                       .sortBy = filters.sortValue(),
                                       .shopId = *shopId});
    if (!response.success() || !response.body())
        co_return Result::left(
            ResponseFailures::read(response, QStringLiteral("Failed to load customers")));
    try {
        co_return Result::right(CustomerPageModel::fromJson(*response.body()));
    } catch (const std::exception &error) {
        co_return Result::left(ShopScopedCalls::unreadableAnswer(error));
    }
}

QCoro::Task<Either<Failure, CustomerSummary>> CustomersRepositoryImpl::getCustomerSummary()
{
    using namespace CustomersRepositoryDetail;
    using Result = Either<Failure, CustomerSummary>;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = ShopScopedCalls::activeShop(m_session.get());
    if (!shopId)
        co_return noShop<CustomerSummary>();
    const ApiResponse<QJsonObject> response = co_await remote->getCustomerSummary(*shopId);
    if (!response.success() || !response.body())
        co_return Result::left(
            ResponseFailures::read(response, QStringLiteral("Failed to load customer figures")));
    try {
        const std::optional<QJsonObject> data = Json::strictObject(*response.body(), u"data");
        co_return Result::right(CustomerSummaryModel::fromJson(Json::required(data, u"data")));
    } catch (const std::exception &error) {
        co_return Result::left(ShopScopedCalls::unreadableAnswer(error));
    }
}

QCoro::Task<Either<Failure, Customer>>
CustomersRepositoryImpl::getCustomerDetails(QString customerId)
{
    using namespace CustomersRepositoryDetail;
    using Result = Either<Failure, Customer>;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = ShopScopedCalls::activeShop(m_session.get());
    if (!shopId)
        co_return noShop<Customer>();
    const ApiResponse<QJsonObject> response =
        co_await remote->getCustomerDetails(std::move(customerId), *shopId);
    if (!response.success() || !response.body())
        co_return Result::left(
            ResponseFailures::read(response, QStringLiteral("Customer not found")));
    try {
        const std::optional<QJsonObject> data = Json::strictObject(*response.body(), u"data");
        co_return Result::right(CustomerModel::fromJson(Json::required(data, u"data")));
    } catch (const std::exception &error) {
        co_return Result::left(ShopScopedCalls::unreadableAnswer(error));
    }
}

QCoro::Task<Either<Failure, Customer>> CustomersRepositoryImpl::addCustomer(Customer customer,
                                                                            QString idempotencyKey)
{
    using namespace CustomersRepositoryDetail;
    using Result = Either<Failure, Customer>;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = ShopScopedCalls::activeShop(m_session.get());
    if (!shopId)
        co_return noShop<Customer>();
    const ApiResponse<QJsonObject> response =
        co_await remote->addCustomer(createBody(customer), std::move(idempotencyKey), *shopId);
    if (!response.success())
        co_return Result::left(ResponseFailures::write(response, addFailed));
    const QJsonObject body = response.body().value_or(QJsonObject());
    if (body.value(u"success") != QJsonValue(true)) {
        co_return Result::left(
            ResponseFailures::refusedInBody(body, addFailed).value_or(Failure::server(addFailed)));
    }
    try {
        co_return Result::right(storedCustomer(body, customer));
    } catch (const std::exception &error) {
        co_return Result::left(ShopScopedCalls::unreadableAnswer(error));
    }
}

QCoro::Task<Either<Failure, Customer>> CustomersRepositoryImpl::updateCustomer(Customer customer)
{
    using namespace CustomersRepositoryDetail;
    using Result = Either<Failure, Customer>;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = ShopScopedCalls::activeShop(m_session.get());
    if (!shopId)
        co_return noShop<Customer>();
    const ApiResponse<QJsonObject> response =
        co_await remote->updateCustomer(customer.id, updateBody(customer), *shopId);
    if (!response.success())
        co_return Result::left(ResponseFailures::write(response, updateFailed));
    const QJsonObject body = response.body().value_or(QJsonObject());
    if (std::optional<Failure> refused = ResponseFailures::refusedInBody(body, updateFailed))
        co_return Result::left(*refused);
    try {
        co_return Result::right(storedCustomer(body, customer));
    } catch (const std::exception &error) {
        co_return Result::left(ShopScopedCalls::unreadableAnswer(error));
    }
}

QCoro::Task<Either<Failure, bool>> CustomersRepositoryImpl::deleteCustomer(QString customerId)
{
    using namespace CustomersRepositoryDetail;
    using Result = Either<Failure, bool>;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = ShopScopedCalls::activeShop(m_session.get());
    if (!shopId)
        co_return noShop<bool>();
    const ApiResponse<QJsonValue> response =
        co_await remote->deleteCustomer(std::move(customerId), *shopId);
    if (!response.success())
        co_return Result::left(ResponseFailures::write(response, deleteFailed));
    if (std::optional<Failure> refused =
            ResponseFailures::refusedInBody(response.body().value_or(QJsonValue()), deleteFailed))
        co_return Result::left(*refused);
    co_return Result::right(true);
}
