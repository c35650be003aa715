/*
 * Links a portal user to the customer records that shops keep, and supplies the home point,
 * distance and price the portal shows. recordIdsOf() is the base: homeRecordOf() falls back on it
 * and recordIn() searches it before creating a record. recordIn() is the only function here that
 * writes; it copies details from the home record into the new one.
 */
#include "portal/portal_customer.h"

#include "customers/customer_book.h"
#include "demo_store.h"

#include <QJsonValue>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace PortalCustomerDetail {

// Either link is enough. The tests for empty text matter: without them a user with no phone would
// match every record that has none, and so see other customers' orders.
bool isRecordOf(const QJsonObject &record, const QJsonObject &user)
{
    const QString named = DemoStore::idText(user.value(u"customerId"));
    const QString phone = user.value(u"phone").toString();
    return (!named.isEmpty() && DemoStore::idText(record.value(u"id")) == named) ||
           (!phone.isEmpty() && record.value(u"phone").toString() == phone);
}

std::optional<PortalCustomer::Point> placeOf(const QJsonObject &record)
{
    const QJsonValue latitude = record.value(u"latitude");
    const QJsonValue longitude = record.value(u"longitude");
    if (!latitude.isDouble() || !longitude.isDouble())
        return std::nullopt;
    return PortalCustomer::Point{latitude.toDouble(), longitude.toDouble()};
}

} // namespace PortalCustomerDetail

using namespace PortalCustomerDetail;

namespace PortalCustomer {

QStringList recordIdsOf(const DemoStore &store, const QJsonObject &user)
{
    QStringList ids;
    for (const QJsonValue &value : store.list(CustomerBook::collection)) {
        if (isRecordOf(value.toObject(), user))
            ids.append(DemoStore::idText(value.toObject().value(u"id")));
    }
    return ids;
}

// The record the user names wins; otherwise it is the first match in the store's order.
std::optional<QJsonObject> homeRecordOf(const DemoStore &store, const QJsonObject &user)
{
    if (const auto named =
            store.get(CustomerBook::collection, DemoStore::idText(user.value(u"customerId"))))
        return named;
    const QStringList ids = recordIdsOf(store, user);
    if (ids.isEmpty())
        return std::nullopt;
    return store.get(CustomerBook::collection, ids.first());
}

std::optional<QJsonObject> recordIn(DemoStore &store, const QJsonObject &user,
                                    const QString &shopId)
{
    for (const QString &id : recordIdsOf(store, user)) {
        const auto record = store.get(CustomerBook::collection, id);
        if (record && DemoStore::idText(record->value(u"shopId")) == shopId)
            return record;
    }
    const QJsonObject home = homeRecordOf(store, user).value_or(QJsonObject());
    const QString userId = DemoStore::idText(user.value(u"id"));
    QJsonObject body{{u"name"_s, user.value(u"name")}, {u"phone"_s, user.value(u"phone")}};
    for (const QString &key : {u"email"_s, u"address"_s, u"pincode"_s}) {
        // The home record's value wins over the user's, even when it is empty; the user's own is
        // taken only where the record lacks the field.
        const QJsonValue value = home.value(key).isUndefined() ? user.value(key) : home.value(key);
        if (value.isString() && !value.toString().isEmpty())
            body.insert(key, value);
    }
    // One record per user and shop, whatever the user's details are by then: the key finds the
    // record it made. Once the shop has deleted that record, the next is made under a key of its
    // own, so the deleted one never blocks it.
    const QString route = u"portal customer shop "_s + shopId;
    IdempotencyKey key =
        IdempotencyKey::forBody(u"portal-user-"_s + userId, userId, route, QJsonValue());
    // Follows the chain of deleted records: if the key made record 7 and that is gone, " after 7"
    // is appended, then " after 9" if 9 is gone too. It stops at a key that has made nothing or
    // whose record still exists.
    for (std::optional<QString> made = IdempotencyKeys::lookup(store, key).resultId;
         made && !store.get(CustomerBook::collection, *made);
         made = IdempotencyKeys::lookup(store, key).resultId)
        key.key += u" after "_s + *made;
    const DevResponse created = CustomerBook::create(store, shopId, key, body);
    const QString id = DemoStore::idText(created.body.value(u"data").toObject().value(u"id"));
    if (created.status != 201 || id.isEmpty())
        return std::nullopt;
    QJsonObject place;
    for (const QString &key : {u"city"_s, u"state"_s}) {
        if (home.value(key).isString())
            place.insert(key, home.value(key));
    }
    // With no city or state to add, the record is read back instead, so both ways return it as
    // stored.
    return place.isEmpty() ? store.get(CustomerBook::collection, id)
                           : store.update(CustomerBook::collection, id, place);
}

// An entry in homes settles the answer: if it lacks coordinates there is no home point. Only
// without an entry does the shop that keeps the home record stand in for it.
std::optional<Point> homeOf(const DemoStore &store, const QJsonObject &user)
{
    if (const auto own = store.get(homes, DemoStore::idText(user.value(u"id"))))
        return placeOf(*own);
    const auto record = homeRecordOf(store, user);
    if (!record)
        return std::nullopt;
    const auto shop = store.get(u"shops"_s, DemoStore::idText(record->value(u"shopId")));
    return shop ? placeOf(*shop) : std::nullopt;
}

// Great-circle distance by the haversine formula; one degree of latitude comes to about 111.2 km.
// Rounding can push the value under the root just above 1, where asin() would give NaN, hence the
// cap.
std::optional<double> distanceKm(const std::optional<Point> &home, const QJsonObject &shop)
{
    const std::optional<Point> there = placeOf(shop);
    if (!home || !there)
        return std::nullopt;
    constexpr double earthRadiusKm = 6371.0;
    const auto radians = [](double degrees) { return degrees * std::numbers::pi / 180; };
    const double dLat = radians(there->latitude - home->latitude);
    const double dLon = radians(there->longitude - home->longitude);
    const double a = std::pow(std::sin(dLat / 2), 2) + std::cos(radians(home->latitude)) *
                                                           std::cos(radians(there->latitude)) *
                                                           std::pow(std::sin(dLon / 2), 2);
    return 2 * earthRadiusKm * std::asin(std::sqrt(std::min(1.0, a)));
}

// Both the catalogue rows and the checkout take their price from here, so a price sent back
// unchanged passes the checkout's comparison.
double priceOf(const QJsonObject &product)
{
    const QJsonValue base = product.value(u"basePrice");
    return base.isDouble() ? base.toDouble() : product.value(u"mrp").toDouble();
}

} // namespace PortalCustomer
