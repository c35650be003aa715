/*
 * Tries the sources in turn, stopping at the first that is not empty, so a caller gets either a
 * shop id or a ready error answer.
 */
#include "auth/shop_choice.h"

#include "auth/request_auth.h"
#include "demo_store.h"
#include "envelope.h"

ShopChoice ShopChoice::of(const DevRequest &request, const RequestAuth &auth,
                          const DemoStore &store)
{
    QString shopId = request.queryValue(QStringLiteral("shopId"));
    if (shopId.isEmpty())
        shopId = auth.shopId();
    if (shopId.isEmpty())
        shopId = DemoStore::idText(auth.user().value(u"shopId"));
    if (shopId.isEmpty())
        return {{}, Envelope::error(400, QStringLiteral("Shop context required"))};
    // Whatever its source, the id counts only once it equals one of the user's shops.
    for (const QJsonValue &shop : RequestAuth::shopsOf(store, auth.user())) {
        if (DemoStore::idText(shop.toObject().value(u"id")) == shopId)
            return {shopId, std::nullopt};
    }
    return {{}, Envelope::error(403, QStringLiteral("No access to this shop"))};
}
