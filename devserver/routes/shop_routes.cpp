/*
 * Serves the shop records of the store over HTTP. A request first passes the session check, and
 * one for a single shop also passes the existence and membership checks of refusedShop. Writes
 * then go through shopChanges, which turns the body into checked members or field errors; with any
 * error nothing is stored. Creating and deleting touch user records as well as the shop, so those
 * writes are grouped in changeTogether. Shops are answered through shopRouteRow, which adds
 * derived members without writing them back. The handlers keep a reference to the store, so it
 * must outlive them.
 */
#include "auth/request_auth.h"
#include "demo_store.h"
#include "dev_server.h"
#include "envelope.h"
#include "geo/india_places.h"
#include "routes/routes.h"
#include "transfers/transfer_book.h"
#include "validation/body_check.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>

// The owner's shops: list, one shop, create, change and delete.
//
// Records keep the state and city by name ("state", "city", as the demo data has them) and by
// id once a write sent one. The service owns "id", "createdAt", "updatedAt" and the figures
// ("todaySales", "stockValue", "staffCount"): a write that sends them changes nothing of them.
// Every other member sent is stored as sent, null included.

namespace ShopRoutesDetail {

const QString shops = QStringLiteral("shops");
const QString users = QStringLiteral("users");

// A shop as the service lists it: the stored record, with "isActive" from its status when the
// record has no flag of its own, and the state and city ids of the names it holds.
QJsonObject shopRouteRow(QJsonObject shop)
{
    // A record with neither flag nor status counts as active, because the missing status falls
    // back to "ACTIVE".
    if (!shop.contains(QStringLiteral("isActive")))
        shop.insert(QStringLiteral("isActive"),
                    shop.value(QStringLiteral("status")).toString(QStringLiteral("ACTIVE")) ==
                        u"ACTIVE");
    // Only an absent stateId is looked up by name. A stored null means that a write cleared the
    // state, and it stays null in the answer.
    if (shop.value(QStringLiteral("stateId")).isUndefined()) {
        if (const auto stateId =
                IndiaPlaces::stateIdNamed(shop.value(QStringLiteral("state")).toString())) {
            shop.insert(QStringLiteral("stateId"), *stateId);
            // The city is looked up within the state just found, so a name that matches no state
            // gives neither id.
            if (shop.value(QStringLiteral("cityId")).isUndefined()) {
                if (const auto cityId = IndiaPlaces::cityIdNamed(
                        *stateId, shop.value(QStringLiteral("city")).toString()))
                    shop.insert(QStringLiteral("cityId"), *cityId);
            }
        }
    }
    return shop;
}

// UTC with milliseconds, the form in which "createdAt" and "updatedAt" are stored.
QString nowText()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// "Green Leaf & Co" -> "green-leaf-co".
QString slugOf(const QString &name)
{
    // Lower case has to come first, since the pattern below treats capitals as separators.
    QString slug = name.toLower();
    // The "+" turns a whole run into one dash, so " & " gives "-" and not "---". Letters outside
    // a-z count as separators too: "Café 9" becomes "caf-9". A name without any a-z or 0-9 ends up
    // as an empty slug.
    slug.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
    while (slug.startsWith(u'-'))
        slug.remove(0, 1);
    while (slug.endsWith(u'-'))
        slug.chop(1);
    return slug;
}

// The members a write may set, checked; `creating` requires the name and the address. Field
// messages go into `errors`.
QJsonObject shopChanges(const QJsonObject &body, bool creating, QJsonObject &errors)
{
    QJsonObject changes;
    // All checks add to the same `errors`, so one answer can report several fields. The result is
    // usable only while `errors` is empty, which the callers test before they store anything.
    BodyCheck::textsWithin(body, &errors);
    const auto text = [&](const QString &key) { return body.value(key).toString().trimmed(); };
    // Tells three cases apart: an absent member is left out of the changes, a null is stored as
    // null and so clears the value, and text is stored trimmed. Another type is an error, where
    // toString() alone would have turned it into an empty text.
    const auto textOrNull = [&](const QString &key) {
        const QJsonValue value = body.value(key);
        if (value.isUndefined())
            return;
        if (!value.isNull() && !value.isString()) {
            errors.insert(key, QStringLiteral("Must be text"));
            return;
        }
        changes.insert(key, value.isNull() ? QJsonValue() : QJsonValue(text(key)));
    };
    // A change may leave out the name or the address, but may not blank them: null, a non-text
    // value and "   " all read as empty here and give the "required" message.
    for (const QString &key : {QStringLiteral("name"), QStringLiteral("address")}) {
        if (creating || body.contains(key)) {
            if (text(key).isEmpty())
                errors.insert(key, key == u"name" ? QStringLiteral("Shop name is required")
                                                  : QStringLiteral("Address is required"));
            else
                changes.insert(key, text(key));
        }
    }
    for (const QString &key :
         {QStringLiteral("phone"), QStringLiteral("email"), QStringLiteral("panNumber"),
          QStringLiteral("gstin"), QStringLiteral("gstState"), QStringLiteral("pincode"),
          QStringLiteral("iconColor"), QStringLiteral("slug"), QStringLiteral("logo"),
          QStringLiteral("invoicePrefix")})
        textOrNull(key);
    // The format checks read the trimmed value from `changes`, not the body. Absent, null and
    // empty values all read as empty and skip the check, so an optional field can be cleared. "
    // 9876543210 " passes, because the blanks are gone by now.
    const QString phone = changes.value(QStringLiteral("phone")).toString();
    if (!phone.isEmpty() &&
        !QRegularExpression(QStringLiteral("^[0-9]{10}$")).match(phone).hasMatch())
        errors.insert(QStringLiteral("phone"),
                      QStringLiteral("Enter a valid 10-digit phone number"));
    const QString pincode = changes.value(QStringLiteral("pincode")).toString();
    if (!pincode.isEmpty() &&
        !QRegularExpression(QStringLiteral("^[0-9]{6}$")).match(pincode).hasMatch())
        errors.insert(QStringLiteral("pincode"), QStringLiteral("Pincode must be 6 digits"));
    const QString email = changes.value(QStringLiteral("email")).toString();
    if (!email.isEmpty() && !QRegularExpression(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"))
                                 .match(email)
                                 .hasMatch())
        errors.insert(QStringLiteral("email"), QStringLiteral("Enter a valid email address"));

    // The id and the name of a state are written as a pair, with the name taken from the id. A
    // null clears both, and an absent id touches neither.
    const QJsonValue stateId = body.value(QStringLiteral("stateId"));
    if (stateId.isNull()) {
        changes.insert(QStringLiteral("stateId"), QJsonValue());
        changes.insert(QStringLiteral("state"), QJsonValue());
    } else if (!stateId.isUndefined()) {
        // The type is tested first, so the lookup runs only for a number; an id without a name is
        // refused.
        if (!stateId.isDouble() || IndiaPlaces::stateName(stateId.toInteger()).isEmpty()) {
            errors.insert(QStringLiteral("stateId"), QStringLiteral("Select a valid state"));
        } else {
            changes.insert(QStringLiteral("stateId"), stateId.toInteger());
            changes.insert(QStringLiteral("state"), IndiaPlaces::stateName(stateId.toInteger()));
        }
    }
    const QJsonValue cityId = body.value(QStringLiteral("cityId"));
    if (cityId.isNull()) {
        changes.insert(QStringLiteral("cityId"), QJsonValue());
        changes.insert(QStringLiteral("city"), QJsonValue());
    } else if (!cityId.isUndefined()) {
        // Anything but a number is looked up as id 0. When the same body also sends a numeric
        // stateId, the city must belong to that state.
        const auto city = IndiaPlaces::city(cityId.isDouble() ? cityId.toInteger() : 0);
        if (!city || (stateId.isDouble() && city->stateId != stateId.toInteger())) {
            errors.insert(QStringLiteral("cityId"), QStringLiteral("Select a valid city"));
        } else {
            changes.insert(QStringLiteral("cityId"), city->id);
            changes.insert(QStringLiteral("city"), city->name);
        }
    }
    BodyCheck::Fields read(body, &errors);
    for (const auto &[key, range] :
         {std::pair{QStringLiteral("latitude"), BodyCheck::latitude},
          std::pair{QStringLiteral("longitude"), BodyCheck::longitude}}) {
        // A number that passes its range check is stored. When there is none, an explicit null
        // still has to be told from an absent member: null clears the coordinate, absence leaves
        // it alone.
        if (const std::optional<double> degrees = read.number(key, range))
            changes.insert(key, *degrees);
        else if (body.value(key).isNull())
            changes.insert(key, QJsonValue());
    }
    const QJsonValue active = body.value(QStringLiteral("isActive"));
    // The flag and "status" change together, so that they can't disagree: false stores "INACTIVE"
    // beside it. A "status" in the body is not read, and a null flag changes neither.
    if (active.isBool()) {
        changes.insert(QStringLiteral("isActive"), active);
        changes.insert(QStringLiteral("status"),
                       active.toBool() ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE"));
    } else if (!active.isUndefined() && !active.isNull()) {
        errors.insert(QStringLiteral("isActive"), QStringLiteral("Must be true or false"));
    }
    return changes;
}

// Why the signed-in user may not use the shop of the path; none when they may: 401 without a valid
// session, 404 for an unknown shop, 403 outside the user's shops. Who may change a shop is the role
// table's.
std::optional<DevResponse> refusedShop(const DevRequest &request, const DemoStore &store)
{
    // The order of the checks decides the answer: the session comes before the lookup, so a caller
    // without one gets 401 whether or not the shop exists, and an unknown shop gives 404 before
    // membership is looked at.
    const auto signedIn = RequestAuth::check(request, store, RequestAuth::ShopScope::ignore);
    if (!signedIn)
        return signedIn.failure();
    if (!store.get(shops, request.arg(QStringLiteral("id"))))
        return Envelope::error(404, QStringLiteral("Shop not found"));
    const auto inShop = RequestAuth::checkPathShop(request, store);
    if (!inShop)
        return inShop.failure();
    return std::nullopt;
}

DevResponse notSaved()
{
    return Envelope::error(500, QStringLiteral("Could not save the change"));
}

// Gives the owner the new shop: it joins their shops, and becomes their own when they have none.
bool addShopToOwner(DemoStore &store, QJsonObject owner, const QJsonValue &shopId)
{
    // The update replaces the whole array, so the ids already held must be part of it. With
    // shopIds [1, 2], shopId 1 and new shop 5, the user gets [1, 2, 5] and keeps 1; with no
    // shopId, 5 is stored there as well.
    QJsonArray ids = owner.value(QStringLiteral("shopIds")).toArray();
    ids.append(shopId);
    QJsonObject changes{{QStringLiteral("shopIds"), ids}};
    if (DemoStore::idText(owner.value(QStringLiteral("shopId"))).isEmpty())
        changes.insert(QStringLiteral("shopId"), shopId);
    return store.update(users, DemoStore::idText(owner.value(QStringLiteral("id"))), changes)
        .has_value();
}

// Takes the shop out of every user's shops.
bool removeShopFromUsers(DemoStore &store, const QString &shopId)
{
    // Stops at the first failed update, perhaps with some users already changed, so it belongs
    // inside changeTogether as the delete route has it.
    for (const QJsonValue &value : store.list(users)) {
        const QJsonObject user = value.toObject();
        QJsonArray kept;
        bool changed = false;
        for (const QJsonValue &id : user.value(QStringLiteral("shopIds")).toArray()) {
            // Ids are compared as text, because the id from the path is text while a stored one
            // may be a number.
            if (DemoStore::idText(id) == shopId)
                changed = true;
            else
                kept.append(id);
        }
        QJsonObject changes;
        if (changed)
            changes.insert(QStringLiteral("shopIds"), kept);
        // The user's own shop is tested apart from the list, since either may name the shop. It
        // becomes null, and no other shop of the list takes its place.
        if (DemoStore::idText(user.value(QStringLiteral("shopId"))) == shopId)
            changes.insert(QStringLiteral("shopId"), QJsonValue());
        // Users without a link to the shop are not written at all.
        if (!changes.isEmpty() &&
            !store.update(users, DemoStore::idText(user.value(QStringLiteral("id"))), changes))
            return false;
    }
    return true;
}

} // namespace ShopRoutesDetail

// Both arguments must stay alive as long as requests can arrive, since the handlers capture the
// store by reference.
void registerShopRoutes(DevServer &server, DemoStore &store)
{
    namespace d = ShopRoutesDetail;

    server.addRoute(HttpMethod::Get, QStringLiteral("/shops"), [&store](const DevRequest &request) {
        const auto auth = RequestAuth::check(request, store, RequestAuth::ShopScope::ignore);
        if (!auth)
            return auth.failure();
        QJsonArray rows;
        for (const QJsonValue &shop : RequestAuth::shopsOf(store, auth.user()))
            rows.append(d::shopRouteRow(shop.toObject()));
        return Envelope::ok(rows);
    });

    server.addRoute(
        HttpMethod::Get, QStringLiteral("/shops/<id>"), [&store](const DevRequest &request) {
            if (const auto refused = d::refusedShop(request, store))
                return *refused;
            // The dereference relies on refusedShop having found this shop just above.
            return Envelope::ok(
                d::shopRouteRow(*store.get(d::shops, request.arg(QStringLiteral("id")))));
        });

    server.addRoute(
        HttpMethod::Post, QStringLiteral("/shops"), [&store](const DevRequest &request) {
            const auto auth = RequestAuth::check(request, store, RequestAuth::ShopScope::ignore);
            if (!auth)
                return auth.failure();
            QJsonObject errors;
            QJsonObject shop = d::shopChanges(request.json(), true, errors);
            if (!errors.isEmpty())
                return Envelope::validationFailed(errors);
            const QString now = d::nowText();
            // The owner is the signed-in user, not a member of the body: shopChanges doesn't copy
            // an "ownerId" that was sent.
            shop.insert(QStringLiteral("ownerId"), auth.user().value(QStringLiteral("id")));
            // Reached without a flag when the body left it out or sent null; a new shop then
            // starts active, with the status to match.
            if (!shop.contains(QStringLiteral("isActive"))) {
                shop.insert(QStringLiteral("isActive"), true);
                shop.insert(QStringLiteral("status"), QStringLiteral("ACTIVE"));
            }
            // An absent, null or empty slug is built from the name, which is known to be non-empty
            // here because creating requires it.
            if (shop.value(QStringLiteral("slug")).toString().isEmpty())
                shop.insert(QStringLiteral("slug"),
                            d::slugOf(shop.value(QStringLiteral("name")).toString()));
            if (shop.value(QStringLiteral("iconColor")).toString().isEmpty())
                shop.insert(QStringLiteral("iconColor"), QStringLiteral("#6366F1"));
            shop.insert(QStringLiteral("createdAt"), now);
            shop.insert(QStringLiteral("updatedAt"), now);
            // Declared outside the group because the answer needs the stored record. Its id is
            // also what the owner's list receives, as `shop` itself carries none.
            std::optional<QJsonObject> created;
            const bool saved = store.changeTogether([&] {
                created = store.insert(d::shops, shop);
                return created &&
                       d::addShopToOwner(store, auth.user(), created->value(QStringLiteral("id")));
            });
            // Testing `created` as well protects the dereference below.
            if (!saved || !created)
                return d::notSaved();
            return Envelope::created(d::shopRouteRow(*created),
                                     QStringLiteral("Shop created successfully"));
        });

    server.addRoute(
        HttpMethod::Patch, QStringLiteral("/shops/<id>"), [&store](const DevRequest &request) {
            if (const auto refused = d::refusedShop(request, store))
                return *refused;
            QJsonObject errors;
            QJsonObject changes = d::shopChanges(request.json(), false, errors);
            if (!errors.isEmpty())
                return Envelope::validationFailed(errors);
            // Set on each accepted change, even when the body held nothing to store.
            changes.insert(QStringLiteral("updatedAt"), d::nowText());
            const auto updated = store.update(d::shops, request.arg(QStringLiteral("id")), changes);
            if (!updated)
                return d::notSaved();
            return Envelope::ok(d::shopRouteRow(*updated),
                                QStringLiteral("Shop updated successfully"));
        });

    server.addRoute(
        HttpMethod::Delete, QStringLiteral("/shops/<id>"), [&store](const DevRequest &request) {
            if (const auto refused = d::refusedShop(request, store))
                return *refused;
            const QString id = request.arg(QStringLiteral("id"));
            // Asked before the first write, so a refusal by the transfer book leaves the shop and
            // its records as they were.
            if (const auto open = TransferBook::refusedShopRemoval(store, id))
                return *open;
            // What belonged to the shop goes with it: its products, customers, ledgers, orders,
            // suppliers and settings. Finished transfers stay with the other shop's history.
            const bool saved = store.changeTogether([&] {
                // The users' links must go before the sweep below. A user record has a "shopId"
                // too, and one still naming this shop would match the sweep's test and be removed
                // with the shop's data.
                if (!store.remove(d::shops, id) || !d::removeShopFromUsers(store, id))
                    return false;
                for (const QString &collection : store.collections()) {
                    if (!store.removeWhere(collection, [&id](const QJsonObject &record) {
                            // Only records with a "shopId" of this shop match. Transfers name
                            // their shops in "fromShopId" and "toShopId", which is why the sweep
                            // passes them by.
                            return DemoStore::idText(record.value(u"shopId")) == id;
                        }))
                        return false;
                }
                return true;
            });
            if (!saved)
                return d::notSaved();
            return Envelope::ok(QJsonValue(), QStringLiteral("Shop deleted successfully"));
        });
}
