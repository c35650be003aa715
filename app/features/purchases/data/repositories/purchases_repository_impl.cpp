/*
 * Carries out purchasing's reads and writes for the active shop and returns each result as either
 * a Failure or a value. Each operation reads the shop from the session, starts the data source's
 * call, awaits it and has the answer checked and converted by the shared ShopScopedCalls helpers.
 * Without a shop it ends before any request. Writes also announce what changed, so that other
 * screens can read it again; creating and receiving an order announce even after a failure that
 * may have taken effect. The body builders at the top fix which fields are sent and in which JSON
 * kind.
 */
#include "features/purchases/data/repositories/purchases_repository_impl.h"

#include "core/network/shop_scoped_calls.h"
#include "core/sync/product_catalogue_changes.h"
#include "core/utils/json_reader.h"
#include "features/purchases/data/datasources/purchases_remote_data_source.h"
#include "features/purchases/data/models/purchase_order_model.h"
#include "features/purchases/data/models/supplier_model.h"
#include "features/purchases/domain/purchasing_changes.h"

#include <cmath>

namespace PurchasesRepositoryDetail {

// Failure messages handed to the answer helpers by the writes below. Some are plain texts and
// "po_cancel_failed" is a text key, so whoever shows them must handle both.
const QString addSupplierFailed = QStringLiteral("Failed to add supplier");
const QString updateSupplierFailed = QStringLiteral("Failed to update supplier");
const QString deleteSupplierFailed = QStringLiteral("Failed to delete supplier");
const QString addOrderFailed = QStringLiteral("Failed to create purchase order");
const QString receiveFailed = QStringLiteral("Failed to receive items.");
const QString cancelFailed = QStringLiteral("po_cancel_failed");

// True for an unset, empty or whitespace-only text.
bool isBlank(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty();
}

// A place kept as its id: the id as a whole number, else the text as it is.
OrderedJson placeValue(const QString &place)
{
    // "12" is sent as the number 12, while a name such as "Kerala" stays a text.
    if (const std::optional<qint64> id = Json::parseInteger(place))
        return OrderedJson(*id);
    return OrderedJson(place);
}

// Shared by the create and update bodies so that both send places alike. Only an unset city or
// state is left out; one that is set, even to an empty text, is sent.
void insertPlaces(OrderedJson &body, const Supplier &supplier)
{
    body.insertIfPresent(QStringLiteral("pincode"), supplier.pincode);
    if (supplier.city)
        body.insert(QStringLiteral("cityId"), placeValue(*supplier.city));
    if (supplier.state)
        body.insert(QStringLiteral("stateId"), placeValue(*supplier.state));
}

// A figure as a whole number when it is one, else as its decimals.
OrderedJson figure(double value)
{
    // 3.0 becomes 3 and 2.5 stays 2.5. Below 1e15 a double holds whole numbers exactly and the
    // cast to qint64 cannot overflow. Infinity fails the size test and NaN the equality test, so
    // neither reaches the cast.
    if (std::trunc(value) == value && std::abs(value) < 1e15)
        return OrderedJson(qint64(value));
    return OrderedJson(value);
}

// No cursor gives no page, so the request leaves "page" out. "3" gives 3, and a cursor that is not
// a number gives page 1.
std::optional<qint64> pageOf(const std::optional<QString> &cursor)
{
    if (!cursor)
        return std::nullopt;
    return Json::parseInteger(*cursor).value_or(1);
}

} // namespace PurchasesRepositoryDetail

PurchasesRepositoryImpl::PurchasesRepositoryImpl(std::shared_ptr<PurchasesRemoteDataSource> remote,
                                                 std::shared_ptr<AuthLocalProvider> session)
    : m_remote(std::move(remote))
    , m_session(std::move(session))
{
}

// A new supplier's body leaves out optional fields that hold nothing, while name and address are
// always sent. The trimming is only for the test: a phone with spaces around it is sent as it was
// given.
HttpBody PurchasesRepositoryImpl::supplierCreateBody(const Supplier &supplier)
{
    using namespace PurchasesRepositoryDetail;
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("name"), supplier.name);
    if (!supplier.phone.trimmed().isEmpty())
        body.insert(QStringLiteral("phone"), supplier.phone);
    // Tested for emptiness only, unlike the blank test used for the phone, GSTIN and company.
    if (supplier.email && !supplier.email->isEmpty())
        body.insert(QStringLiteral("email"), *supplier.email);
    if (!isBlank(supplier.gstin))
        body.insert(QStringLiteral("gstin"), *supplier.gstin);
    if (!supplier.company.trimmed().isEmpty())
        body.insert(QStringLiteral("company"), supplier.company);
    if (supplier.notes && !supplier.notes->isEmpty())
        body.insert(QStringLiteral("notes"), *supplier.notes);
    body.insert(QStringLiteral("address"), supplier.address);
    insertPlaces(body, supplier);
    return body;
}

// Unlike the create body, this sends phone and company even when empty, so that a field the user
// cleared reaches the service as an empty text. Unset email, GSTIN and notes are left out, but set
// and empty ones are sent. Sharing the create body's conditions would lose such clearings.
HttpBody PurchasesRepositoryImpl::supplierUpdateBody(const Supplier &supplier)
{
    using namespace PurchasesRepositoryDetail;
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("name"), supplier.name);
    body.insert(QStringLiteral("phone"), supplier.phone);
    body.insertIfPresent(QStringLiteral("email"), supplier.email);
    body.insertIfPresent(QStringLiteral("gstin"), supplier.gstin);
    body.insert(QStringLiteral("company"), supplier.company);
    body.insertIfPresent(QStringLiteral("notes"), supplier.notes);
    body.insert(QStringLiteral("address"), supplier.address);
    insertPlaces(body, supplier);
    return body;
}

HttpBody PurchasesRepositoryImpl::orderBody(const AddPurchaseOrderParams &params)
{
    using namespace PurchasesRepositoryDetail;
    // Lines keep the order of the parameters; no lines gives an empty array, not a missing key.
    OrderedJson items = OrderedJson::array();
    for (const AddPurchaseOrderItemParams &item : params.items) {
        OrderedJson line = OrderedJson::object();
        line.insert(QStringLiteral("productId"), item.productId);
        // Quantity and cost go through figure(), so 3.0 is written as 3 and a fraction keeps its
        // decimals.
        line.insert(QStringLiteral("quantity"), figure(item.quantity));
        line.insert(QStringLiteral("unitCost"), figure(item.unitCost));
        items.append(std::move(line));
    }
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("supplierId"), params.supplierId);
    // The quoted Z is fixed text in the format, so the time must be turned into UTC first. 10:30
    // at +05:30 is sent as 05:00:00.000Z; without toUTC() it would claim to be 10:30 UTC.
    body.insert(QStringLiteral("expectedAt"),
                params.expectedAt.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'")));
    body.insert(QStringLiteral("notes"), params.notes);
    // The id comes from the caller and is not made here, so sending the same parameters again
    // repeats the same id.
    body.insert(QStringLiteral("syncId"), params.syncId);
    body.insert(QStringLiteral("items"), std::move(items));
    return body;
}

HttpBody PurchasesRepositoryImpl::receiveBody(const QList<ReceivedLine> &lines)
{
    OrderedJson items = OrderedJson::array();
    for (const ReceivedLine &line : lines) {
        OrderedJson entry = OrderedJson::object();
        // A line id such as "41" goes out as the number 41; one that is not a whole number goes
        // out unchanged as text.
        const std::optional<qint64> numericId = Json::parseInteger(line.purchaseOrderItemId);
        entry.insert(QStringLiteral("purchaseOrderItemId"),
                     numericId ? OrderedJson(*numericId) : OrderedJson(line.purchaseOrderItemId));
        entry.insert(QStringLiteral("receivedQty"), line.receivedQty);
        items.append(std::move(entry));
    }
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("items"), std::move(items));
    return body;
}

QCoro::Task<Either<Failure, PaginatedSuppliers>>
PurchasesRepositoryImpl::getSuppliers(QString search, int limit, std::optional<QString> cursor)
{
    using namespace ShopScopedCalls;
    // This copy lives in the coroutine's frame and keeps the data source alive if the repository
    // is destroyed during the wait. Nothing after the await touches a member; the other operations
    // follow the same rule.
    const auto remote = m_remote;
    // Read once, before the request. If the user switches shop during the wait, the answer is
    // still the one for the shop asked about.
    const std::optional<qint64> shopId = activeShop(m_session.get());
    if (!shopId)
        co_return noShop<PaginatedSuppliers>();
    // QCoro tasks start at once, so the request is already under way here; the await below only
    // collects its answer.
    auto call = remote->getSuppliers(std::move(search), PurchasesRepositoryDetail::pageOf(cursor),
                                     limit, *shopId);
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    // The page reader is handed over as a function, so it is the helper that decides whether the
    // answer gets converted at all.
    co_return readAnswer<PaginatedSuppliers>(response, QStringLiteral("Failed to load suppliers"),
                                             SupplierPageModel::fromJson);
}

QCoro::Task<Either<Failure, Supplier>>
PurchasesRepositoryImpl::getSupplierDetails(QString supplierId)
{
    using namespace ShopScopedCalls;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = activeShop(m_session.get());
    if (!shopId)
        co_return noShop<Supplier>();
    auto call = remote->getSupplierDetails(std::move(supplierId), *shopId);
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    // The supplier sits under "data". Demanding that member makes an answer without it an error,
    // where a lenient read would give a supplier with empty fields.
    co_return readAnswer<Supplier>(
        response, QStringLiteral("supplier_not_found"), [](const QJsonObject &body) {
            const auto data = Json::strictObject(body, u"data");
            return SupplierModel::fromJson(Json::required(data, u"data"));
        });
}

QCoro::Task<Either<Failure, bool>> PurchasesRepositoryImpl::addSupplier(Supplier supplier)
{
    using namespace ShopScopedCalls;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = activeShop(m_session.get());
    if (!shopId)
        co_return noShop<bool>();
    // The body is built before the first suspension, from this coroutine's own copy of the
    // supplier.
    auto call = remote->addSupplier(supplierCreateBody(supplier), *shopId);
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    // The caller learns only that the write succeeded: the converter ignores the body and gives
    // true, so the new supplier must be fetched to be seen.
    auto written =
        writeAnswer<bool>(response, PurchasesRepositoryDetail::addSupplierFailed,
                          WriteVerdict::saysSuccess, [](const QJsonObject &) { return true; });
    // Announced only after an accepted write; a refused one leaves the lists as they are.
    if (written.isRight())
        PurchasingChanges::instance().announceSuppliers();
    co_return written;
}

QCoro::Task<Either<Failure, bool>> PurchasesRepositoryImpl::updateSupplier(Supplier supplier)
{
    using namespace ShopScopedCalls;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = activeShop(m_session.get());
    if (!shopId)
        co_return noShop<bool>();
    // The id is copied and not moved, because the same call also reads the supplier to build the
    // body and the order in which arguments are evaluated is not fixed.
    auto call = remote->updateSupplier(supplier.id, supplierUpdateBody(supplier), *shopId);
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    auto written =
        writeAnswer<bool>(response, PurchasesRepositoryDetail::updateSupplierFailed,
                          WriteVerdict::saysSuccess, [](const QJsonObject &) { return true; });
    if (written.isRight())
        PurchasingChanges::instance().announceSuppliers();
    co_return written;
}

QCoro::Task<Either<Failure, QString>> PurchasesRepositoryImpl::deleteSupplier(QString supplierId)
{
    using namespace ShopScopedCalls;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = activeShop(m_session.get());
    if (!shopId)
        co_return noShop<QString>();
    auto call = remote->deleteSupplier(std::move(supplierId), *shopId);
    const ApiResponse<QJsonValue> response = co_await std::move(call);
    // Judged by notRefused where the other writes use saysSuccess, since this answer may be any
    // JSON value. toObject() turns a value that is not an object into an empty one, so the message
    // then falls back to the fixed text.
    auto written =
        writeAnswer<QString>(response, PurchasesRepositoryDetail::deleteSupplierFailed,
                             WriteVerdict::notRefused, [](const QJsonValue &body) {
                                 return Json::optionalText(body.toObject().value(u"message"))
                                     .value_or(QStringLiteral("Supplier deleted successfully"));
                             });
    if (written.isRight())
        PurchasingChanges::instance().announceSuppliers();
    co_return written;
}

QCoro::Task<Either<Failure, PaginatedPurchaseOrders>>
PurchasesRepositoryImpl::getPurchaseOrders(std::optional<QString> cursor,
                                           PurchaseOrderStatus status)
{
    using namespace ShopScopedCalls;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = activeShop(m_session.get());
    if (!shopId)
        co_return noShop<PaginatedPurchaseOrders>();
    // A status whose word is empty asks for orders of every status, since the data source then
    // leaves the filter out. The page size is the data source's own.
    auto call = remote->getPurchaseOrders(purchaseOrderStatusWord(status),
                                          PurchasesRepositoryDetail::pageOf(cursor), *shopId);
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    co_return readAnswer<PaginatedPurchaseOrders>(response,
                                                  QStringLiteral("Failed to load purchase orders"),
                                                  PurchaseOrderPageModel::fromJson);
}

QCoro::Task<Either<Failure, PurchaseSummary>> PurchasesRepositoryImpl::getPurchaseSummary()
{
    using namespace ShopScopedCalls;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = activeShop(m_session.get());
    if (!shopId)
        co_return noShop<PurchaseSummary>();
    // The figures cover the shop as a whole: no status or page is passed.
    const ApiResponse<QJsonObject> response = co_await remote->getPurchaseSummary(*shopId);
    // Unwraps "data" as the details reads do. A missing "data" is an error, but a count missing
    // inside it is 0.
    co_return readAnswer<PurchaseSummary>(
        response, QStringLiteral("Failed to load purchase figures"), [](const QJsonObject &body) {
            const auto data = Json::strictObject(body, u"data");
            return PurchaseSummaryModel::fromJson(Json::required(data, u"data"));
        });
}

QCoro::Task<Either<Failure, PurchaseOrder>>
PurchasesRepositoryImpl::getPurchaseOrderDetails(QString orderId)
{
    using namespace ShopScopedCalls;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = activeShop(m_session.get());
    if (!shopId)
        co_return noShop<PurchaseOrder>();
    auto call = remote->getPurchaseOrderDetails(std::move(orderId), *shopId);
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    // The order is converted with its lines and timeline, so one malformed event makes the whole
    // read fail instead of showing an incomplete order.
    co_return readAnswer<PurchaseOrder>(
        response, QStringLiteral("po_not_found"), [](const QJsonObject &body) {
            const auto data = Json::strictObject(body, u"data");
            return PurchaseOrderModel::fromJson(Json::required(data, u"data"));
        });
}

QCoro::Task<Either<Failure, bool>>
PurchasesRepositoryImpl::addPurchaseOrder(AddPurchaseOrderParams params)
{
    using namespace ShopScopedCalls;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = activeShop(m_session.get());
    if (!shopId)
        co_return noShop<bool>();
    // The parameters hold the sync id, so a caller repeating an order after an unclear outcome
    // must pass the same parameters and not new ones.
    auto call = remote->addPurchaseOrder(orderBody(params), *shopId);
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    // Unlike the supplier writes, this uses the keyed helper, whose failures can say that the
    // write may have gone through.
    auto written =
        keyedWriteAnswer<bool>(response, PurchasesRepositoryDetail::addOrderFailed,
                               WriteVerdict::saysSuccess, [](const QJsonObject &) { return true; });
    // A failure marked mayBeDone can mean that the order exists although no clear answer came, so
    // the lists are read again then too. leftValue() is reached only when there is no right value;
    // the order of the two tests matters.
    if (written.isRight() || written.leftValue().mayBeDone)
        PurchasingChanges::instance().announceOrders();
    co_return written;
}

QCoro::Task<Either<Failure, bool>>
PurchasesRepositoryImpl::receivePurchaseOrderItems(QString orderId, QList<ReceivedLine> lines,
                                                   QString receiptKey)
{
    using namespace ShopScopedCalls;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = activeShop(m_session.get());
    if (!shopId)
        co_return noShop<bool>();
    // The receipt key must be the same when the same receipt is tried again. The body only reads
    // the lines, and the moved id and key are separate objects, so the argument order does no
    // harm.
    auto call = remote->receivePurchaseOrder(std::move(orderId), receiveBody(lines),
                                             std::move(receiptKey), *shopId);
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    auto written =
        keyedWriteAnswer<bool>(response, PurchasesRepositoryDetail::receiveFailed,
                               WriteVerdict::saysSuccess, [](const QJsonObject &) { return true; });
    // The same test as for a new order: a clear refusal announces nothing, an unclear outcome
    // does.
    if (written.isRight() || written.leftValue().mayBeDone) {
        PurchasingChanges::instance().announceOrders();
        // The received units are (or may be) on the shelf: every screen showing their stock
        // reads it again.
        ProductCatalogueChanges::instance().announce();
    }
    co_return written;
}

QCoro::Task<Either<Failure, bool>> PurchasesRepositoryImpl::cancelPurchaseOrder(QString orderId)
{
    using namespace ShopScopedCalls;
    const auto remote = m_remote;
    const std::optional<qint64> shopId = activeShop(m_session.get());
    if (!shopId)
        co_return noShop<bool>();
    auto call = remote->cancelPurchaseOrder(std::move(orderId), *shopId);
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    // Cancelling sends no key and uses the plain helper, so only an accepted cancellation is
    // announced. It tells the order screens alone; the product catalogue is not asked to read
    // stock again.
    auto written =
        writeAnswer<bool>(response, PurchasesRepositoryDetail::cancelFailed,
                          WriteVerdict::saysSuccess, [](const QJsonObject &) { return true; });
    if (written.isRight())
        PurchasingChanges::instance().announceOrders();
    co_return written;
}
