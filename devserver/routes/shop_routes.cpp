#include "auth/request_auth.h"
#include "demo_store.h"
#include "dev_server.h"
#include "envelope.h"
#include "routes/routes.h"

#include <QJsonArray>

namespace ShopRoutesDetail {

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
        QJsonArray rows;
        for (const QJsonValue &shop : RequestAuth::shopsOf(store, auth.user()))
            rows.append(d::shopRouteRow(shop.toObject()));
        return Envelope::ok(rows);
    });
}
