/*
 * Answers the shop report and the product performance list, leaving the figures to ShopReport and
 * ProductPerformance. The report settles its shop through ShopChoice, while the performance list
 * takes it from the path, so each has its own access check before any figures are computed.
 */
#include "auth/request_auth.h"
#include "auth/shop_choice.h"
#include "demo_store.h"
#include "dev_server.h"
#include "envelope.h"
#include "orders/order_sales.h"
#include "reports/product_performance.h"
#include "reports/shop_report.h"
#include "routes/routes.h"

#include <QDateTime>

namespace ReportRoutesDetail {

// The caller's shops as {id, name} rows.
QJsonArray shopRows(const DemoStore &store, const QJsonObject &user)
{
    QJsonArray rows;
    for (const QJsonValue &value : RequestAuth::shopsOf(store, user)) {
        const QJsonObject shop = value.toObject();
        // The id is turned into text whatever its stored JSON type; the name is passed on
        // unchanged.
        rows.append(
            QJsonObject{{QStringLiteral("id"), DemoStore::idText(shop.value(QStringLiteral("id")))},
                        {QStringLiteral("name"), shop.value(QStringLiteral("name"))}});
    }
    return rows;
}

} // namespace ReportRoutesDetail

void registerReportRoutes(DevServer &server, DemoStore &store)
{
    namespace d = ReportRoutesDetail;
    server.addRoute(
        HttpMethod::Get, QStringLiteral("/reports"), [&store](const DevRequest &request) {
            const auto auth = RequestAuth::check(request, store);
            if (!auth)
                return auth.failure();
            const ShopChoice shop = ShopChoice::of(request, auth, store);
            if (shop.failure)
                return *shop.failure;
            // The figures are for the one chosen shop, but the rows list all shopsOf gives for the
            // caller. The current time is passed in from OrderSales.
            return Envelope::ok(ShopReport::of(store, shop.shopId, d::shopRows(store, auth.user()),
                                               OrderSales::shopNow()));
        });
    server.addRoute(HttpMethod::Get, QStringLiteral("/dashboard/<shopId>/product-performance"),
                    [&store](const DevRequest &request) {
                        const auto auth =
                            RequestAuth::checkPathShop(request, store, QStringLiteral("shopId"));
                        if (!auth)
                            return auth.failure();
                        // The shop comes from the checked auth result, so the figures are for the
                        // shop that the check let through.
                        return ProductPerformance::answer(store, auth.shopId(), request);
                    });
}
