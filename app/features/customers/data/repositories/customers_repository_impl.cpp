/*
 * Carries out the customer operations over the remote data source and gives each result as an
 * Either. Every operation follows the same path: take the active shop from the session, stop with
 * a no-shop failure if there is none, await the response, then let ShopScopedCalls turn it into a
 * value or a failure. Successful writes, and a create that may have gone through, are announced on
 * CustomerBookChanges before the result is returned. No member of the repository is used after an
 * await, and new code should keep to that.
 */
#include "features/customers/data/repositories/customers_repository_impl.h"

#include "core/network/shop_scoped_calls.h"
#include "core/utils/json_reader.h"
#include "features/customers/data/datasources/customers_remote_data_source.h"
#include "features/customers/data/models/customer_model.h"
#include "features/customers/domain/customer_book_changes.h"

namespace CustomersRepositoryDetail {

const QString addFailed = QStringLiteral("Failed to add customer");
const QString updateFailed = QStringLiteral("Failed to update customer");
const QString deleteFailed = QStringLiteral("Failed to delete customer");

std::optional<QString> trimmedText(const std::optional<QString> &text)
{
    // Blank and absent become the same none: " 411001 " gives "411001" and "   " gives none. A
    // plain QString, such as the name, converts to the optional at the call.
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return text->trimmed();
}

// A state or city kept as its id: the id as a whole number; none for a name.
std::optional<qint64> placeId(const std::optional<QString> &place)
{
    // "27" gives 27. A name gives none, and the caller decides what that means: a create and an
    // update both leave the member out.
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
    // A write may be answered without the stored row. Falling back to the sent customer still
    // gives the caller a value, but fields that the service fills in, such as a new id, then stay
    // as they were sent.
    return data.isObject() ? CustomerModel::fromJson(data.toObject()) : sent;
}

// The customer a refusal names as already having the phone (its "existing"), none when the
// refusal names nobody or cannot be read.
std::optional<Customer> phoneOwner(const std::optional<HttpError> &error)
{
    // A failure without an HTTP response has no body that could name an owner.
    if (!error || !error->response)
        return std::nullopt;
    // toObject gives an empty object for a body of any other kind, so the lookup then finds
    // nothing and the check below returns none.
    const QJsonValue existing = error->responseData().toObject().value(u"existing");
    if (!existing.isObject())
        return std::nullopt;
    // The owner is only an addition to a failure that is already decided, so a malformed
    // "existing" must not replace that failure with an exception.
    try {
        Customer owner = CustomerModel::fromJson(existing.toObject());
        // An owner without an id could not be fetched or edited, since customerPath has no path
        // for an empty id.
        if (owner.id.isEmpty())
            return std::nullopt;
        return owner;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace CustomersRepositoryDetail

CustomersRepositoryImpl::CustomersRepositoryImpl(std::shared_ptr<CustomersRemoteDataSource> remote,
                                                 std::shared_ptr<AuthLocalProvider> session)
    : m_remote(std::move(remote))
    , m_session(std::move(session))
{
}

// Builds the body of a create, where a blank optional text is left out because there is no stored
// value to clear. The phone is sent even when blank, and the opening balance is sent with its
// sign, 0 included.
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
    // A city of "12" sends a cityId of 12. A city given by name sends nothing at all, as the name
    // has no member of its own here.
    body.insertIfPresent(QStringLiteral("cityId"), placeId(customer.city));
    body.insertIfPresent(QStringLiteral("stateId"), placeId(customer.state));
    return body;
}

// Builds the body of an update, where null and absence differ: null clears a field, and a member
// left out stays as stored. E-mail, notes, address and pincode are therefore present in each
// update. A blank phone is left out, so an update cannot clear the phone, and the opening balance
// is not sent.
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
        // Blank must be tested before the id. A blank place has no id either, so without this
        // branch clearing a city would look like a city given by name and leave the old one in
        // place.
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
    using namespace ShopScopedCalls;
    // This local shared pointer keeps the data source alive through the await, even if the
    // repository is destroyed meanwhile. The other operations do the same.
    const auto remote = m_remote;
    // The shop is read once, before the await, so switching shops while the request runs does not
    // change which shop was asked for.
    const std::optional<qint64> shopId = activeShop(m_session.get());
    if (!shopId)
        co_return noShop<PaginatedCustomers>();
    auto call = remote->getCustomers({.page = std::move(cursor),
                                      .filter = filters.filterValue(),
                                      .search = std::move(search),
                                      .sortBy = filters.sortValue(),
                                      .shopId = *shopId});
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    // The page model takes the whole body because "data" and "meta" sit side by side at its top
    // level.
    co_return readAnswer<PaginatedCustomers>(response, QStringLiteral("Failed to load customers"),
                                             CustomerPageModel::fromJson);
}

QCoro::Task<Either<Failure, CustomerSummary>> CustomersRepositoryImpl::getCustomerSummary()
{
    using namespace ShopScopedCalls;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = activeShop(m_session.get());
    if (!shopId)
        co_return noShop<CustomerSummary>();
    const ApiResponse<QJsonObject> response = co_await remote->getCustomerSummary(*shopId);
    co_return readAnswer<CustomerSummary>(
        response, QStringLiteral("Failed to load customer figures"), [](const QJsonObject &body) {
            // An absent "data" goes to Json::required instead of being read as an empty object,
            // which CustomerSummaryModel would turn into a believable summary of zeros.
            const std::optional<QJsonObject> data = Json::strictObject(body, u"data");
            return CustomerSummaryModel::fromJson(Json::required(data, u"data"));
        });
}

QCoro::Task<Either<Failure, Customer>>
CustomersRepositoryImpl::getCustomerDetails(QString customerId)
{
    using namespace ShopScopedCalls;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = activeShop(m_session.get());
    if (!shopId)
        co_return noShop<Customer>();
    const ApiResponse<QJsonObject> response =
        co_await remote->getCustomerDetails(std::move(customerId), *shopId);
    co_return readAnswer<Customer>(
        response, QStringLiteral("Customer not found"), [](const QJsonObject &body) {
            // Unlike a write, a read has no sent customer to fall back on, so "data" is required.
            const std::optional<QJsonObject> data = Json::strictObject(body, u"data");
            return CustomerModel::fromJson(Json::required(data, u"data"));
        });
}

QCoro::Task<Either<AddCustomerFailure, Customer>>
CustomersRepositoryImpl::addCustomer(Customer customer, QString idempotencyKey)
{
    using namespace ShopScopedCalls;
    using Answer = Either<AddCustomerFailure, Customer>;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = activeShop(m_session.get());
    if (!shopId)
        co_return Answer::left({noShop<Customer>().leftValue()});
    // The body is built from customer without moving it, because the same object is needed after
    // the await as the fallback for an answer without a row. The key is passed on as given, so a
    // caller that repeats a create must send the same key again.
    auto call = remote->addCustomer(createBody(customer), std::move(idempotencyKey), *shopId);
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    // The failure of a keyed write carries mayBeDone: the request can fail here although the
    // customer was created, which is why the announcement below does not depend on success alone.
    const auto added = keyedWriteAnswer<Customer>(
        response, CustomersRepositoryDetail::addFailed, WriteVerdict::saysSuccess,
        [&](const QJsonObject &body) {
            return CustomersRepositoryDetail::storedCustomer(body, customer);
        });
    // A customer added, or that may have been, is in the book of every screen that shows it.
    if (added.isRight() || added.leftValue().mayBeDone)
        CustomerBookChanges::instance().announce();
    // The failure goes out together with the customer who already has the phone, if the refusal
    // names one, so the caller can offer that customer without a second request.
    if (added.isLeft())
        co_return Answer::left(
            {added.leftValue(), CustomersRepositoryDetail::phoneOwner(response.error())});
    co_return Answer::right(added.rightValue());
}

QCoro::Task<Either<Failure, Customer>> CustomersRepositoryImpl::updateCustomer(Customer customer)
{
    using namespace ShopScopedCalls;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = activeShop(m_session.get());
    if (!shopId)
        co_return noShop<Customer>();
    // The id travels in the path only; updateBody does not include it.
    auto call = remote->updateCustomer(customer.id, updateBody(customer), *shopId);
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    auto updated =
        writeAnswer<Customer>(response, CustomersRepositoryDetail::updateFailed,
                              WriteVerdict::notRefused, [&](const QJsonObject &body) {
                                  return CustomersRepositoryDetail::storedCustomer(body, customer);
                              });
    // Only a success is announced, so after a failed update the listeners are not told to reload.
    // Deleting follows the same rule.
    if (updated.isRight())
        CustomerBookChanges::instance().announce();
    co_return updated;
}

QCoro::Task<Either<Failure, bool>> CustomersRepositoryImpl::deleteCustomer(QString customerId)
{
    using namespace ShopScopedCalls;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = activeShop(m_session.get());
    if (!shopId)
        co_return noShop<bool>();
    const ApiResponse<QJsonValue> response =
        co_await remote->deleteCustomer(std::move(customerId), *shopId);
    // The content of the answer is ignored: the reader turns whatever JSON came back into true. A
    // deletion that did not succeed is a failure, never a false value.
    auto deleted =
        writeAnswer<bool>(response, CustomersRepositoryDetail::deleteFailed,
                          WriteVerdict::notRefused, [](const QJsonValue &) { return true; });
    if (deleted.isRight())
        CustomerBookChanges::instance().announce();
    co_return deleted;
}
