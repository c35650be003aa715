#include "auth/request_auth.h"
#include "demo_store.h"
#include "dev_server.h"
#include "envelope.h"
#include "routes/routes.h"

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
    QJsonObject settings = store.get(settingsCollection, shopId).value_or(QJsonObject());
    settings.remove(QStringLiteral("id"));
    return settings;
}

bool saveSettings(DemoStore &store, const QString &shopId, const QJsonObject &changes)
{
    if (store.get(settingsCollection, shopId))
        return store.update(settingsCollection, shopId, changes).has_value();
    QJsonObject record = changes;
    record.insert(QStringLiteral("id"), shopId);
    return store.insert(settingsCollection, record).has_value();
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
            if (!request.jsonValue().isObject())
                return Envelope::error(400, QStringLiteral("A settings object is required"));
            QJsonObject changes = request.json();
            changes.remove(QStringLiteral("id"));
            if (!saveSettings(store, id, changes))
                return Envelope::error(500, QStringLiteral("The change could not be saved"));
            return Envelope::ok(settingsOf(store, id),
                                QStringLiteral("Settings saved successfully"));
        });

    server.addRoute(HttpMethod::Post, QStringLiteral("/settings/receipt/test-print"),
                    [&store](const DevRequest &request) {
                        const auto auth = RequestAuth::check(request, store);
                        if (!auth)
                            return auth.failure();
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
                        return Envelope::ok(QJsonObject{
                            {QStringLiteral("devices"),
                             QJsonArray{QStringLiteral("Counter Printer (Wi-Fi)"),
                                        QStringLiteral("Billing Desk Printer (USB)")}}});
                    });
}
