#include "auth/request_auth.h"
#include "demo_store.h"
#include "dev_server.h"
#include "envelope.h"
#include "routes/routes.h"

#include <QJsonArray>
#include <QSet>

namespace ShopRoutesDetail {

QString shopRouteIdText(const QJsonValue &value)
{
    return value.isDouble() ? QString::number(value.toInteger()) : value.toString();
}

// The ids of the shops the user works in: "shopIds" and the primary "shopId".
QSet<QString> shopRouteUserShopIds(const QJsonObject &user)
{
    QSet<QString> ids;
    for (const QJsonValue &id : user.value(QStringLiteral("shopIds")).toArray())
        ids.insert(shopRouteIdText(id));
    const QString primary = shopRouteIdText(user.value(QStringLiteral("shopId")));
    if (!primary.isEmpty())
        ids.insert(primary);
    return ids;
}

// A shop as the service lists it: the stored record, with "isActive" from its status when the
// record has no flag of its own.
QJsonObject shopRouteRow(QJsonObject shop)
{
    if (!shop.contains(QStringLiteral("isActive")))
        shop.insert(QStringLiteral("isActive"),
                    shop.value(QStringLiteral("status")).toString(QStringLiteral("ACTIVE")) ==
                        u"ACTIVE");
    return shop;
}

} // namespace ShopRoutesDetail

// GET /shops: the signed-in user's shops (every shop for a super admin), in the store's order.
void registerShopRoutes(DevServer &server, DemoStore &store)
{
    server.addRoute(HttpMethod::Get, QStringLiteral("/shops"), [&store](const DevRequest &request) {
        namespace d = ShopRoutesDetail;
        const auto auth = RequestAuth::check(request, store, RequestAuth::ShopScope::ignore);
        if (!auth)
            return auth.failure();
        const QJsonObject user = auth.user();
        const bool everyShop = user.value(QStringLiteral("isSuperAdmin")).toBool();
        const QSet<QString> ids = d::shopRouteUserShopIds(user);
        QJsonArray rows;
        for (const QJsonValue &shop : store.list(QStringLiteral("shops"))) {
            const QJsonObject record = shop.toObject();
            if (everyShop || ids.contains(d::shopRouteIdText(record.value(QStringLiteral("id")))))
                rows.append(d::shopRouteRow(record));
        }
        return Envelope::ok(rows);
    });
}
