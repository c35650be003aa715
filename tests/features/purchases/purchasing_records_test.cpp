// Reading the service's suppliers and orders, and the figures every order view shows.
#include "core/utils/json_reader.h"
#include "features/purchases/data/models/purchase_order_model.h"
#include "features/purchases/data/models/supplier_model.h"
#include "features/purchases/presentation/cubits/purchase_quantity.h"
#include "features/purchases/presentation/widgets/supplier_row.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {
// Feeds literal JSON, typed text and hand-made records to the purchasing models and view helpers
// and compares the results with fixed values; no repository or server takes part. The model tests
// go through json(), which yields an empty object for text that is not a JSON object, so a slip in
// a literal shows up as missing fields and not as a parse error. The other tests cover fulfilment
// figures, quantities written and read, and the order count on a supplier card. The tests share no
// state.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}
} // namespace

TEST(PurchasingRecords, StatusWordsReadCaseIgnoredAndAnUnknownWordIsUnknown)
{
    // "pending" and "ORDERED" both lead to ordered, so two of the service's words share one
    // status. Words without a status of their own, and the empty one, become unknown instead of
    // failing.
    const QList<std::pair<QString, PurchaseOrderStatus>> cases{
        {QStringLiteral("RECEIVED"), PurchaseOrderStatus::received},
        {QStringLiteral("Received"), PurchaseOrderStatus::received},
        {QStringLiteral("pending"), PurchaseOrderStatus::ordered},
        {QStringLiteral("ORDERED"), PurchaseOrderStatus::ordered},
        {QStringLiteral("Cancelled"), PurchaseOrderStatus::cancelled},
        {QStringLiteral("partial"), PurchaseOrderStatus::partial},
        {QStringLiteral("all"), PurchaseOrderStatus::all},
        {QStringLiteral("DRAFT"), PurchaseOrderStatus::unknown},
        {QStringLiteral("ON_HOLD"), PurchaseOrderStatus::unknown},
        {QString(), PurchaseOrderStatus::unknown},
    };
    for (const auto &[word, status] : cases)
        EXPECT_EQ(purchaseOrderStatusOf(word), status) << word.toStdString();
    // An order without status, items or timeline still reads, so the throws in the next test come
    // from broken entries and not from absent lists.
    EXPECT_EQ(PurchaseOrderModel::fromJson(json(R"({"id": 3})")).status,
              PurchaseOrderStatus::unknown);
    EXPECT_EQ(purchaseOrderStatusKey(PurchaseOrderStatus::unknown),
              QStringLiteral("po_status_unknown"));
}

TEST(PurchasingRecords, AnOrderReadsTotalsAsNumbersOrTextAndFailsWholeOnABrokenEvent)
{
    const PurchaseOrder order = PurchaseOrderModel::fromJson(json(R"({
        "id": 7, "poNumber": "PO-7", "supplierId": 2, "supplier": {"name": "Patil"},
        "expectedAt": "2025-03-05T10:15:00Z", "status": "PARTIAL",
        "totalAmount": "1180.00", "taxAmount": "n/a", "grandTotal": 1180,
        "items": [{"id": 71, "productId": 1, "product": {"name": "Rice", "unit": "KG"},
                   "quantity": "2.5", "receivedQty": 1, "unitCost": 52, "totalCost": 130}],
        "timeline": [{"status": "Ordered", "date": "2025-03-05T10:15:00Z"}]})"));
    EXPECT_EQ(order.id, QStringLiteral("7"));
    EXPECT_EQ(order.supplierName, QStringLiteral("Patil"));
    EXPECT_EQ(order.orderDate, QStringLiteral("2025-03-05T10:15:00Z"));
    // The text "1180.00" reads as 1180, while "n/a" becomes 0 and does not fail the order.
    EXPECT_DOUBLE_EQ(order.subtotal, 1180);
    EXPECT_DOUBLE_EQ(order.tax, 0);
    ASSERT_EQ(order.items.size(), 1);
    EXPECT_DOUBLE_EQ(order.items.first().quantity, 2.5);
    EXPECT_EQ(order.items.first().id, QStringLiteral("71"));
    EXPECT_EQ(order.timeline.first().description, std::nullopt);

    // This event lacks its date, and the item below is a number instead of an object. Such an
    // entry makes the whole read throw; skipping it would show an order with a line or an event
    // silently missing.
    EXPECT_THROW(PurchaseOrderModel::fromJson(json(R"({"timeline": [{"status": "Ordered"}]})")),
                 JsonTypeError);
    EXPECT_THROW(PurchaseOrderModel::fromJson(json(R"({"items": [3]})")), JsonTypeError);
}

TEST(PurchasingRecords, ASupplierReadsItsFiguresAndPlaceFromEitherShape)
{
    const Supplier flat = SupplierModel::fromJson(json(R"({
        "id": 5, "name": "acme traders ltd", "poCount": 0, "stats": {"totalOrders": 9,
        "pending": 2}, "totalAmount": 1500.5, "state": "Maharashtra", "cityId": 301})"));
    // A poCount of 0 counts as given and wins over the 9 in stats; taking 0 for absent would give
    // 9. The pending count has no field at the top level here and comes from stats.
    EXPECT_EQ(flat.totalOrders, 0);
    EXPECT_EQ(flat.pendingOrders, 2);
    EXPECT_DOUBLE_EQ(flat.totalAmount, 1500.5);
    EXPECT_EQ(flat.state, QStringLiteral("Maharashtra"));
    EXPECT_EQ(flat.city, QStringLiteral("301"));
    EXPECT_EQ(flat.initials(), QStringLiteral("AT"));

    const Supplier nested = SupplierModel::fromJson(json(R"({"name": "acme", "state": "Goa",
        "stats": {"totalOrders": 9}, "address": {"line1": "Main Road", "stateId": 12,
        "cityId": 301, "pincode": 110001}})"));
    // Without poCount the 9 from stats is used. In the same way the stateId inside the address
    // object wins over the "Goa" beside it.
    EXPECT_EQ(nested.totalOrders, 9);
    EXPECT_EQ(nested.address, QStringLiteral("Main Road"));
    EXPECT_EQ(nested.state, QStringLiteral("12"));
    EXPECT_EQ(nested.pincode, QStringLiteral("110001"));
    // A single word gives its first two letters, several words the first letters of the first two,
    // as in AT for "acme traders ltd". A lone letter stands by itself, and a blank name gives a
    // question mark.
    EXPECT_EQ(nested.initials(), QStringLiteral("AC"));

    EXPECT_EQ(Supplier{.name = QStringLiteral("a")}.initials(), QStringLiteral("A"));
    EXPECT_EQ(Supplier{.name = QStringLiteral("   ")}.initials(), QStringLiteral("?"));
}

TEST(PurchasingRecords, FulfilmentCountsEachLineOnItsOwn)
{
    // The first line came in over its quantity; that never hides the second line's shortfall.
    const PurchaseOrder order{
        .items = {{.quantity = 5, .receivedQty = 7}, {.quantity = 5, .receivedQty = 0}}};
    const auto stats = PurchaseOrderFulfillmentStats::fromOrder(order);
    EXPECT_EQ(stats.itemCount, 2);
    EXPECT_EQ(stats.fullyReceivedItems, 1);
    EXPECT_DOUBLE_EQ(stats.orderedUnits, 10);
    // Pending is summed line by line, 0 + 5 = 5; netting the totals would give 10 - 7 = 3.
    // Progress is the share no longer pending, (10 - 5) / 10 = 0.5, and not 7 / 10.
    EXPECT_DOUBLE_EQ(stats.pendingUnits, 5);
    EXPECT_DOUBLE_EQ(stats.progress(), 0.5);
    EXPECT_FALSE(stats.complete());

    // With 0 units ordered, progress must come out as 0 and not as a division by zero. An empty
    // order is not complete either, although nothing is pending.
    const auto none = PurchaseOrderFulfillmentStats::fromOrder({});
    EXPECT_DOUBLE_EQ(none.progress(), 0);
    EXPECT_FALSE(none.complete());
}

TEST(PurchasingRecords, QuantitiesAreWrittenWithoutLosingAGram)
{
    // Whole values are written without decimals, others with two, or with three where the third is
    // needed: 2.5 becomes 2.50, while 0.125 keeps its last digit.
    const QList<std::pair<double, QString>> cases{
        {3, QStringLiteral("3")},         {2.5, QStringLiteral("2.50")},
        {0.333, QStringLiteral("0.333")}, {0.125, QStringLiteral("0.125")},
        {12.75, QStringLiteral("12.75")}, {0, QStringLiteral("0")}};
    for (const auto &[value, text] : cases)
        EXPECT_EQ(formatPoQuantity(value), text) << value;
}

TEST(PurchasingRecords, AQuantityIsTakenAsTypedOrRefusedWithItsReason)
{
    struct Case
    {
        const char *typed;
        const char *unit;
        std::optional<double> value;
        const char *error;
    };
    // "12.0" passes for PACK because its value is whole. "1e3" is refused although a general
    // number parser would take it as 1000, and "1000000" although it is a whole number of pieces.
    const QList<Case> cases{
        {"2.75", "KG", 2.75, ""},
        {" 0.5 ", "KG", 0.5, ""},
        {"0.125", "LITER", 0.125, ""},
        {"12", "PIECE", 12, ""},
        {"12.0", "PACK", 12, ""},
        {"2.75", "PIECE", std::nullopt, "po_err_whole_quantity"},
        {"0.5", "DOZEN", std::nullopt, "po_err_whole_quantity"},
        {"0.1255", "KG", std::nullopt, "po_err_quantity_decimals"},
        {"0", "KG", std::nullopt, "po_err_quantity"},
        {"abc", "KG", std::nullopt, "po_err_quantity"},
        {"-2", "KG", std::nullopt, "po_err_quantity"},
        {"1e3", "KG", std::nullopt, "po_err_quantity"},
        {"1000000", "PIECE", std::nullopt, "po_err_quantity"},
    };
    for (const Case &c : cases) {
        const PurchaseQuantity read =
            PurchaseQuantity::read(QString::fromLatin1(c.typed), QString::fromLatin1(c.unit));
        // An empty optional equals only another empty one, so a refused text must give no value at
        // all, not 0.
        EXPECT_EQ(read.value, c.value) << c.typed << " " << c.unit;
        EXPECT_EQ(read.error, QString::fromLatin1(c.error)) << c.typed << " " << c.unit;
    }
    // The third argument lets 0 through, which the table above shows refused without it.
    EXPECT_EQ(PurchaseQuantity::read(QStringLiteral("0"), QStringLiteral("PIECE"), true).value, 0);
}

// A supplier card counts its purchase orders in words: "1 PO", never "1 POs".
TEST(PurchasingRecords, ASupplierCardCountsOnePurchaseOrderAsOne)
{
    const struct
    {
        qint64 orders;
        const char *meta;
    } cases[] = {{0, "9822098220 • 0 POs"}, {1, "9822098220 • 1 PO"}, {2, "9822098220 • 2 POs"}};
    for (const auto &c : cases) {
        const SupplierRow row{
            Supplier{.phone = QStringLiteral("9822098220"), .totalOrders = c.orders}};
        // The role is looked up by name, so its place in the list may change. The texts hold a
        // bullet outside ASCII, hence fromUtf8; fromLatin1 would turn its three bytes into three
        // characters.
        EXPECT_EQ(row.roleValue(SupplierRow::roleNames().indexOf("metaText")).toString(),
                  QString::fromUtf8(c.meta));
    }
}
