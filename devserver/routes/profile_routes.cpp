/*
 * Reads and changes a shop's profile and logo, and answers the legal pages, the deletion steps and
 * the password change. Profile data passes through two translations: profileChanges turns the
 * request's nested names into the flat names of the shop record, and profileOf turns a record back
 * into the nested answer. The detail and image handlers check access to the shop in the path, then
 * that the shop exists, then the input, and only then write. Their answers are built from the
 * record that the update returned.
 */
#include "auth/request_auth.h"
#include "catalogue/multipart_body.h"
#include "catalogue/uploads.h"
#include "demo_store.h"
#include "dev_server.h"
#include "envelope.h"
#include "password_hash.h"
#include "routes/routes.h"
#include "validation/body_check.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>

// The store profile of a shop ("shops/<id>/details" and "/image"), the legal pages, the
// password change and the account deletion steps.
//
// The profile lives on the shop record: the shop form's members ("name", "phone", "email",
// "address", "city", "state", "pincode", "gstin", "logo") and the profile's own ("ownerName",
// "tagline", "description", "alternatePhoneNumber", "website", "supportPhone", "supportEmail",
// "landmark", "cityId", "stateId", "businessRegistrationNumber", "panNumber", "vatNumber",
// "fssaiNumber", and the receipt switches "receiptShowStoreLogo" and "receiptShowGstNumber", on
// until saved). A saved city or state id replaces the stored name, so the details then carry
// the id alone.

namespace ProfileRoutesDetail {

const QString profileShops = QStringLiteral("shops");
const QString profileUsers = QStringLiteral("users");

// Turns an absent member into an explicit null. Putting an undefined value into a QJsonObject
// leaves the key out, so without this step clients would see keys come and go with the shop's
// data.
QJsonValue member(const QJsonObject &shop, const QString &key)
{
    const QJsonValue value = shop.value(key);
    return value.isUndefined() ? QJsonValue(QJsonValue::Null) : value;
}

// The name saved on the shop wins, even when it is an empty string. If it is absent, null or not
// text, the name of the user under "ownerId" is used, and an unknown owner gives empty text.
QString ownerNameOf(const DemoStore &store, const QJsonObject &shop)
{
    if (shop.value(QStringLiteral("ownerName")).isString())
        return shop.value(QStringLiteral("ownerName")).toString();
    const auto owner =
        store.get(profileUsers, DemoStore::idText(shop.value(QStringLiteral("ownerId"))));
    return owner ? owner->value(QStringLiteral("name")).toString() : QString();
}

// A new profile field needs its stored name here and in profileChanges; if the two differ, a saved
// value does not show up in the answer. The country and the localization are the same for every
// shop and are not read from the record.
QJsonObject profileOf(const DemoStore &store, const QJsonObject &shop)
{
    // Shortens the lookups below and sends them through member, so they give null for what the
    // shop lacks. Latin-1 is enough because the keys are plain ASCII.
    const auto m = [&shop](const char *key) { return member(shop, QString::fromLatin1(key)); };
    return {
        {QStringLiteral("id"), shop.value(QStringLiteral("id"))},
        {QStringLiteral("ownerName"), ownerNameOf(store, shop)},
        {QStringLiteral("storeName"), m("name")},
        {QStringLiteral("storeTypeId"), m("storeTypeId")},
        {QStringLiteral("imageUrl"), m("logo")},
        {QStringLiteral("tagline"), m("tagline")},
        {QStringLiteral("description"), m("description")},
        {QStringLiteral("contactInfo"),
         QJsonObject{{QStringLiteral("phoneNumber"), m("phone")},
                     {QStringLiteral("alternatePhoneNumber"), m("alternatePhoneNumber")},
                     {QStringLiteral("email"), m("email")},
                     {QStringLiteral("website"), m("website")},
                     {QStringLiteral("supportPhone"), m("supportPhone")},
                     {QStringLiteral("supportEmail"), m("supportEmail")}}},
        {QStringLiteral("address"),
         QJsonObject{{QStringLiteral("streetAddress"), m("address")},
                     {QStringLiteral("landmark"), m("landmark")},
                     {QStringLiteral("city"), m("city")},
                     {QStringLiteral("state"), m("state")},
                     {QStringLiteral("country"), QStringLiteral("India")},
                     {QStringLiteral("cityId"), m("cityId")},
                     {QStringLiteral("stateId"), m("stateId")},
                     {QStringLiteral("countryId"), 101},
                     {QStringLiteral("pincode"), m("pincode")}}},
        {QStringLiteral("businessDetails"),
         QJsonObject{
             {QStringLiteral("businessRegistrationNumber"), m("businessRegistrationNumber")},
             {QStringLiteral("gstNumber"), m("gstin")},
             {QStringLiteral("panNumber"), m("panNumber")},
             {QStringLiteral("vatNumber"), m("vatNumber")},
             {QStringLiteral("fssaiNumber"), m("fssaiNumber")}}},
        {QStringLiteral("receiptSettings"),
         QJsonObject{{QStringLiteral("showStoreLogo"),
                      shop.value(QStringLiteral("receiptShowStoreLogo")).toBool(true)},
                     {QStringLiteral("showGSTNumber"),
                      shop.value(QStringLiteral("receiptShowGstNumber")).toBool(true)}}},
        {QStringLiteral("localization"),
         QJsonObject{{QStringLiteral("currency"), QStringLiteral("INR")},
                     {QStringLiteral("currencySymbol"), QStringLiteral("\u20B9")},
                     {QStringLiteral("timezone"), QStringLiteral("Asia/Kolkata")},
                     {QStringLiteral("language"), QStringLiteral("en")}}},
        {QStringLiteral("createdAt"), m("createdAt")},
        {QStringLiteral("updatedAt"), m("updatedAt")},
    };
}

// Copies the members of `from` that are present into `changes` under the shop's names.
void copyMembers(const QJsonObject &from, const QList<QPair<QString, QString>> &names,
                 QJsonObject &changes)
{
    // Presence decides, not content: a sent null is copied and overwrites the stored value, while
    // an absent member leaves it alone. So {"tagline": null} clears the tagline and {} changes
    // nothing.
    for (const auto &[wire, stored] : names) {
        if (from.contains(wire))
            changes.insert(stored, from.value(wire));
    }
}

// Anything that is not a string counts as blank, so null, 5 and "  " are all refused where a name
// is required.
bool isBlankText(const QJsonValue &value)
{
    return !value.isString() || value.toString().trimmed().isEmpty();
}

// The shop members a details PATCH changes, and the field errors of what it sends.
QJsonObject profileChanges(const QJsonObject &body, QJsonObject &errors)
{
    static const QRegularExpression emailPattern(QStringLiteral(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)"));
    // Values are copied before they are checked, so refused ones can be in here too. The result
    // may be used only when `errors` is empty.
    QJsonObject changes;
    // Reports into the same `errors` object as the checks below. A later insert under the same key
    // replaces the earlier message.
    BodyCheck::textsWithin(body, &errors);
    copyMembers(body,
                {{QStringLiteral("ownerName"), QStringLiteral("ownerName")},
                 {QStringLiteral("storeName"), QStringLiteral("name")},
                 {QStringLiteral("storeTypeId"), QStringLiteral("storeTypeId")},
                 {QStringLiteral("tagline"), QStringLiteral("tagline")},
                 {QStringLiteral("description"), QStringLiteral("description")}},
                changes);
    // Checked only when sent: a PATCH that leaves the owner name out is fine, but one that sends
    // it must not blank it.
    if (body.contains(QStringLiteral("ownerName")) &&
        isBlankText(body.value(QStringLiteral("ownerName"))))
        errors.insert(QStringLiteral("ownerName"), QStringLiteral("Owner name is required"));
    if (body.contains(QStringLiteral("storeName")) &&
        isBlankText(body.value(QStringLiteral("storeName"))))
        errors.insert(QStringLiteral("storeName"), QStringLiteral("Store name is required"));

    // A missing "contactInfo", or one that is not an object, reads as an empty object, so nothing
    // is copied from it. The other nested sections below are read in the same way.
    const QJsonObject contact = body.value(QStringLiteral("contactInfo")).toObject();
    copyMembers(contact,
                {{QStringLiteral("phoneNumber"), QStringLiteral("phone")},
                 {QStringLiteral("alternatePhoneNumber"), QStringLiteral("alternatePhoneNumber")},
                 {QStringLiteral("email"), QStringLiteral("email")},
                 {QStringLiteral("website"), QStringLiteral("website")},
                 {QStringLiteral("supportPhone"), QStringLiteral("supportPhone")},
                 {QStringLiteral("supportEmail"), QStringLiteral("supportEmail")}},
                changes);
    // Only text is matched against the pattern. A null e-mail therefore passes and clears the
    // stored one, while an empty string is refused.
    const QJsonValue email = contact.value(QStringLiteral("email"));
    if (email.isString() && !emailPattern.match(email.toString()).hasMatch())
        errors.insert(QStringLiteral("contactInfo.email"),
                      QJsonArray{QStringLiteral("Enter a valid email address")});

    // The names "city" and "state" are not in the list, so sending them has no effect; the place
    // is changed through the ids below.
    const QJsonObject address = body.value(QStringLiteral("address")).toObject();
    copyMembers(address,
                {{QStringLiteral("streetAddress"), QStringLiteral("address")},
                 {QStringLiteral("landmark"), QStringLiteral("landmark")},
                 {QStringLiteral("pincode"), QStringLiteral("pincode")}},
                changes);
    // An id replaces the stored name; an absent id keeps both.
    for (const auto &[idKey, nameKey] :
         {QPair<QString, QString>{QStringLiteral("cityId"), QStringLiteral("city")},
          QPair<QString, QString>{QStringLiteral("stateId"), QStringLiteral("state")}}) {
        // Without this test an absent id would go on to the number check as an undefined value.
        if (!address.contains(idKey))
            continue;
        const QJsonValue id = address.value(idKey);
        QString refusal;
        // The check's own text in `refusal` is not passed on; the client gets a message for the
        // field instead, such as "Choose a valid city" under "address.cityId". The `continue`
        // keeps a refused id from clearing the stored name.
        if (!BodyCheck::number(id, BodyCheck::placeId, &refusal)) {
            errors.insert(QStringLiteral("address.") + idKey,
                          QJsonArray{QStringLiteral("Choose a valid ") + nameKey});
            continue;
        }
        changes.insert(idKey, id);
        // The old name would belong to the previous place, so it is set to null together with the
        // new id.
        changes.insert(nameKey, QJsonValue::Null);
    }

    const QJsonObject business = body.value(QStringLiteral("businessDetails")).toObject();
    // Only the tax number changes its name on the way in, from "gstNumber" to "gstin"; the others
    // are stored under the names they are sent with.
    copyMembers(business,
                {{QStringLiteral("businessRegistrationNumber"),
                  QStringLiteral("businessRegistrationNumber")},
                 {QStringLiteral("gstNumber"), QStringLiteral("gstin")},
                 {QStringLiteral("panNumber"), QStringLiteral("panNumber")},
                 {QStringLiteral("vatNumber"), QStringLiteral("vatNumber")},
                 {QStringLiteral("fssaiNumber"), QStringLiteral("fssaiNumber")}},
                changes);

    const QJsonObject receipt = body.value(QStringLiteral("receiptSettings")).toObject();
    for (const auto &[wire, stored] :
         {QPair<QString, QString>{QStringLiteral("showStoreLogo"),
                                  QStringLiteral("receiptShowStoreLogo")},
          QPair<QString, QString>{QStringLiteral("showGSTNumber"),
                                  QStringLiteral("receiptShowGstNumber")}}) {
        if (!receipt.contains(wire))
            continue;
        // Only a real true or false is stored. profileOf reads these switches with a default of
        // true, so a stored text such as "false" would come back as on.
        if (receipt.value(wire).isBool())
            changes.insert(stored, receipt.value(wire));
        else
            errors.insert(QStringLiteral("receiptSettings.") + wire,
                          QJsonArray{QStringLiteral("Must be true or false")});
    }
    return changes;
}

void registerProfileDetailRoutes(DevServer &server, DemoStore &store)
{
    server.addRoute(HttpMethod::Get, QStringLiteral("/shops/<id>/details"),
                    [&store](const DevRequest &request) {
                        const auto auth = RequestAuth::checkPathShop(request, store);
                        if (!auth)
                            return auth.failure();
                        const auto shop =
                            store.get(profileShops, request.arg(QStringLiteral("id")));
                        if (!shop)
                            return Envelope::error(404, QStringLiteral("Shop not found"));
                        return Envelope::ok(profileOf(store, *shop),
                                            QStringLiteral("Shop details fetched successfully"));
                    });

    server.addRoute(HttpMethod::Patch, QStringLiteral("/shops/<id>/details"),
                    [&store](const DevRequest &request) {
                        const auto auth = RequestAuth::checkPathShop(request, store);
                        if (!auth)
                            return auth.failure();
                        const QString id = request.arg(QStringLiteral("id"));
                        // Looked up before the body is read, so an unknown shop gets the 404
                        // whatever was sent.
                        if (!store.get(profileShops, id))
                            return Envelope::error(404, QStringLiteral("Shop not found"));
                        QJsonObject errors;
                        QJsonObject changes = profileChanges(request.json(), errors);
                        // One bad field stops the whole PATCH. Nothing is written, and the client
                        // gets all the collected errors at once.
                        if (!errors.isEmpty())
                            return Envelope::validationFailed(errors);
                        // Added after the check and whatever was sent, so even an empty body that
                        // passes moves the time of the last change.
                        changes.insert(QStringLiteral("updatedAt"),
                                       QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
                        const auto updated = store.update(profileShops, id, changes);
                        if (!updated)
                            return Envelope::error(500,
                                                   QStringLiteral("The change could not be saved"));
                        // Presents the record as the update returned it, which spares a second
                        // read and shows the new values.
                        return Envelope::ok(profileOf(store, *updated),
                                            QStringLiteral("Shop details updated successfully"));
                    });

    server.addRoute(
        HttpMethod::Post, QStringLiteral("/shops/<id>/image"), [&store](const DevRequest &request) {
            const auto auth = RequestAuth::checkPathShop(request, store);
            if (!auth)
                return auth.failure();
            const QString id = request.arg(QStringLiteral("id"));
            if (!store.get(profileShops, id))
                return Envelope::error(404, QStringLiteral("Shop not found"));
            // A body that cannot be parsed gives an empty result. The loop below then runs over an
            // empty list, and the request ends in the same refusal as one without an image.
            const auto form = MultipartBody::parse(
                request.header(QByteArrayLiteral("content-type")), request.body);
            // The last image part is the logo; one file is saved, or none.
            std::optional<MultipartBody::Part> logo;
            for (const MultipartBody::Part &file :
                 form ? form->files() : QList<MultipartBody::Part>()) {
                // Parts under other names are skipped. Each match replaces the one before, so of
                // two "imageUrl" parts the second is used, and nothing is saved until the loop is
                // done.
                if (file.name == u"imageUrl")
                    logo = file;
            }
            UploadBatch uploads(store);
            // Empty both when no image part came and when save did not accept it; the two cases
            // share the message below.
            const std::optional<QString> stored = logo ? uploads.save(*logo) : std::nullopt;
            if (!stored)
                return Envelope::validationFailed(
                    {{QStringLiteral("imageUrl"),
                      QStringLiteral("Upload a JPEG, PNG, WebP or GIF image")}});
            // The logo and the time of change go into one update, so the record does not get one
            // without the other.
            const auto updated =
                store.update(profileShops, id,
                             {{QStringLiteral("logo"), *stored},
                              {QStringLiteral("updatedAt"),
                               QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}});
            if (!updated)
                return Envelope::error(500, QStringLiteral("The change could not be saved"));
            // Must come after the update: only then does the shop record refer to the file. On the
            // 500 path above, the batch goes out of scope without having been told to keep it.
            uploads.keep();
            return Envelope::ok(profileOf(store, *updated),
                                QStringLiteral("Shop image updated successfully"));
        });
}

// The title is used twice, as its own member and as the heading in the HTML. Both values are
// filled in with one arg call, so a "%2" inside the title would stay plain text and not be taken
// for the body's place.
QJsonObject legalPage(const QString &title, const QString &body)
{
    return {{QStringLiteral("title"), title},
            {QStringLiteral("htmlContent"),
             QStringLiteral("<h1>%1</h1><p style=\"color: #333;\">%2</p>").arg(title, body)}};
}

// The legal pages take no sign-in and do not touch the store, so their handlers capture nothing.
// The other two routes need a signed-in user but no shop, which is why they pass
// ShopScope::ignore.
void registerAccountRoutes(DevServer &server, DemoStore &store)
{
    server.addRoute(
        HttpMethod::Get, QStringLiteral("/legal/privacy-policy"), [](const DevRequest &) {
            return Envelope::ok(legalPage(
                QStringLiteral("Privacy Policy"),
                QStringLiteral("Your shop's data stays with your account. It is used to run your "
                               "store and is never sold.")));
        });
    server.addRoute(
        HttpMethod::Get, QStringLiteral("/legal/terms-and-conditions"), [](const DevRequest &) {
            return Envelope::ok(
                legalPage(QStringLiteral("Terms & Conditions"),
                          QStringLiteral("Use the service for lawful trade only. Keep your "
                                         "password and app PIN to yourself.")));
        });

    // Gives instructions only; calling it does not delete or mark anything.
    server.addRoute(HttpMethod::Get, QStringLiteral("/auth/account-deletion-steps"),
                    [&store](const DevRequest &request) {
                        const auto auth =
                            RequestAuth::check(request, store, RequestAuth::ShopScope::ignore);
                        if (!auth)
                            return auth.failure();
                        return Envelope::ok(QJsonObject{
                            {QStringLiteral("steps"),
                             QJsonArray{QStringLiteral("Export the reports you want to keep."),
                                        QStringLiteral("Write to support from the e-mail address "
                                                       "of your account."),
                                        QStringLiteral("Confirm the request when support calls "
                                                       "you.")}},
                            {QStringLiteral("note"), QStringLiteral("This action is permanent.")}});
                    });

    // The session stays: no token is revoked.
    server.addRoute(
        HttpMethod::Post, QStringLiteral("/auth/password/change"),
        [&store](const DevRequest &request) {
            const auto auth = RequestAuth::check(request, store, RequestAuth::ShopScope::ignore);
            if (!auth)
                return auth.failure();
            const QJsonObject body = request.json();
            // A missing or non-text password reads as empty text and so falls under the length
            // rule below.
            const QString newPassword = body.value(QStringLiteral("newPassword")).toString();
            // The profile's change takes the rule its screen checks, and says which it is.
            if (newPassword.size() < 6) {
                // The same text serves as the overall message and as the field's error. The length
                // is checked before the old password, so "abcde" gets this answer even when the
                // old password is wrong too. QString counts UTF-16 units, so a character outside
                // the basic plane counts as two.
                const QString rule = QStringLiteral("New password must be at least 6 characters");
                return Envelope::error(422, rule, {{QStringLiteral("newPassword"), rule}});
            }
            // Read from the store by the signed-in user's id; no user id from the body is looked
            // at, so callers can change only their own password.
            const QJsonObject user = store.get(profileUsers, auth.userId()).value_or(QJsonObject());
            if (!PasswordHash::matches(user.value(QStringLiteral("passwordHash")).toString(),
                                       body.value(QStringLiteral("oldPassword")).toString()))
                return Envelope::error(400, QStringLiteral("Current password is incorrect"));
            // Reached only after the old password matched. The update names the hash alone, and a
            // failed write is reported as a 500 and not as success.
            if (!store.update(profileUsers, auth.userId(),
                              {{QStringLiteral("passwordHash"), PasswordHash::make(newPassword)}}))
                return Envelope::error(500, QStringLiteral("The change could not be saved"));
            return Envelope::ok(QJsonObject(), QStringLiteral("Password changed successfully"));
        });
}

} // namespace ProfileRoutesDetail

void registerProfileRoutes(DevServer &server, DemoStore &store)
{
    // Both helpers add separate paths to the same server; a new profile route belongs in one of
    // them to be registered from here.
    ProfileRoutesDetail::registerProfileDetailRoutes(server, store);
    ProfileRoutesDetail::registerAccountRoutes(server, store);
}
