/*
 * Lists, creates, changes and deletes the sellers of a shop, which are records in the shared
 * "users" collection told apart by their role. Each endpoint first lets refusedShop check the
 * path's shop; change and delete then find the seller through sellerOfCaller. Create and change
 * share sellerChanges, which turns the body into checked members and collects errors, and nothing
 * is written while there are errors. Answers about a seller go out as sellerRow, not as the stored
 * record.
 */
#include "auth/jwt_tokens.h"
#include "auth/request_auth.h"
#include "demo_store.h"
#include "dev_server.h"
#include "envelope.h"
#include "password_hash.h"
#include "routes/routes.h"
#include "validation/body_check.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>

// The sellers of a shop: users with the role SELLER whose shop it is. A seller created here
// signs in with the phone (or e-mail) and password given, and works in that shop only.

namespace SellerRoutesDetail {

const QString users = QStringLiteral("users");
const QString shops = QStringLiteral("shops");

// The comparison is exact, and a record without a role counts as no seller.
bool isSeller(const QJsonObject &user)
{
    return user.value(QStringLiteral("role")).toString() == u"SELLER";
}

// Shop ids are stored as numbers by the writes below but arrive as text in paths, so they are
// compared as text.
QString shopOf(const QJsonObject &seller)
{
    return DemoStore::idText(seller.value(QStringLiteral("shopId")));
}

// "Amit Patil" gives "Amit" and "Patil" when the record has no names of its own.
QPair<QString, QString> namesOf(const QJsonObject &seller)
{
    // The presence of firstName decides, even when it is empty; a missing lastName then reads as
    // an empty text.
    if (seller.contains(QStringLiteral("firstName")))
        return {seller.value(QStringLiteral("firstName")).toString(),
                seller.value(QStringLiteral("lastName")).toString()};
    const QString name = seller.value(QStringLiteral("name")).toString().trimmed();
    // Splits at the first space only: "Amit Kumar Patil" gives "Amit" and "Kumar Patil", and
    // "Amit" alone gives an empty last name.
    const qsizetype space = name.indexOf(u' ');
    return space < 0 ? QPair<QString, QString>{name, QString()}
                     : QPair<QString, QString>{name.left(space), name.mid(space + 1)};
}

// The row is built member by member, which keeps the passwordHash of the user record out of the
// answers. A record without a status counts as active, and "shop" is null when the seller's shop
// is not in the store.
QJsonObject sellerRow(const DemoStore &store, const QJsonObject &seller)
{
    const auto [firstName, lastName] = namesOf(seller);
    const auto shop = store.get(shops, shopOf(seller));
    return {
        {QStringLiteral("id"), seller.value(QStringLiteral("id"))},
        {QStringLiteral("firstName"), firstName},
        {QStringLiteral("lastName"), lastName},
        {QStringLiteral("phone"), seller.value(QStringLiteral("phone"))},
        {QStringLiteral("email"), seller.value(QStringLiteral("email"))},
        {QStringLiteral("shopId"), shopOf(seller)},
        {QStringLiteral("shop"),
         shop ? QJsonValue(
                    QJsonObject{{QStringLiteral("name"), shop->value(QStringLiteral("name"))}})
              : QJsonValue()},
        {QStringLiteral("isActive"),
         seller.value(QStringLiteral("status")).toString(QStringLiteral("ACTIVE")) == u"ACTIVE"},
        {QStringLiteral("avatarUrl"), QJsonValue()},
    };
}

// The path's shop when the signed-in user works in it (the role table lets owners and managers
// in); else the failure to answer.
std::optional<DevResponse> refusedShop(const DevRequest &request, const DemoStore &store)
{
    const auto auth = RequestAuth::checkPathShop(request, store, QStringLiteral("shopId"));
    if (!auth)
        return auth.failure();
    return std::nullopt;
}

// Lets a phone be typed with spaces or dashes: "98765-43210" gives "9876543210". A country code
// stays in, so "+91 98765 43210" gives 12 digits and fails the length check in sellerChanges.
QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits.append(c);
    }
    return digits;
}

// Looks through all users and not just sellers, because they share one collection. The user with
// exceptId is passed over, so that a seller can send their own e-mail again unchanged; a create
// has no id to except.
bool takenBy(const DemoStore &store, const QString &key, const QString &value,
             const QString &exceptId)
{
    for (const QJsonValue &entry : store.list(users)) {
        const QJsonObject user = entry.toObject();
        if (DemoStore::idText(user.value(QStringLiteral("id"))) != exceptId &&
            user.value(key).toString().compare(value, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The members a write may set, checked: names, e-mail and password always on create, phone
// only on create.
QJsonObject sellerChanges(const DemoStore &store, const QJsonObject &body, bool creating,
                          const QString &sellerId, QJsonObject &errors)
{
    // Only members named in this function are copied, so a "role" or "shopId" in the body has no
    // effect. When errors is not empty the result is incomplete and must not be stored.
    QJsonObject changes;
    BodyCheck::textsWithin(body, &errors);
    const auto text = [&](const QString &key) { return body.value(key).toString().trimmed(); };
    for (const QString &key : {QStringLiteral("firstName"), QStringLiteral("lastName")}) {
        // In a change, a name that is left out stays as it is, but one sent blank is an error.
        if (!creating && !body.contains(key))
            continue;
        if (text(key).isEmpty())
            errors.insert(key, QStringLiteral("Required"));
        else
            changes.insert(key, text(key));
    }
    if (creating || body.contains(QStringLiteral("email"))) {
        // Lower case is applied before the checks, so the stored form is the one that was
        // compared.
        const QString email = text(QStringLiteral("email")).toLower();
        if (!QRegularExpression(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"))
                 .match(email)
                 .hasMatch())
            errors.insert(QStringLiteral("email"), QStringLiteral("Enter a valid email address"));
        else if (takenBy(store, QStringLiteral("email"), email, sellerId))
            errors.insert(QStringLiteral("email"), QStringLiteral("This email is already in use"));
        else
            changes.insert(QStringLiteral("email"), email);
    }
    // A phone sent with a change is ignored without an error.
    if (creating) {
        const QString phone = digitsOf(text(QStringLiteral("phone")));
        if (phone.size() != 10)
            errors.insert(QStringLiteral("phone"),
                          QStringLiteral("Enter a valid 10-digit phone number"));
        else if (takenBy(store, QStringLiteral("phone"), phone, sellerId))
            errors.insert(QStringLiteral("phone"), QStringLiteral("This phone is already in use"));
        else
            changes.insert(QStringLiteral("phone"), phone);
    }
    const QJsonValue password = body.value(QStringLiteral("password"));
    // The password is not trimmed, unlike the other texts, so spaces count. A null or a number
    // reads as an empty text and is refused as too short, and only the hash is kept.
    if (creating || !password.isUndefined()) {
        if (password.toString().size() < 6)
            errors.insert(QStringLiteral("password"),
                          QStringLiteral("Password must be at least 6 characters"));
        else
            changes.insert(QStringLiteral("passwordHash"), PasswordHash::make(password.toString()));
    }
    const QJsonValue active = body.value(QStringLiteral("isActive"));
    // Anything but true or false is passed over without an error and leaves the status alone.
    if (active.isBool())
        changes.insert(QStringLiteral("status"),
                       active.toBool() ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE"));
    // "name" is kept in step with its two parts, so changing either one rebuilds it.
    if (changes.contains(QStringLiteral("firstName")) ||
        changes.contains(QStringLiteral("lastName"))) {
        // The stored names fill in the part that was not sent: for "Amit Patil", a change of
        // lastName to "Rao" gives the name "Amit Rao". A record that had only "name" gets its own
        // firstName and lastName this way.
        const auto [first, last] = namesOf(store.get(users, sellerId).value_or(QJsonObject()));
        const QString firstName = changes.value(QStringLiteral("firstName")).toString(first);
        const QString lastName = changes.value(QStringLiteral("lastName")).toString(last);
        changes.insert(QStringLiteral("firstName"), firstName);
        changes.insert(QStringLiteral("lastName"), lastName);
        changes.insert(QStringLiteral("name"), (firstName + u' ' + lastName).trimmed());
    }
    return changes;
}

// Whether the search is empty or is found in the seller's name, phone or e-mail (case ignored).
bool matches(const QJsonObject &row, const QString &search)
{
    if (search.isEmpty())
        return true;
    // The names are joined so that a search can run across both: "amit pa" finds Amit Patil.
    const QString fullName = row.value(QStringLiteral("firstName")).toString() + u' ' +
                             row.value(QStringLiteral("lastName")).toString();
    for (const QString &text : {fullName, row.value(QStringLiteral("phone")).toString(),
                                row.value(QStringLiteral("email")).toString()}) {
        if (text.contains(search, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The seller of the path, when one of the signed-in user's shops has them.
std::optional<QJsonObject> sellerOfCaller(const DevRequest &request, const DemoStore &store)
{
    // A user who is not a seller is treated like an unknown id, so these endpoints cannot change
    // or delete an owner's account.
    const auto seller = store.get(users, request.arg(QStringLiteral("sellerId")));
    if (!seller || !isSeller(*seller))
        return std::nullopt;
    // The result is used without a test because both callers run refusedShop first, which has
    // already answered a request that failed its check.
    const auto auth = RequestAuth::check(request, store, RequestAuth::ShopScope::ignore);
    // Goes through the caller's shops and not just the path's, so a seller of another of them is
    // found too; the change endpoint uses this to move a seller.
    for (const QJsonValue &shop : RequestAuth::shopsOf(store, auth.user())) {
        if (DemoStore::idText(shop.toObject().value(QStringLiteral("id"))) == shopOf(*seller))
            return seller;
    }
    return std::nullopt;
}

} // namespace SellerRoutesDetail

void registerSellerRoutes(DevServer &server, DemoStore &store)
{
    namespace d = SellerRoutesDetail;

    server.addRoute(
        HttpMethod::Get, QStringLiteral("/sellers/<shopId>"), [&store](const DevRequest &request) {
            if (const auto refused = d::refusedShop(request, store))
                return *refused;
            const QString shopId = request.arg(QStringLiteral("shopId"));
            const QString search = request.queryValue(QStringLiteral("search")).trimmed();
            QJsonArray rows;
            for (const QJsonValue &entry : store.list(d::users)) {
                const QJsonObject user = entry.toObject();
                if (!d::isSeller(user) || d::shopOf(user) != shopId)
                    continue;
                // The search runs on the finished row, where firstName and lastName are filled in
                // even for a record that has only "name". Paging comes after it, so pages are cut
                // from the matches.
                const QJsonObject row = d::sellerRow(store, user);
                if (d::matches(row, search))
                    rows.append(row);
            }
            return Envelope::page(rows, request, 8);
        });

    server.addRoute(
        HttpMethod::Post, QStringLiteral("/sellers/<shopId>"), [&store](const DevRequest &request) {
            if (const auto refused = d::refusedShop(request, store))
                return *refused;
            QJsonObject errors;
            // With creating set, names, e-mail, phone and password are all required; there is no
            // id yet to leave out of the duplicate checks.
            QJsonObject seller = d::sellerChanges(store, request.json(), true, QString(), errors);
            if (!errors.isEmpty())
                return Envelope::validationFailed(errors);
            // The path's text is stored as a number, "12" as 12; shopOf turns it back into text
            // for comparing.
            const QJsonValue shopId = request.arg(QStringLiteral("shopId")).toLongLong();
            // These members are set after the body's, so they win: a seller created with isActive
            // false still starts as ACTIVE.
            seller.insert(QStringLiteral("role"), QStringLiteral("SELLER"));
            seller.insert(QStringLiteral("isSuperAdmin"), false);
            seller.insert(QStringLiteral("shopId"), shopId);
            seller.insert(QStringLiteral("shopIds"), QJsonArray{shopId});
            seller.insert(QStringLiteral("status"), QStringLiteral("ACTIVE"));
            seller.insert(QStringLiteral("createdAt"),
                          QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
            const auto created = store.insert(d::users, seller);
            if (!created)
                return Envelope::error(500, QStringLiteral("Could not save the change"));
            // The row is made from the record the store returned, which carries the new seller's
            // id.
            return Envelope::created(d::sellerRow(store, *created),
                                     QStringLiteral("Seller created successfully"));
        });

    server.addRoute(
        HttpMethod::Patch, QStringLiteral("/sellers/<shopId>/<sellerId>"),
        [&store](const DevRequest &request) {
            if (const auto refused = d::refusedShop(request, store))
                return *refused;
            const auto seller = d::sellerOfCaller(request, store);
            if (!seller)
                return Envelope::error(404, QStringLiteral("Seller not found"));
            const QString id = request.arg(QStringLiteral("sellerId"));
            QJsonObject errors;
            // The seller's own id is passed so that their present e-mail does not count as taken.
            QJsonObject changes = d::sellerChanges(store, request.json(), false, id, errors);
            if (!errors.isEmpty())
                return Envelope::validationFailed(errors);
            // The path's shop becomes the seller's one shop.
            const QJsonValue shopId = request.arg(QStringLiteral("shopId")).toLongLong();
            // A seller of shop 3 changed through "/sellers/5/12" belongs to shop 5 afterwards,
            // even when the body is empty. Both members are written together so that they name the
            // same shop.
            changes.insert(QStringLiteral("shopId"), shopId);
            changes.insert(QStringLiteral("shopIds"), QJsonArray{shopId});
            const auto updated = store.update(d::users, id, changes);
            if (!updated)
                return Envelope::error(500, QStringLiteral("Could not save the change"));
            return Envelope::ok(d::sellerRow(store, *updated),
                                QStringLiteral("Seller updated successfully"));
        });

    server.addRoute(
        HttpMethod::Delete, QStringLiteral("/sellers/<shopId>/<sellerId>"),
        [&store](const DevRequest &request) {
            if (const auto refused = d::refusedShop(request, store))
                return *refused;
            const auto seller = d::sellerOfCaller(request, store);
            // Stricter than the change endpoint: the seller must belong to the path's shop now,
            // and being in another of the caller's shops is answered with 404.
            if (!seller || d::shopOf(*seller) != request.arg(QStringLiteral("shopId")))
                return Envelope::error(404, QStringLiteral("Seller not found"));
            // The account's sessions end with it: its refresh tokens go in the same write, and
            // its access tokens name a user that no longer exists (ids are never given again).
            const QString sellerId = request.arg(QStringLiteral("sellerId"));
            // The sessions are revoked only if the removal worked, and a false from either step
            // makes the whole change count as failed.
            if (!store.changeTogether([&] {
                    return store.remove(d::users, sellerId) &&
                           JwtTokens::revokeSessionsOf(store, sellerId);
                }))
                return Envelope::error(500, QStringLiteral("Could not save the change"));
            return Envelope::ok(QJsonValue(), QStringLiteral("Seller deleted successfully"));
        });
}
