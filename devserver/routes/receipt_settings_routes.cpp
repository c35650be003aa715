/*
 * Reads and saves a shop's settings document, and answers a test print and a printer list with
 * fixed replies. A save goes through the caller's access to the shop, the shop's existence, the
 * shape of the body and refusedSettings before saveSettings runs, so a refused request writes
 * nothing. Reading and saving both answer through settingsOf, which gives the client the same form
 * of the document each time.
 */
#include "auth/request_auth.h"
#include "demo_store.h"
#include "dev_server.h"
#include "envelope.h"
#include "routes/routes.h"
#include "validation/body_check.h"

#include <QJsonArray>

// A shop's settings document ("shops/<id>/settings"), kept in "shop_settings" under the shop's
// id: a save merges every member it sends into the stored document, so keys one client does not
// know (the shop's tax settings) stay as they are. The shop's GST number is not part of it: it
// is in the shop's business details.

namespace ReceiptSettingsRoutesDetail {
const QString settingsCollection = QStringLiteral("shop_settings");
const QString shopsCollection = QStringLiteral("shops");

QJsonObject settingsOf(const DemoStore &store, const QString &shopId)
{
    // A shop that has not saved anything yet reads as an empty object, not as an error. The "id"
    // is taken out because it is the record's key in the store and not a setting.
    QJsonObject settings = store.get(settingsCollection, shopId).value_or(QJsonObject());
    settings.remove(QStringLiteral("id"));
    return settings;
}

bool saveSettings(DemoStore &store, const QString &shopId, const QJsonObject &changes)
{
    // Only a stored document can be updated, so the first save of a shop takes the insert below
    // instead.
    if (store.get(settingsCollection, shopId))
        return store.update(settingsCollection, shopId, changes).has_value();
    QJsonObject record = changes;
    // The record takes the shop's id as its own, which is how the next get by shop id finds it.
    record.insert(QStringLiteral("id"), shopId);
    return store.insert(settingsCollection, record).has_value();
}
// The members the receipt settings page saves, each checked by its kind; others are merged as
// sent, within the texts' bounds.
std::optional<DevResponse> refusedSettings(const QJsonObject &changes)
{
    // The checks share this object and none of them returns early, so one answer can report the
    // faults of several members.
    QJsonObject errors;
    BodyCheck::textsWithin(changes, &errors);
    BodyCheck::Fields read(changes, &errors);
    read.number(u"printCopies", BodyCheck::copies);
    read.number(u"defaultGstRate", BodyCheck::gstRate);
    // A member missing from these lists meets only the text bounds above: a new switch has to be
    // added here, or it is stored with whatever type the client sent.
    for (const QString &key :
         {QStringLiteral("showGst"), QStringLiteral("showTax"), QStringLiteral("showLogo"),
          QStringLiteral("autoPrintDigital"), QStringLiteral("automaticWeight"),
          QStringLiteral("whatsappReceiptEnabled"), QStringLiteral("emailReceiptEnabled"),
          QStringLiteral("showLogoOnInvoice"), QStringLiteral("showGstinOnInvoice"),
          QStringLiteral("showCashierOnInvoice"), QStringLiteral("showCustomerOnInvoice"),
          QStringLiteral("showBarcodeOnInvoice"), QStringLiteral("pricesIncludeTax")})
        read.flag(key);
    for (const QString &key : {QStringLiteral("receiptTemplate"), QStringLiteral("paperWidth"),
                               QStringLiteral("fontSize"), QStringLiteral("headerText"),
                               QStringLiteral("footerText"), QStringLiteral("printerConnection")})
        read.text(key, BodyCheck::Limits::shortText);
    // No value means the changes may be saved; callers treat a value as the finished answer.
    if (errors.isEmpty())
        return std::nullopt;
    return Envelope::validationFailed(errors);
}
} // namespace ReceiptSettingsRoutesDetail

void registerReceiptSettingsRoutes(DevServer &server, DemoStore &store)
{
    using namespace ReceiptSettingsRoutesDetail;
    server.addRoute(HttpMethod::Get, QStringLiteral("/shops/<id>/settings"),
                    [&store](const DevRequest &request) {
                        const auto auth = RequestAuth::checkPathShop(request, store);
                        if (!auth)
                            return auth.failure();
                        const QString id = request.arg(QStringLiteral("id"));
                        // settingsOf gives an empty object for an unknown shop too, so the shop
                        // itself must be looked up to answer 404.
                        if (!store.get(shopsCollection, id))
                            return Envelope::error(404, QStringLiteral("Shop not found"));
                        return Envelope::ok(settingsOf(store, id));
                    });

    server.addRoute(
        HttpMethod::Post, QStringLiteral("/shops/<id>/settings"),
        [&store](const DevRequest &request) {
            const auto auth = RequestAuth::checkPathShop(request, store);
            if (!auth)
                return auth.failure();
            const QString id = request.arg(QStringLiteral("id"));
            if (!store.get(shopsCollection, id))
                return Envelope::error(404, QStringLiteral("Shop not found"));
            // The raw value is tested because json() is used as an object in any case and would
            // not show that the body was, say, an array.
            if (!request.jsonValue().isObject())
                return Envelope::error(400, QStringLiteral("A settings object is required"));
            QJsonObject changes = request.json();
            // The path alone decides the document: {"id": 9, "showTax": true} sent for shop 7
            // saves just showTax, under shop 7. Left in, the id would be merged into the record's
            // key.
            changes.remove(QStringLiteral("id"));
            if (const auto refused = refusedSettings(changes))
                return *refused;
            if (!saveSettings(store, id, changes))
                return Envelope::error(500, QStringLiteral("The change could not be saved"));
            // The document is read again, so the answer holds the merged settings and not only the
            // members just sent.
            return Envelope::ok(settingsOf(store, id),
                                QStringLiteral("Settings saved successfully"));
        });

    server.addRoute(HttpMethod::Post, QStringLiteral("/settings/receipt/test-print"),
                    [&store](const DevRequest &request) {
                        const auto auth = RequestAuth::check(request, store);
                        if (!auth)
                            return auth.failure();
                        // The body only has to be an object; its members are not checked or
                        // stored, and the reply is the same for each accepted request.
                        if (!request.jsonValue().isObject())
                            return Envelope::error(400,
                                                   QStringLiteral("A settings object is required"));
                        return Envelope::ok(QJsonObject{{QStringLiteral("queued"), true}},
                                            QStringLiteral("Test print sent"));
                    });

    server.addRoute(HttpMethod::Get, QStringLiteral("/settings/receipt/devices"),
                    [&store](const DevRequest &request) {
                        const auto auth = RequestAuth::check(request, store);
                        if (!auth)
                            return auth.failure();
                        // The printers are a fixed list that does not depend on the caller or the
                        // shop.
                        return Envelope::ok(QJsonObject{
                            {QStringLiteral("devices"),
                             QJsonArray{QStringLiteral("Counter Printer (Wi-Fi)"),
                                        QStringLiteral("Billing Desk Printer (USB)")}}});
                    });
}
