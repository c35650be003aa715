/*
 * Reads suppliers and pages of them from JSON whose figures and address may come in more than one
 * shape. Figures are looked up through ordered lists of places, where the first that holds a value
 * wins. The address is then examined once to decide whether the place fields come from inside it
 * or from the row itself.
 */
#include "features/purchases/data/models/supplier_model.h"

#include "core/network/page_meta.h"
#include "core/utils/json_reader.h"

namespace SupplierModelDetail {

// Tries the sources in the order given. With no "poCount", 7 under "stats" and 5 in the row, the
// total is 7. A 0 counts as found, so a "poCount" of 0 beats that 7.
std::optional<qint64>
firstInteger(std::initializer_list<std::pair<const QJsonObject *, QStringView>> sources)
{
    for (const auto &[object, key] : sources) {
        // The "stats" entry is a null pointer when the row has no such object; it is skipped.
        if (object) {
            if (const std::optional<qint64> value = Json::strictInteger(*object, key))
                return value;
        }
    }
    return std::nullopt;
}

// The same search for amounts, which may have decimals.
std::optional<double>
firstNumber(std::initializer_list<std::pair<const QJsonObject *, QStringView>> sources)
{
    for (const auto &[object, key] : sources) {
        if (object) {
            if (const std::optional<double> value = Json::strictNumber(*object, key))
                return value;
        }
    }
    return std::nullopt;
}

// Takes the first of the keys that is present; the order of the keys is their priority.
std::optional<QString> anyText(const QJsonObject &object, std::initializer_list<QStringView> keys)
{
    return Json::optionalText(Json::firstPresent(object, keys));
}

} // namespace SupplierModelDetail

Supplier SupplierModel::fromJson(const QJsonObject &row)
{
    using namespace SupplierModelDetail;
    const std::optional<QJsonObject> stats = Json::strictObject(row, u"stats");
    // Points into the local above, which must outlive the lookups below.
    const QJsonObject *statsObject = stats ? &*stats : nullptr;
    // Kept as a raw value because its kind, text or object, chooses the branch further down.
    const QJsonValue address = row.value(u"address");
    // Total orders and amount prefer the row's own "poCount" and "totalBilled"; pending and
    // delivered counts look under "stats" first. A figure found nowhere is 0, while unset texts
    // such as the email stay unset so that callers can tell them from empty ones.
    Supplier supplier{
        .id = Json::text(row.value(u"id")),
        .name = Json::strictText(row, u"name").value_or(QString()),
        .phone = Json::strictText(row, u"phone").value_or(QString()),
        .email = Json::strictText(row, u"email"),
        .gstin = Json::strictText(row, u"gstin"),
        .company = Json::strictText(row, u"company").value_or(QString()),
        .totalOrders =
            firstInteger(
                {{&row, u"poCount"}, {statsObject, u"totalOrders"}, {&row, u"totalOrders"}})
                .value_or(0),
        .totalAmount =
            firstNumber(
                {{&row, u"totalBilled"}, {statsObject, u"totalAmount"}, {&row, u"totalAmount"}})
                .value_or(0),
        .pendingOrders =
            firstInteger({{statsObject, u"pending"}, {&row, u"pendingOrders"}}).value_or(0),
        .deliveredOrders =
            firstInteger({{statsObject, u"delivered"}, {&row, u"deliveredOrders"}}).value_or(0),
        .lastOrderDate = Json::strictText(row, u"lastOrderDate"),
        .memberSince = Json::strictText(row, u"createdAt"),
        .notes = Json::strictText(row, u"notes"),
    };
    // With an address object, the row's flat state, city and pincode are not consulted, even for a
    // field the object lacks.
    if (address.isObject()) {
        const QJsonObject place = address.toObject();
        supplier.address = Json::strictText(place, u"line1").value_or(QString());
        supplier.state = anyText(place, {u"stateId"});
        supplier.city = anyText(place, {u"cityId"});
        supplier.pincode = anyText(place, {u"pincode"});
    } else {
        // Reached for a text and for a missing address; the latter gives an empty string.
        supplier.address = Json::strictText(row, u"address").value_or(QString());
        // A row with both "state" and "stateId" keeps "state"; the id is the fallback.
        supplier.state = anyText(row, {u"state", u"stateId"});
        supplier.city = anyText(row, {u"city", u"cityId"});
        supplier.pincode = anyText(row, {u"pincode"});
    }
    return supplier;
}

PaginatedSuppliers SupplierPageModel::fromJson(const QJsonObject &body)
{
    return readPaginated<Supplier>(body, SupplierModel::fromJson);
}
