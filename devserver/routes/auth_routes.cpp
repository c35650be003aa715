/*
 * Turns account requests into checks against the user records, writes to the store and enveloped
 * answers. A typical handler checks the body, finds the user, compares a password, one-time code
 * or PIN, and then writes. Password sign-in, code sign-in and registration all end in one function
 * that issues the tokens and builds the answer. The PIN handlers start from the access token
 * instead and keep their count of wrong tries in the user record. The handlers hold the store by
 * reference, so it must outlive the server's routes, and those that deal in one-time codes share
 * one code book.
 */
#include "auth/jwt_tokens.h"
#include "auth/request_auth.h"
#include "demo_store.h"
#include "dev_server.h"
#include "envelope.h"
#include "geo/india_places.h"
#include "password_hash.h"
#include "routes/routes.h"
#include "validation/body_check.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <memory>

// The codes are logged under this category at info level, so a logging rule that turns off info
// for "devserver.auth" also hides them from the developer.
Q_LOGGING_CATEGORY(lcDevAuthRoutes, "devserver.auth")

// Sign-in, registration, one-time codes, password reset, sign-out, the app PIN, the store types
// and the states and cities of India.
//
// User records gain "appPinHash" (PasswordHash form), "requireAppPin" (false when missing) and
// "pinFailedAttempts"; like "passwordHash" the PIN hash is never sent. One-time codes live in
// memory only and are written to the log (standard error), the one place a developer reads
// them.

namespace {

// The fifth wrong PIN in a row locks verifying, changing and removing. A right PIN at verify, or
// saving any PIN, sets the count back to 0.
constexpr int authRouteMaxPinAttempts = 5;
// Also sent to the client as "expiresIn", in seconds: 300.
constexpr qint64 authRouteCodeLifetimeSecs = 5 * 60;
// The fifth wrong try erases the code, so a sixth fails even with the right digits and a new code
// has to be issued.
constexpr int authRouteMaxCodeAttempts = 5;

const QString authRouteUsers = QStringLiteral("users");
const QString authRouteShops = QStringLiteral("shops");

// ---- Reference data

struct AuthRouteStoreType
{
    // Registration checks the sent id against these and stores it in the shop as "storeTypeId", so
    // renumbering a row would change the type of shops already stored.
    int id;
    const char *name;
    const char *slug;
    const char *icon;
    // May be null; the client then gets JSON null.
    const char *description;
};

// The position in the table becomes the "sortOrder" sent to clients, so moving a row reorders
// their list while its id stays the same.
const AuthRouteStoreType authRouteStoreTypes[] = {
    {1, "Kirana / Grocery", "kirana", "storefront", "Everyday groceries and household staples"},
    {2, "Supermarket", "supermarket", "shopping_cart", "Large self-service grocery store"},
    {3, "Pharmacy", "pharmacy", "local_pharmacy", "Medicines and health products"},
    {4, "Electronics", "electronics", "devices", "Phones, appliances and accessories"},
    {5, "Clothing", "clothing", "checkroom", "Apparel and footwear"},
    {6, "Hardware", "hardware", "hardware", "Tools, paint and building supplies"},
    {7, "Stationery", "stationery", "edit", "Books, office and school supplies"},
    {8, "Bakery & Sweets", "bakery", "bakery_dining", "Bakery goods and sweets"},
    {9, "Restaurant / Cafe", "restaurant", "restaurant", "Food service"},
    {10, "Other", "other", "category", nullptr},
};

// The description is tested for null by hand because QString::fromUtf8 turns a null pointer into
// an empty string, which would reach the client as "" instead of null.
QJsonObject authRouteStoreTypeJson(const AuthRouteStoreType &type, int sortOrder)
{
    return QJsonObject{
        {QStringLiteral("id"), type.id},
        {QStringLiteral("name"), QString::fromUtf8(type.name)},
        {QStringLiteral("slug"), QString::fromUtf8(type.slug)},
        {QStringLiteral("icon"), QString::fromUtf8(type.icon)},
        {QStringLiteral("description"),
         type.description ? QJsonValue(QString::fromUtf8(type.description)) : QJsonValue()},
        {QStringLiteral("isActive"), true},
        {QStringLiteral("sortOrder"), sortOrder},
    };
}

// Takes 64 bits so that a large number from a request body is compared whole instead of being cut
// down to an int that might equal a real id.
bool authRouteKnownStoreType(qint64 id)
{
    for (const auto &type : authRouteStoreTypes) {
        if (type.id == id)
            return true;
    }
    return false;
}

// Cities are numbered in table order from 1.

// ---- Reading requests

// Digits only, without the Indian country code.
QString authRouteNormalizePhone(const QString &text)
{
    QString digits;
    // Compares with the ASCII digits on purpose: QChar::isDigit would also let through digits of
    // other scripts, which would never equal a stored ASCII number.
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    // The length test protects ten-digit numbers that begin with 91: "+91 90000 00001" has 12
    // digits and becomes "9000000001", while "9100000001" stays as it is. A leading 0 is kept, so
    // "09000000001" has 11 digits and fails the ten-digit check of registration.
    if (digits.size() == 12 && digits.startsWith(QStringLiteral("91")))
        digits = digits.mid(2);
    return digits;
}

bool authRouteValidEmail(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)"));
    return pattern.match(text).hasMatch();
}

// The PIN has to come as a JSON string, since a number cannot carry leading zeros: 42 could not be
// told from "0042".
bool authRouteValidPin(const QJsonValue &value)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{4}$"));
    return value.isString() && pattern.match(value.toString()).hasMatch();
}

// A string is trimmed; a value of another type, or a missing field, goes through DemoStore::idText
// first. Callers treat an empty result as "not sent". Passwords and PINs are read without this
// function, so spaces typed in them count.
QString authRouteText(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    return value.isString() ? value.toString().trimmed() : DemoStore::idText(value).trimmed();
}

// The device fields the sign-in and registration bodies carry.
void authRouteCheckDeviceFields(const QJsonObject &body, QJsonObject &errors)
{
    // These fields are checked for presence only; neither sign-in nor registration stores them.
    // Messages are added to the caller's `errors`, so they arrive together with those of the other
    // fields.
    for (const QString &field :
         {QStringLiteral("deviceId"), QStringLiteral("platform"), QStringLiteral("appVersion")}) {
        if (authRouteText(body, field).isEmpty())
            errors.insert(field, field + QStringLiteral(" is required"));
    }
}

// ---- Users

std::optional<QJsonObject> authRouteFindUser(const DemoStore &store, const QString &identifier)
{
    const QString wanted = identifier.trimmed();
    if (wanted.isEmpty())
        return std::nullopt;
    // An @ in the identifier decides which field is compared, so any caller accepts either form,
    // even where its own body field is called "phone".
    const bool byEmail = wanted.contains(u'@');
    const QString key = byEmail ? wanted.toLower() : authRouteNormalizePhone(wanted);
    // Both sides are brought to the same form before comparing, so a phone stored as "+91 90000
    // 00001" is found by "9000000001". The first match in store order wins, and nothing here looks
    // at the user's status; callers that care must check it.
    for (const QJsonValue &value : store.list(authRouteUsers)) {
        const QJsonObject user = value.toObject();
        if (byEmail
                ? user.value(QStringLiteral("email")).toString().toLower() == key
                : authRouteNormalizePhone(user.value(QStringLiteral("phone")).toString()) == key)
            return user;
    }
    return std::nullopt;
}

// A missing status counts as active. A stored one must be "ACTIVE" in exactly this spelling and
// case.
bool authRouteUserActive(const QJsonObject &user)
{
    return user.value(QStringLiteral("status")).toString(QStringLiteral("ACTIVE")) == u"ACTIVE";
}

// Reads only the record passed in, so after a write it needs the updated record, not the one read
// before. An empty object, as for a user not found, gives no PIN, not required and 0 failed
// attempts.
QJsonObject authRoutePinStatus(const QJsonObject &user)
{
    return QJsonObject{
        {QStringLiteral("hasPin"), !user.value(QStringLiteral("appPinHash")).toString().isEmpty()},
        {QStringLiteral("pinRequired"), user.value(QStringLiteral("requireAppPin")).toBool(false)},
        {QStringLiteral("failedAttempts"),
         user.value(QStringLiteral("pinFailedAttempts")).toInt(0)},
        {QStringLiteral("maxAttempts"), authRouteMaxPinAttempts},
    };
}

// The shops the user works in, as sign-in rows. A super admin may work in every shop but is
// offered only the ones assigned; any other is chosen later in the shell.
QJsonArray authRouteShopRows(const DemoStore &store, const QJsonObject &user)
{
    const QString role = user.value(QStringLiteral("role")).toString();
    QStringList shopIds;
    for (const QJsonValue &id : user.value(QStringLiteral("shopIds")).toArray())
        shopIds.append(DemoStore::idText(id));
    // The user's own shop goes to the front if the list lacks it: ids 2 and 3 with own shop 1 give
    // 1, 2, 3. If it is already listed the order stays, so own shop 3 leaves 2, 3.
    const QString own = DemoStore::idText(user.value(QStringLiteral("shopId")));
    if (!own.isEmpty() && !shopIds.contains(own))
        shopIds.prepend(own);
    const QString customerId = DemoStore::idText(user.value(QStringLiteral("customerId")));
    // The shop of a linked customer record is a fallback, used only when the user has no shop
    // assigned directly.
    if (shopIds.isEmpty() && !customerId.isEmpty()) {
        if (const auto customer = store.get(QStringLiteral("customers"), customerId))
            shopIds.append(DemoStore::idText(customer->value(QStringLiteral("shopId"))));
    }
    QJsonArray rows;
    for (const QString &id : shopIds) {
        // An id whose shop is not in the store is skipped, so there can be fewer rows than ids, or
        // none.
        const auto shop = store.get(authRouteShops, id);
        if (!shop)
            continue;
        // Inactive shops stay in the list with their status, and a shop without one is reported as
        // ACTIVE. The sign-in answer picks the active shop by this field.
        rows.append(QJsonObject{
            {QStringLiteral("shopId"), id},
            {QStringLiteral("shopName"), shop->value(QStringLiteral("name"))},
            {QStringLiteral("status"),
             shop->value(QStringLiteral("status")).toString(QStringLiteral("ACTIVE"))},
            {QStringLiteral("role"), role},
        });
    }
    return rows;
}

// The answer of every sign-in: tokens, the user, the shop the user acts in, the shops and the
// PIN state. A super admin acts in no shop until one is chosen.
DevResponse authRouteSignInAnswer(DemoStore &store, const QJsonObject &user, int status = 200)
{
    const QJsonArray shops = authRouteShopRows(store, user);
    const bool superAdmin = user.value(QStringLiteral("isSuperAdmin")).toBool();
    const QString preferred = DemoStore::idText(user.value(QStringLiteral("shopId")));
    // Stays empty when there is no shop to act in; the tokens are then issued for an empty shop id
    // and the answer carries no "activeShop".
    QJsonObject activeShop;
    if (!superAdmin) {
        for (const QJsonValue &row : shops) {
            const QJsonObject shop = row.toObject();
            if (shop.value(QStringLiteral("status")).toString() != u"ACTIVE")
                continue;
            // The first active shop is taken and the preferred one replaces it when reached. With
            // active shops 1, 2, 3 and preferred 2, shop 1 is chosen, then 2, and 3 changes
            // nothing. If the preferred shop is inactive, the first active one remains.
            if (activeShop.isEmpty() ||
                shop.value(QStringLiteral("shopId")).toString() == preferred)
                activeShop = shop;
        }
    }
    const QString activeShopId = activeShop.value(QStringLiteral("shopId")).toString();
    // Comes before the answer is built, so if the session cannot be stored the client gets an
    // error and no tokens.
    const auto tokens = JwtTokens::issueSession(store, user, activeShopId,
                                                user.value(QStringLiteral("role")).toString());
    if (!tokens)
        return Envelope::error(500, QStringLiteral("Could not store the session"));

    // Built field by field instead of copying the record, which also holds the password and PIN
    // hashes. A field added to user records reaches clients only when it is added here too.
    QJsonObject publicUser{
        {QStringLiteral("id"), user.value(QStringLiteral("id"))},
        {QStringLiteral("name"), user.value(QStringLiteral("name"))},
        {QStringLiteral("email"), user.value(QStringLiteral("email"))},
        {QStringLiteral("phone"), user.value(QStringLiteral("phone"))},
        {QStringLiteral("role"), user.value(QStringLiteral("role"))},
        {QStringLiteral("isSuperAdmin"), superAdmin},
    };
    if (!activeShopId.isEmpty()) {
        publicUser.insert(QStringLiteral("shopId"), activeShopId);
        publicUser.insert(QStringLiteral("shopName"), activeShop.value(QStringLiteral("shopName")));
    }
    QJsonObject data{
        {QStringLiteral("accessToken"), tokens->accessToken},
        {QStringLiteral("refreshToken"), tokens->refreshToken},
        {QStringLiteral("user"), publicUser},
        {QStringLiteral("shops"), shops},
        {QStringLiteral("pinStatus"), authRoutePinStatus(user)},
    };
    if (!activeShop.isEmpty())
        data.insert(QStringLiteral("activeShop"), activeShop);
    return Envelope::ok(data, QStringLiteral("Login successful"), status);
}

// ---- One-time codes

struct AuthRouteCode
{
    QString code;
    // In seconds since the epoch. The code still works during this very second, as check() refuses
    // it only once the clock has passed it.
    qint64 expiresAt = 0;
    // Wrong tries against this code. Issuing a new code starts again from 0.
    int attempts = 0;
};

// Codes by purpose and user id, in memory only.
class AuthRouteCodeBook
{
public:
    // Makes a code, remembers it with its expiry and logs it. The returned text is for callers
    // that need it; the handlers here ignore it and never put the code in an answer.
    QString issue(const QString &purpose, const QJsonObject &user)
    {
        // Draws from the operating system's random source a number from 0 to 999999 and pads it to
        // six digits, so 42 becomes "000042".
        const QString code = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000),
                                                      6, 10, QChar(u'0'));
        // Inserting under an existing key replaces the entry, so only the latest code for a
        // purpose works and an earlier one fails even before its expiry.
        m_codes.insert(keyOf(purpose, user),
                       {code, QDateTime::currentSecsSinceEpoch() + authRouteCodeLifetimeSecs, 0});
        // Without noquote() the stream would print the message in quotes.
        qCInfo(lcDevAuthRoutes).noquote()
            << QStringLiteral("[DevServer] One-time code (%1) for user %2: %3")
                   .arg(purpose, DemoStore::idText(user.value(QStringLiteral("id"))), code);
        return code;
    }

    // Whether the code is the user's current one; consume uses it up. Wrong codes count, and
    // too many of them use the code up as well.
    bool check(const QString &purpose, const QJsonObject &user, const QString &code, bool consume)
    {
        const QString key = keyOf(purpose, user);
        auto it = m_codes.find(key);
        if (it == m_codes.end())
            return false;
        // Expiry is looked at before the digits, so a late code fails even if it is right, and its
        // entry is dropped here.
        if (it->expiresAt < QDateTime::currentSecsSinceEpoch()) {
            m_codes.erase(it);
            return false;
        }
        if (it->code != code) {
            // The try is counted before it is compared with the limit: tries one to four leave the
            // entry in place, the fifth removes it. After erase() the iterator is no longer valid,
            // so nothing may use it before the return.
            if (++it->attempts >= authRouteMaxCodeAttempts)
                m_codes.erase(it);
            return false;
        }
        // A code left in place can be checked again, which the password reset needs: one request
        // verifies the code and a later one sends it again with the new password. The count of
        // wrong tries is not cleared by a right one.
        if (consume)
            m_codes.erase(it);
        return true;
    }

private:
    // The purpose is part of the key, as in "password-reset/7", so a code issued for signing in
    // cannot reset a password and both kinds can be pending at once for one user.
    static QString keyOf(const QString &purpose, const QJsonObject &user)
    {
        return purpose + u'/' + DemoStore::idText(user.value(QStringLiteral("id")));
    }

    // The class takes no lock, so it relies on the handlers that share it being run one at a time.
    QHash<QString, AuthRouteCode> m_codes;
};

// ---- PIN checks shared by verify, change and remove

std::optional<DevResponse> authRoutePinUnavailable(const QJsonObject &user)
{
    // Gives the answer to send when no PIN can be checked, or nothing when the caller may go on.
    // Run it before comparing a PIN: the comparison itself knows nothing of the limit.
    if (user.value(QStringLiteral("appPinHash")).toString().isEmpty())
        return Envelope::error(400, QStringLiteral("PIN is not configured"));
    // From a count of 5 on even the right PIN is refused. The way out is the reset handler, which
    // skips this function and asks for the password.
    if (user.value(QStringLiteral("pinFailedAttempts")).toInt(0) >= authRouteMaxPinAttempts)
        return Envelope::error(
            423,
            QStringLiteral("Too many incorrect PIN attempts. Reset your PIN with your password."));
    return std::nullopt;
}

// Counts a wrong PIN; gives the new count.
int authRouteCountWrongPin(DemoStore &store, const QJsonObject &user)
{
    // Adds to the count in the record the caller passes, so that record must be freshly read; a
    // stale one would write an old count back. A stored 4 gives 5, and the next request is then
    // locked out.
    const int attempts = user.value(QStringLiteral("pinFailedAttempts")).toInt(0) + 1;
    store.update(authRouteUsers, DemoStore::idText(user.value(QStringLiteral("id"))),
                 {{QStringLiteral("pinFailedAttempts"), attempts}});
    return attempts;
}

// Adds one error at most, as the confirmation is compared only when the PIN itself has the right
// form. The two are compared as JSON values, so "confirmPin" must be a string as well: the number
// 1234 does not equal "1234". The field name varies because a change sends "newPin" while setup
// and reset send "pin".
void authRouteCheckNewPin(const QJsonObject &body, const QString &pinField, QJsonObject &errors)
{
    if (!authRouteValidPin(body.value(pinField)))
        errors.insert(pinField, QStringLiteral("PIN must be exactly 4 digits"));
    else if (body.value(QStringLiteral("confirmPin")) != body.value(pinField))
        errors.insert(QStringLiteral("confirmPin"), QStringLiteral("PINs do not match"));
}

// `changes` holds just the fields to write. The result is the record after the write, which
// callers use from then on, or nothing if it could not be saved.
std::optional<QJsonObject> authRouteStoreUpdate(DemoStore &store, const QJsonObject &user,
                                                const QJsonObject &changes)
{
    return store.update(authRouteUsers, DemoStore::idText(user.value(QStringLiteral("id"))),
                        changes);
}

DevResponse authRouteNotSaved()
{
    return Envelope::error(500, QStringLiteral("Could not save the change"));
}

// Whether `pin` is the user's PIN; a wrong one is counted.
bool authRouteMatchPin(DemoStore &store, const QJsonObject &user, const QString &pin)
{
    // Callers must have ruled out a missing or locked PIN first. A match does not clear the count
    // here; both callers go on to authRouteSavePin, which does.
    if (PasswordHash::matches(user.value(QStringLiteral("appPinHash")).toString(), pin))
        return true;
    authRouteCountWrongPin(store, user);
    return false;
}

// Stores the PIN hash (empty removes the PIN), clears the wrong-PIN count and answers with the
// new PIN status.
DevResponse authRouteSavePin(DemoStore &store, const QJsonObject &user, const QString &pinHash,
                             const QString &message)
{
    // The hash and the count go into one update, so a new PIN never starts with the failures of
    // the old one. "requireAppPin" is not touched, not even when the PIN is removed.
    const auto updated = authRouteStoreUpdate(
        store, user,
        {{QStringLiteral("appPinHash"), pinHash}, {QStringLiteral("pinFailedAttempts"), 0}});
    if (!updated)
        return authRouteNotSaved();
    return Envelope::ok(authRoutePinStatus(*updated), message);
}

// ---- Handlers

void authRouteRegisterSignIn(DevServer &server, DemoStore &store,
                             const std::shared_ptr<AuthRouteCodeBook> &codes)
{
    server.addRoute(
        HttpMethod::Post, QStringLiteral("/auth/login"), [&store](const DevRequest &request) {
            const QJsonObject body = request.json();
            QJsonObject errors;
            if (authRouteText(body, QStringLiteral("identifier")).isEmpty())
                errors.insert(QStringLiteral("identifier"),
                              QStringLiteral("Phone or email is required"));
            // Read without trimming, unlike the identifier, so that spaces in a password are kept.
            if (body.value(QStringLiteral("password")).toString().isEmpty())
                errors.insert(QStringLiteral("password"), QStringLiteral("Password is required"));
            authRouteCheckDeviceFields(body, errors);
            if (!errors.isEmpty())
                return Envelope::validationFailed(errors);
            const auto user =
                authRouteFindUser(store, authRouteText(body, QStringLiteral("identifier")));
            // An unknown user and a wrong password share one answer, so it does not tell which of
            // the two was wrong. The user is tested first because the hash is read through it.
            if (!user ||
                !PasswordHash::matches(user->value(QStringLiteral("passwordHash")).toString(),
                                       body.value(QStringLiteral("password")).toString()))
                return Envelope::error(401, QStringLiteral("Invalid credentials"));
            // Comes after the password check, so only someone who knows the password learns that
            // the account is inactive.
            if (!authRouteUserActive(*user))
                return Envelope::error(
                    403, QStringLiteral("Your account is inactive. Contact your administrator."));
            return authRouteSignInAnswer(store, *user);
        });

    server.addRoute(
        HttpMethod::Post, QStringLiteral("/auth/register"), [&store](const DevRequest &request) {
            const QJsonObject body = request.json();
            QJsonObject errors;
            // Runs before the field checks; if it leaves a message under a field that also fails
            // below, the later insert replaces that message.
            BodyCheck::textsWithin(body, &errors);
            const QString phone =
                authRouteNormalizePhone(authRouteText(body, QStringLiteral("phone")));
            const QString email = authRouteText(body, QStringLiteral("email")).toLower();
            const QString password = body.value(QStringLiteral("password")).toString();
            // The country code is already gone here, so "+91" followed by ten digits passes.
            if (phone.size() != 10)
                errors.insert(QStringLiteral("phone"),
                              QStringLiteral("Enter a valid 10-digit phone number"));
            // The email is optional: an empty one is accepted and stored as null.
            if (!email.isEmpty() && !authRouteValidEmail(email))
                errors.insert(QStringLiteral("email"),
                              QStringLiteral("Enter a valid email address"));
            if (password.size() < 8)
                errors.insert(QStringLiteral("password"),
                              QStringLiteral("Password must be at least 8 characters"));
            if (authRouteText(body, QStringLiteral("firstName")).isEmpty())
                errors.insert(QStringLiteral("firstName"),
                              QStringLiteral("First name is required"));
            if (authRouteText(body, QStringLiteral("shopName")).isEmpty())
                errors.insert(QStringLiteral("shopName"), QStringLiteral("Shop name is required"));
            const QJsonValue storeTypeId = body.value(QStringLiteral("storeTypeId"));
            // The id must be a JSON number; the text "3" is refused. toInteger() gives 0 for a
            // fraction such as 2.5, and no store type has the id 0.
            if (!storeTypeId.isDouble() || !authRouteKnownStoreType(storeTypeId.toInteger()))
                errors.insert(QStringLiteral("storeTypeId"),
                              QStringLiteral("Select a valid store type"));
            const QString pincode = authRouteText(body, QStringLiteral("pincode"));
            // May be left out, but once the field is sent it must hold six digits, so an empty
            // text is an error too.
            if (body.contains(QStringLiteral("pincode")) &&
                !QRegularExpression(QStringLiteral("^[0-9]{6}$")).match(pincode).hasMatch())
                errors.insert(QStringLiteral("pincode"),
                              QStringLiteral("Pincode must be 6 digits"));
            const QJsonValue stateId = body.value(QStringLiteral("stateId"));
            const QJsonValue cityId = body.value(QStringLiteral("cityId"));
            if (body.contains(QStringLiteral("stateId")) &&
                (!stateId.isDouble() || stateId.toInteger() < 1 ||
                 stateId.toInteger() > IndiaPlaces::stateCount()))
                errors.insert(QStringLiteral("stateId"), QStringLiteral("Select a valid state"));
            // Looked up before it is validated, since the check below needs the city's state. A
            // missing or non-numeric id becomes 0, which is expected to name no city.
            const auto city = IndiaPlaces::city(cityId.toInteger(0));
            // If both ids are sent, the city must belong to that state. A city without a state is
            // accepted, and the shop then gets a city name and no state name.
            if (body.contains(QStringLiteral("cityId")) &&
                (!cityId.isDouble() || !city ||
                 (stateId.isDouble() && city->stateId != stateId.toInteger())))
                errors.insert(QStringLiteral("cityId"), QStringLiteral("Select a valid city"));
            authRouteCheckDeviceFields(body, errors);
            // Every field has been checked by now, so the client gets all messages in one answer.
            // The searches for duplicates below run only on valid input.
            if (!errors.isEmpty())
                return Envelope::validationFailed(errors);
            // The lookup compares normalized digits, so a number stored in another notation still
            // counts as taken.
            if (authRouteFindUser(store, phone))
                return Envelope::error(
                    409, QStringLiteral("An account with this phone number already exists"));
            if (!email.isEmpty() && authRouteFindUser(store, email))
                return Envelope::error(409,
                                       QStringLiteral("An account with this email already exists"));

            const QString lastName = authRouteText(body, QStringLiteral("lastName"));
            // A last name of just "." stands for none: "First" and "." give "First " and trimming
            // removes the space left over.
            const QString name = (authRouteText(body, QStringLiteral("firstName")) + u' ' +
                                  (lastName == u"." ? QString() : lastName))
                                     .trimmed();
            // Taken once, so the user and the shop carry the same creation time, in UTC with
            // milliseconds.
            const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
            // User and shop refer to each other, so it takes three writes in this order: the user,
            // the shop with the user's id as "ownerId", and the user again with the shop's id.
            // Role and super admin flag are fixed here and never taken from the body, so a request
            // cannot ask for more rights.
            auto user = store.insert(
                authRouteUsers, {{QStringLiteral("name"), name},
                                 {QStringLiteral("email"), email.isEmpty() ? QJsonValue() : email},
                                 {QStringLiteral("phone"), phone},
                                 {QStringLiteral("role"), QStringLiteral("SHOP_ADMIN")},
                                 {QStringLiteral("isSuperAdmin"), false},
                                 {QStringLiteral("passwordHash"), PasswordHash::make(password)},
                                 {QStringLiteral("status"), QStringLiteral("ACTIVE")},
                                 {QStringLiteral("createdAt"), now}});
            if (!user)
                return authRouteNotSaved();
            QJsonObject shop{
                {QStringLiteral("name"), authRouteText(body, QStringLiteral("shopName"))},
                {QStringLiteral("ownerId"), user->value(QStringLiteral("id"))},
                {QStringLiteral("storeTypeId"), storeTypeId},
                {QStringLiteral("phone"), phone},
                {QStringLiteral("status"), QStringLiteral("ACTIVE")},
                {QStringLiteral("createdAt"), now}};
            // Copied with the type they were sent in. A field that was not sent stays absent from
            // the shop instead of being stored as null.
            for (const QString &field : {QStringLiteral("address"), QStringLiteral("latitude"),
                                         QStringLiteral("longitude")}) {
                if (body.contains(field))
                    shop.insert(field, body.value(field));
            }
            if (!pincode.isEmpty())
                shop.insert(QStringLiteral("pincode"), pincode);
            // The shop keeps the names of state and city, not their ids. The id is known to be in
            // range here, because the checks above have already returned otherwise.
            if (stateId.isDouble())
                shop.insert(QStringLiteral("state"), IndiaPlaces::stateName(stateId.toInteger()));
            if (city)
                shop.insert(QStringLiteral("city"), city->name);
            const auto createdShop = store.insert(authRouteShops, shop);
            if (!createdShop)
                return authRouteNotSaved();
            const QJsonValue shopId = createdShop->value(QStringLiteral("id"));
            // Replaces `user` with the stored result. The sign-in answer reads the shops from this
            // record; with the one from the first insert it would find no shop and leave the new
            // owner without an active one.
            user = authRouteStoreUpdate(store, *user,
                                        {{QStringLiteral("shopId"), shopId},
                                         {QStringLiteral("shopIds"), QJsonArray{shopId}}});
            if (!user)
                return authRouteNotSaved();
            return authRouteSignInAnswer(store, *user, 201);
        });

    server.addRoute(
        HttpMethod::Post, QStringLiteral("/auth/send-otp"),
        [&store, codes](const DevRequest &request) {
            const QString phone = authRouteText(request.json(), QStringLiteral("phone"));
            if (phone.isEmpty())
                return Envelope::validationFailed(
                    {{QStringLiteral("phone"), QStringLiteral("Phone number is required")}});
            const auto user = authRouteFindUser(store, phone);
            // An inactive account gets the same answer as an unknown number, and no code is issued
            // for it.
            if (!user || !authRouteUserActive(*user))
                return Envelope::error(404,
                                       QStringLiteral("No account found with this phone number"));
            // The purpose must be the same text that /auth/verify-otp passes to check(), or the
            // code would never be found.
            codes->issue(QStringLiteral("sign-in"), *user);
            return Envelope::ok(
                QJsonObject{{QStringLiteral("expiresIn"), authRouteCodeLifetimeSecs}},
                QStringLiteral("OTP sent successfully"));
        });

    server.addRoute(HttpMethod::Post, QStringLiteral("/auth/verify-otp"),
                    [&store, codes](const DevRequest &request) {
                        const QJsonObject body = request.json();
                        QJsonObject errors;
                        if (authRouteText(body, QStringLiteral("phone")).isEmpty())
                            errors.insert(QStringLiteral("phone"),
                                          QStringLiteral("Phone number is required"));
                        if (authRouteText(body, QStringLiteral("otp")).isEmpty())
                            errors.insert(QStringLiteral("otp"), QStringLiteral("OTP is required"));
                        if (!errors.isEmpty())
                            return Envelope::validationFailed(errors);
                        const auto user =
                            authRouteFindUser(store, authRouteText(body, QStringLiteral("phone")));
                        // The order matters: `user` must exist before it is read, and the code
                        // comes last because checking it uses it up. An inactive account therefore
                        // neither spends its code nor counts a wrong try. All three cases give the
                        // same message.
                        if (!user || !authRouteUserActive(*user) ||
                            !codes->check(QStringLiteral("sign-in"), *user,
                                          authRouteText(body, QStringLiteral("otp")), true))
                            return Envelope::error(400, QStringLiteral("Invalid or expired OTP"));
                        return authRouteSignInAnswer(store, *user);
                    });
}

void authRouteRegisterPassword(DevServer &server, DemoStore &store,
                               const std::shared_ptr<AuthRouteCodeBook> &codes)
{
    server.addRoute(
        HttpMethod::Post, QStringLiteral("/auth/password"),
        [&store, codes](const DevRequest &request) {
            const QString identifier =
                authRouteText(request.json(), QStringLiteral("phoneOrEmail"));
            if (identifier.isEmpty())
                return Envelope::validationFailed({{QStringLiteral("phoneOrEmail"),
                                                    QStringLiteral("Phone or email is required")}});
            const auto user = authRouteFindUser(store, identifier);
            if (!user || !authRouteUserActive(*user))
                return Envelope::error(404,
                                       QStringLiteral("No account found with this phone or email"));
            // Stored apart from a sign-in code, so asking for a reset leaves a pending sign-in
            // code working.
            codes->issue(QStringLiteral("password-reset"), *user);
            return Envelope::ok(
                QJsonObject{{QStringLiteral("expiresIn"), authRouteCodeLifetimeSecs}},
                QStringLiteral("Verification code sent"));
        });

    server.addRoute(
        HttpMethod::Post, QStringLiteral("/auth/verify-reset-otp"),
        [&store, codes](const DevRequest &request) {
            const QJsonObject body = request.json();
            const auto user =
                authRouteFindUser(store, authRouteText(body, QStringLiteral("phoneOrEmail")));
            // Passes false for consume, so the same code can be sent again with the new password.
            // Wrong codes still count here, towards the same limit of five as in the final step.
            if (!user || !codes->check(QStringLiteral("password-reset"), *user,
                                       authRouteText(body, QStringLiteral("otp")), false))
                return Envelope::error(400, QStringLiteral("Invalid or expired OTP"));
            return Envelope::ok(QJsonObject{{QStringLiteral("verified"), true}},
                                QStringLiteral("OTP verified"));
        });

    server.addRoute(
        HttpMethod::Post, QStringLiteral("/auth/reset-password-verify"),
        [&store, codes](const DevRequest &request) {
            const QJsonObject body = request.json();
            const QString newPassword = body.value(QStringLiteral("newPassword")).toString();
            // Checked before the code, so a password that is too short does not use the code up
            // and the client can try again with a longer one.
            if (newPassword.size() < 8)
                return Envelope::validationFailed(
                    {{QStringLiteral("newPassword"),
                      QStringLiteral("Password must be at least 8 characters")}});
            const auto user =
                authRouteFindUser(store, authRouteText(body, QStringLiteral("phoneOrEmail")));
            // This time the code is consumed, so it can set one password only. That happens before
            // the write below: if saving fails, a new code has to be requested.
            if (!user || !codes->check(QStringLiteral("password-reset"), *user,
                                       authRouteText(body, QStringLiteral("otp")), true))
                return Envelope::error(400, QStringLiteral("Invalid or expired OTP"));
            if (!authRouteStoreUpdate(
                    store, *user,
                    {{QStringLiteral("passwordHash"), PasswordHash::make(newPassword)}}))
                return authRouteNotSaved();
            // Every session of the account ends with the old password.
            JwtTokens::revokeSessionsOf(store,
                                        DemoStore::idText(user->value(QStringLiteral("id"))));
            return Envelope::ok(QJsonObject(), QStringLiteral("Password reset successfully"));
        });

    // Signing out needs no valid access token: an expired one must not keep the refresh token
    // alive.
    server.addRoute(
        HttpMethod::Post, QStringLiteral("/auth/logout"), [&store](const DevRequest &request) {
            const QString refreshToken =
                request.json().value(QStringLiteral("refreshToken")).toString();
            // The refresh token is optional; a request carrying only an access token still goes on
            // to end its session below.
            if (!refreshToken.isEmpty())
                JwtTokens::revokeRefreshToken(store, refreshToken);
            // The access token of the session stops working with it, not when it expires.
            const QByteArray authorization = request.header("Authorization").trimmed();
            // "Bearer " has seven characters, so mid(7) leaves the token. The prefix is matched
            // with its exact case; any other header, or none, gives an empty token.
            const QString accessToken = authorization.startsWith("Bearer ")
                                            ? QString::fromLatin1(authorization.mid(7).trimmed())
                                            : QString();
            // Either token may be empty here, depending on what the client sent, so endSessions
            // must be able to take empty ones.
            if (!JwtTokens::endSessions(store, {refreshToken, accessToken}))
                return Envelope::error(500, QStringLiteral("Could not save the change"));
            return Envelope::ok(QJsonObject(), QStringLiteral("Logged out successfully"));
        });
}

// The PIN belongs to the user record and not to a shop, so these handlers authenticate with
// ShopScope::ignore. They return the failure of that check first and take the user id from the
// token, never from the body. The record is then read from the store for each request, so the hash
// and the count of wrong tries are current.
void authRouteRegisterPin(DevServer &server, DemoStore &store)
{
    server.addRoute(
        HttpMethod::Get, QStringLiteral("/auth/pin/status"), [&store](const DevRequest &request) {
            const auto auth = RequestAuth::check(request, store, RequestAuth::ShopScope::ignore);
            if (!auth)
                return auth.failure();
            const auto user = store.get(authRouteUsers, auth.userId());
            return Envelope::ok(authRoutePinStatus(user.value_or(QJsonObject())));
        });

    server.addRoute(
        HttpMethod::Post, QStringLiteral("/auth/pin/setup"), [&store](const DevRequest &request) {
            const auto auth = RequestAuth::check(request, store, RequestAuth::ShopScope::ignore);
            if (!auth)
                return auth.failure();
            const QJsonObject body = request.json();
            QJsonObject errors;
            authRouteCheckNewPin(body, QStringLiteral("pin"), errors);
            if (!errors.isEmpty())
                return Envelope::validationFailed(errors);
            const QJsonObject user =
                store.get(authRouteUsers, auth.userId()).value_or(QJsonObject());
            // An existing PIN is not overwritten here: replacing it takes the current PIN (change)
            // or the password (reset), not just a signed-in session.
            if (!user.value(QStringLiteral("appPinHash")).toString().isEmpty())
                return Envelope::error(409, QStringLiteral("PIN is already configured"));
            return authRouteSavePin(
                store, user, PasswordHash::make(body.value(QStringLiteral("pin")).toString()),
                QStringLiteral("PIN set up successfully"));
        });

    server.addRoute(
        HttpMethod::Post, QStringLiteral("/auth/pin/verify"), [&store](const DevRequest &request) {
            const auto auth = RequestAuth::check(request, store, RequestAuth::ShopScope::ignore);
            if (!auth)
                return auth.failure();
            const QJsonObject user =
                store.get(authRouteUsers, auth.userId()).value_or(QJsonObject());
            if (const auto unavailable = authRoutePinUnavailable(user))
                return *unavailable;
            // The form is not checked first: a missing PIN or one sent as a number is read as an
            // empty text and goes through the same comparison as any other.
            const QString pin = request.json().value(QStringLiteral("pin")).toString();
            QJsonObject result{{QStringLiteral("maxAttempts"), authRouteMaxPinAttempts},
                               {QStringLiteral("hasPin"), true}};
            if (PasswordHash::matches(user.value(QStringLiteral("appPinHash")).toString(), pin)) {
                // Clears earlier failures, so only wrong tries in a row add up to a lock. If that
                // cannot be saved the client gets an error, not a verified PIN.
                if (!authRouteStoreUpdate(store, user, {{QStringLiteral("pinFailedAttempts"), 0}}))
                    return authRouteNotSaved();
                result.insert(QStringLiteral("valid"), true);
                result.insert(QStringLiteral("failedAttempts"), 0);
                return Envelope::ok(result, QStringLiteral("PIN verified"));
            }
            result.insert(QStringLiteral("valid"), false);
            // A wrong PIN is still answered with status 200, so clients must read "valid"; change
            // and remove answer 400 instead. The count sent is the new one: after the fifth wrong
            // try it equals "maxAttempts", and the next request gets 423.
            result.insert(QStringLiteral("failedAttempts"), authRouteCountWrongPin(store, user));
            return Envelope::ok(result, QStringLiteral("Incorrect PIN"));
        });

    server.addRoute(
        HttpMethod::Post, QStringLiteral("/auth/pin/change"), [&store](const DevRequest &request) {
            const auto auth = RequestAuth::check(request, store, RequestAuth::ShopScope::ignore);
            if (!auth)
                return auth.failure();
            const QJsonObject body = request.json();
            QJsonObject errors;
            // Comes before the current PIN is compared, so a malformed or mistyped new PIN does
            // not cost one of the five attempts.
            authRouteCheckNewPin(body, QStringLiteral("newPin"), errors);
            if (!errors.isEmpty())
                return Envelope::validationFailed(errors);
            const QJsonObject user =
                store.get(authRouteUsers, auth.userId()).value_or(QJsonObject());
            if (const auto unavailable = authRoutePinUnavailable(user))
                return *unavailable;
            // Wrong tries here, at remove and at verify share one count, so switching between the
            // routes gives no extra attempts.
            if (!authRouteMatchPin(store, user,
                                   body.value(QStringLiteral("currentPin")).toString()))
                return Envelope::error(400, QStringLiteral("Incorrect current PIN"));
            return authRouteSavePin(
                store, user, PasswordHash::make(body.value(QStringLiteral("newPin")).toString()),
                QStringLiteral("PIN changed successfully"));
        });

    server.addRoute(
        HttpMethod::Post, QStringLiteral("/auth/pin/remove"), [&store](const DevRequest &request) {
            const auto auth = RequestAuth::check(request, store, RequestAuth::ShopScope::ignore);
            if (!auth)
                return auth.failure();
            const QJsonObject user =
                store.get(authRouteUsers, auth.userId()).value_or(QJsonObject());
            if (const auto unavailable = authRoutePinUnavailable(user))
                return *unavailable;
            if (!authRouteMatchPin(store, user,
                                   request.json().value(QStringLiteral("pin")).toString()))
                return Envelope::error(400, QStringLiteral("Incorrect PIN"));
            // An empty hash is how "no PIN" is stored: the status then reports "hasPin" as false
            // and setup is possible again.
            return authRouteSavePin(store, user, QString(),
                                    QStringLiteral("PIN removed successfully"));
        });

    server.addRoute(
        HttpMethod::Post, QStringLiteral("/auth/pin/reset"), [&store](const DevRequest &request) {
            const auto auth = RequestAuth::check(request, store, RequestAuth::ShopScope::ignore);
            if (!auth)
                return auth.failure();
            const QJsonObject body = request.json();
            QJsonObject errors;
            if (authRouteText(body, QStringLiteral("identifier")).isEmpty())
                errors.insert(QStringLiteral("identifier"),
                              QStringLiteral("Phone or email is required"));
            if (body.value(QStringLiteral("password")).toString().isEmpty())
                errors.insert(QStringLiteral("password"), QStringLiteral("Password is required"));
            authRouteCheckNewPin(body, QStringLiteral("pin"), errors);
            if (!errors.isEmpty())
                return Envelope::validationFailed(errors);
            // Neither the lock nor a missing PIN is checked here, so a reset works after too many
            // wrong tries and also for a user who never had a PIN.
            const QJsonObject user =
                store.get(authRouteUsers, auth.userId()).value_or(QJsonObject());
            const auto named =
                authRouteFindUser(store, authRouteText(body, QStringLiteral("identifier")));
            // The identifier must lead to the signed-in user, so the credentials of another
            // account do not work. A wrong password here does not add to the wrong-PIN count.
            if (!named || DemoStore::idText(named->value(QStringLiteral("id"))) != auth.userId() ||
                !PasswordHash::matches(user.value(QStringLiteral("passwordHash")).toString(),
                                       body.value(QStringLiteral("password")).toString()))
                return Envelope::error(400, QStringLiteral("Invalid credentials"));
            // Saving also sets the count to 0, which is what lifts the lock.
            return authRouteSavePin(
                store, user, PasswordHash::make(body.value(QStringLiteral("pin")).toString()),
                QStringLiteral("PIN reset successfully"));
        });

    server.addRoute(
        HttpMethod::Patch, QStringLiteral("/auth/pin/require/<shopId>"),
        [&store](const DevRequest &request) {
            // The first check leaves shops aside, so a bad token is answered before the shop of
            // the path is looked at.
            const auto auth = RequestAuth::check(request, store, RequestAuth::ShopScope::ignore);
            if (!auth)
                return auth.failure();
            // The shop of the path must be one the user works in, like a shop header.
            DevRequest scoped = request;
            // Put in front of the headers the client sent, so that a lookup taking the first match
            // finds the shop of the path and not an "x-shop-id" of the request. The change is made
            // on a copy, and the body is still read from the original.
            scoped.headers.prepend(
                {QByteArrayLiteral("x-shop-id"), request.arg(QStringLiteral("shopId")).toUtf8()});
            const auto shopAuth =
                RequestAuth::check(scoped, store, RequestAuth::ShopScope::required);
            if (!shopAuth)
                return shopAuth.failure();
            const QJsonValue flag = request.json().value(QStringLiteral("requireAppPin"));
            // Only a JSON boolean passes; the text "true" and the number 1 are refused, so the
            // stored flag always reads back through toBool().
            if (!flag.isBool())
                return Envelope::validationFailed(
                    {{QStringLiteral("requireAppPin"),
                      QStringLiteral("requireAppPin must be true or false")}});
            // The flag is written to the user record, not to the shop. The shop id only decides
            // whether the request is allowed, so the setting holds for the user in every shop.
            const auto updated =
                authRouteStoreUpdate(store, auth.user(), {{QStringLiteral("requireAppPin"), flag}});
            if (!updated)
                return authRouteNotSaved();
            return Envelope::ok(authRoutePinStatus(*updated),
                                QStringLiteral("PIN requirement updated"));
        });
}

// These handlers make no authentication check, so the lists can be read before an account exists,
// as filling in a registration needs them.
void authRouteRegisterReference(DevServer &server)
{
    server.addRoute(HttpMethod::Get, QStringLiteral("/store-types"), [](const DevRequest &) {
        QJsonArray rows;
        int sortOrder = 0;
        // Incremented before use, so the first row gets 1.
        for (const auto &type : authRouteStoreTypes)
            rows.append(authRouteStoreTypeJson(type, ++sortOrder));
        return Envelope::ok(rows);
    });

    server.addRoute(HttpMethod::Get, QStringLiteral("/geo/states"), [](const DevRequest &request) {
        QJsonArray rows;
        // State ids run from 1 to stateCount() inclusive, the same range registration accepts.
        for (int id = 1; id <= IndiaPlaces::stateCount(); ++id)
            rows.append(QJsonObject{{QStringLiteral("id"), id},
                                    {QStringLiteral("name"), IndiaPlaces::stateName(id)},
                                    {QStringLiteral("countryId"), 101}});
        return Envelope::page(rows, request, 100);
    });

    server.addRoute(HttpMethod::Get, QStringLiteral("/geo/cities"), [](const DevRequest &request) {
        bool numeric = false;
        // For a missing or non-numeric value such as "12x", toInt() gives 0 and leaves `numeric`
        // false, so the client gets a validation error instead of an empty list.
        const int stateId = request.queryValue(QStringLiteral("stateId")).trimmed().toInt(&numeric);
        if (!numeric || stateId < 1 || stateId > IndiaPlaces::stateCount())
            return Envelope::validationFailed(
                {{QStringLiteral("stateId"), QStringLiteral("A valid stateId is required")}});
        QJsonArray rows;
        for (const IndiaPlaces::City &city : IndiaPlaces::citiesOf(stateId))
            rows.append(QJsonObject{{QStringLiteral("id"), city.id},
                                    {QStringLiteral("name"), city.name},
                                    {QStringLiteral("stateId"), stateId}});
        return Envelope::page(rows, request, 500);
    });
}

} // namespace

void registerAuthRoutes(DevServer &server, DemoStore &store)
{
    // One book for both groups of handlers. Each lambda that needs it copies the shared pointer,
    // which keeps the book alive after this function returns.
    const auto codes = std::make_shared<AuthRouteCodeBook>();
    authRouteRegisterSignIn(server, store, codes);
    authRouteRegisterPassword(server, store, codes);
    authRouteRegisterPin(server, store);
    authRouteRegisterReference(server);
}
