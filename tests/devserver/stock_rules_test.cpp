// The stand-in's rules on stock and customers that every screen relies on: no order sells goods
// the shop does not have, one customer per phone number in a shop, and one rule for what is low
// on stock.
#include "auth/jwt_tokens.h"
#include "catalogue/catalogue_stock.h"
#include "customers/customer_book.h"
#include "demo_store.h"
#include "http_probe.h"
#include "keys/idempotency_keys.h"
#include "orders/order_ledger.h"
#include "portal/customer_portal.h"
#include "portal/portal_customer.h"
#include "testing/dev_server_fixture.h"

#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString ruleShop = QStringLiteral("1");
const QString ruleBasmati = QStringLiteral("2"); // "Basmati Rice 1 kg", 40 pieces
const QString ruleSugar = QStringLiteral("18");  // "Sugar (loose)", 60 kg

double ruleStockOf(const DemoStore &store, const QString &productId)
{
    return store.get(QStringLiteral("products"), productId)->value(u"currentStock").toDouble();
}

QJsonObject ruleLineOf(const QString &productId, double quantity)
{
    return {{QStringLiteral("id"), productId.toInt()},
            {QStringLiteral("amount"), 10},
            {QStringLiteral("quantity"), quantity}};
}

} // namespace

// A counter sale, a delivery and a portal order that take more than the shop holds are refused
// with the product and what is left, and book nothing; the same order for what is left books.
TEST(StockRules, AnOrderBeyondTheStockIsRefusedNamingWhatIsLeft)
{
    struct Case
    {
        const char *kind;
        // Places an order of `quantity` units of each product; answers the service's answer.
        std::function<DevResponse(DemoStore &, const QList<std::pair<QString, double>> &,
                                  const QString &key)>
            place;
    };
    const auto ledgerOrder = [](const char *orderType) {
        return [orderType](DemoStore &store, const QList<std::pair<QString, double>> &lines,
                           const QString &key) {
            QJsonArray product;
            for (const auto &[id, quantity] : lines)
                product.append(ruleLineOf(id, quantity));
            return OrderLedger::place(store, ruleShop, QStringLiteral("1"), key,
                                      {{QStringLiteral("product"), product},
                                       {QStringLiteral("customerId"), 2},
                                       {QStringLiteral("paymentType"), QStringLiteral("cash")},
                                       {QStringLiteral("recievedAmount"), 100000},
                                       {QStringLiteral("orderType"), QLatin1String(orderType)}});
        };
    };
    const Case cases[] = {
        {"counter", ledgerOrder("DINE_IN")},
        {"delivery", ledgerOrder("DELIVERY")},
        {"portal",
         [](DemoStore &store, const QList<std::pair<QString, double>> &lines, const QString &key) {
             QJsonArray items;
             for (const auto &[id, quantity] : lines) {
                 const QJsonObject product = *store.get(QStringLiteral("products"), id);
                 items.append(
                     QJsonObject{{QStringLiteral("productId"), id.toInt()},
                                 {QStringLiteral("quantity"), quantity},
                                 {QStringLiteral("unitPrice"), PortalCustomer::priceOf(product)}});
             }
             const QJsonObject user = *store.get(QStringLiteral("users"), QStringLiteral("5"));
             const QJsonObject body{
                 {QStringLiteral("shopId"), 1},
                 {QStringLiteral("paymentType"), QStringLiteral("cod")},
                 {QStringLiteral("items"), items},
                 {QStringLiteral("deliveryAddress"), QStringLiteral("12 MG Road, Pune")}};
             return CustomerPortal::checkout(
                 store, user,
                 IdempotencyKey::forBody(key, QStringLiteral("5"),
                                         QStringLiteral("POST /customer-portal/checkout"), body),
                 body);
         }},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.kind);
        DevServerFixture fixture;
        ASSERT_TRUE(fixture.started());
        DemoStore &store = fixture.store();
        ASSERT_TRUE(CatalogueStock::lowerStock(store, ruleBasmati, 35)); // sold at another counter
        ASSERT_TRUE(CatalogueStock::lowerStock(store, ruleSugar, 58.5));
        const qsizetype orders = store.list(OrderLedger::collection).size();

        // Two lines of one product count together.
        const DevResponse refused = test.place(
            store, {{ruleBasmati, 3}, {ruleBasmati, 3}, {ruleSugar, 1.75}}, QStringLiteral("over"));
        EXPECT_EQ(refused.status, 422);
        EXPECT_EQ(refused.body.value(u"message").toString(), u"Basmati Rice 1 kg: only 5 left");
        const QJsonArray shortages = refused.body.value(u"shortages").toArray();
        ASSERT_EQ(shortages.size(), 2);
        EXPECT_EQ(shortages[0].toObject().value(u"productId").toString(), ruleBasmati);
        EXPECT_EQ(shortages[0].toObject().value(u"available").toDouble(), 5);
        EXPECT_EQ(shortages[1].toObject().value(u"message").toString(),
                  u"Sugar (loose): only 1.5 kg left");
        EXPECT_EQ(store.list(OrderLedger::collection).size(), orders);
        EXPECT_EQ(ruleStockOf(store, ruleBasmati), 5);
        EXPECT_EQ(ruleStockOf(store, ruleSugar), 1.5);

        EXPECT_EQ(
            test.place(store, {{ruleBasmati, 5}, {ruleSugar, 1.5}}, QStringLiteral("exact")).status,
            201);
        EXPECT_EQ(ruleStockOf(store, ruleBasmati), 0);
        const DevResponse empty =
            test.place(store, {{ruleBasmati, 1}}, QStringLiteral("none left"));
        EXPECT_EQ(empty.status, 422);
        EXPECT_EQ(empty.body.value(u"message").toString(), u"Basmati Rice 1 kg is out of stock");
    }
}

// A product whose stock the shop does not track sells whatever its figure says.
TEST(StockRules, AnUntrackedProductIsNotHeldToItsStock)
{
    DevServerFixture fixture;
    ASSERT_TRUE(fixture.started());
    DemoStore &store = fixture.store();
    ASSERT_TRUE(store.update(
        QStringLiteral("products"), ruleBasmati,
        {{QStringLiteral("manageInventory"), false}, {QStringLiteral("currentStock"), 0}}));
    const DevResponse booked =
        OrderLedger::place(store, ruleShop, QStringLiteral("1"), QStringLiteral("untracked"),
                           {{QStringLiteral("product"), QJsonArray{ruleLineOf(ruleBasmati, 3)}},
                            {QStringLiteral("paymentType"), QStringLiteral("cash")},
                            {QStringLiteral("recievedAmount"), 100},
                            {QStringLiteral("orderType"), QStringLiteral("DINE_IN")}});
    EXPECT_EQ(booked.status, 201);
}

// A second customer of the shop with a phone number a customer has (written another way) is
// refused naming that customer, on adding and on editing; another shop may have that number.
TEST(StockRules, APhoneNumberBelongsToOneCustomerOfAShop)
{
    DevServerFixture fixture;
    ASSERT_TRUE(fixture.started());
    DemoStore &store = fixture.store();
    const auto add = [&](const QString &shopId, const QString &name, const QString &phone,
                         const QString &key) {
        return CustomerBook::create(
            store, shopId, {.key = key},
            {{QStringLiteral("name"), name}, {QStringLiteral("phone"), phone}});
    };
    // Sunita Pawar of shop 1 has 9823456702.
    const DevResponse again = add(ruleShop, QStringLiteral("S. Pawar"),
                                  QStringLiteral("98234 56702"), QStringLiteral("dup-1"));
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(again.body.value(u"message").toString(),
              u"Sunita Pawar already has the phone number 9823456702");
    EXPECT_EQ(again.body.value(u"existing").toObject().value(u"id").toInteger(), 3);

    EXPECT_EQ(add(QStringLiteral("2"), QStringLiteral("S. Pawar"), QStringLiteral("9823456702"),
                  QStringLiteral("other-shop"))
                  .status,
              201);
    const DevResponse added = add(ruleShop, QStringLiteral("Kavita Deshmukh"),
                                  QStringLiteral("9811122233"), QStringLiteral("new"));
    ASSERT_EQ(added.status, 201);
    const QJsonObject kavita =
        *store.get(QStringLiteral("customers"),
                   DemoStore::idText(added.body.value(u"data").toObject().value(u"id")));
    EXPECT_EQ(CustomerBook::update(store, kavita,
                                   {{QStringLiteral("phone"), QStringLiteral("9823456702")}})
                  .status,
              409);
    // Her own number again is hers.
    EXPECT_EQ(CustomerBook::update(store, kavita,
                                   {{QStringLiteral("phone"), QStringLiteral("9811122233")}})
                  .status,
              200);
}

// The home tab's low-stock list, the products' low-stock count and their low-stock filter
// agree: tracked, above 0 and at or below the threshold (shop 1 has 3 such products, and 2 out
// of stock that none of them counts).
TEST(StockRules, TheHomeTabAndTheProductsCountTheSameLowStock)
{
    DevServerFixture fixture;
    ASSERT_TRUE(fixture.started());
    const QByteArray token =
        JwtTokens::sign({{"typ", "access"}, {"userId", "1"}}, std::chrono::hours(1)).toUtf8();
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    const auto get = [&](const QString &path) {
        QNetworkRequest request(fixture.baseUrl().resolved(QUrl(path)));
        request.setRawHeader("Authorization", "Bearer " + token);
        request.setRawHeader("x-ruleShop-id", "1");
        return HttpProbe::wait(manager.get(request)).json().value(u"data");
    };
    const qsizetype onHomeTab = get(QStringLiteral("dashboard/1"))
                                    .toObject()
                                    .value(u"inventory")
                                    .toObject()
                                    .value(u"lowStock")
                                    .toArray()
                                    .size();
    const qint64 counted = get(QStringLiteral("products/stats?shopId=1"))
                               .toObject()
                               .value(u"lowStockCount")
                               .toInteger();
    const qsizetype listed =
        get(QStringLiteral("products?shopId=1&filter=low_stock&limit=100")).toArray().size();
    EXPECT_EQ(onHomeTab, 3);
    EXPECT_EQ(counted, 3);
    EXPECT_EQ(listed, 3);
}
