// Delivery orders as the service answers them: tolerant amounts, status words, customers,
// dates and lines.
#include "core/utils/json_reader.h"
#include "features/pos/data/models/delivery_order_model.h"

#include <QJsonDocument>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// Text that does not parse, or is not an object, gives an empty object here, so a typing slip in a
// case shows up as an order full of defaults.
QJsonObject objectOf(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Lets a JsonTypeError from the model pass through, which the last test relies on.
DeliveryOrder orderOf(const char *json)
{
    return DeliveryOrderModel::fromJson(objectOf(json));
}

} // namespace

// Letter case is ignored but spelling is not: "Delivered" matches, while "CANCELED" with one L
// falls back to pending, as an unknown or missing status does.
TEST(DeliveryOrderModel, StatusWords)
{
    const struct
    {
        const char *json;
        DeliveryOrderStatus status;
    } cases[] = {
        {R"({"status": "cancelled"})", DeliveryOrderStatus::cancelled},
        {R"({"status": "CANCELED"})", DeliveryOrderStatus::pending},
        {R"({"status": "out_for_delivery"})", DeliveryOrderStatus::pending},
        {R"({})", DeliveryOrderStatus::pending},
        {R"({"status": "Delivered"})", DeliveryOrderStatus::delivered},
        {R"({"status": "RETURNED"})", DeliveryOrderStatus::returned},
    };
    for (const auto &c : cases)
        EXPECT_EQ(orderOf(c.json).status, c.status) << c.json;
}

// A grand total of 0 counts as not given, so 200 + 36 = 236 is used. Payments add up only where
// completed, in either letter case: 100 + "30" = 130, with the pending 50 and the stray 7 passed
// over. An unreadable due is worked out as 300 - 100 = 200 and stops at 0 when the advance is
// larger; a missing or negative due is 0. An order marked paid has its whole total as the advance.
TEST(DeliveryOrderModel, AmountsFallBackAsTheServiceLeavesThem)
{
    const struct
    {
        const char *json;
        double total;
        double advance;
        double due;
    } cases[] = {
        {R"({"grandTotal": 0, "orderAmount": 200, "gstAmount": 36})", 236, 0, 0},
        {R"({"grandTotal": 300, "recievedAmount": 0, "payments": [
            {"amount": 100, "status": "COMPLETED"}, {"amount": 50, "status": "PENDING"},
            {"amount": "30", "status": "completed"}, 7]})",
         300, 130, 0},
        {R"({"grandTotal": 300, "paymentStatus": "paid", "recievedAmount": 10})", 300, 300, 0},
        {R"({"grandTotal": 300, "advancePaid": 100, "dueAmount": "n/a"})", 300, 100, 200},
        {R"({"grandTotal": 300, "advancePaid": 400, "dueAmount": "n/a"})", 300, 400, 0},
        {R"({"grandTotal": 300, "dueAmount": -20})", 300, 0, 0},
        {R"({"totalAmount": "120.5", "dueAmount": "20"})", 120.5, 0, 20},
    };
    for (const auto &c : cases) {
        const DeliveryOrder order = orderOf(c.json);
        EXPECT_DOUBLE_EQ(order.total, c.total) << c.json;
        EXPECT_DOUBLE_EQ(order.advancePaid, c.advance) << c.json;
        EXPECT_DOUBLE_EQ(order.dueAmount, c.due) << c.json;
    }
}

// An address object is shortened to its first line and city, leaving the state out; a plain text
// address is taken as it is.
TEST(DeliveryOrderModel, CustomerAddressAndDefaults)
{
    const DeliveryOrder withAddress = orderOf(R"({"customer": {"name": "Asha Rao",
        "address": {"line1": "4 Market Road", "city": {"name": "Pune"}, "state": "MH"},
        "avatarColorValue": 4284704497}})");
    EXPECT_EQ(withAddress.customerAddress, QStringLiteral("4 Market Road, Pune"));
    EXPECT_EQ(withAddress.customerInitials(), QStringLiteral("AR"));
    // The same number as the decimal in the JSON. It is above the signed 32-bit maximum, so it has
    // to be read through a wider or unsigned type.
    EXPECT_EQ(withAddress.avatarColorValue, 0xFF6366F1u);

    const DeliveryOrder flat =
        orderOf(R"({"customerPhone": "98", "customerAddress": "Camp", "shopId": "x"})");
    EXPECT_EQ(flat.customerName, QStringLiteral("Walk-in Customer"));
    EXPECT_EQ(flat.customerAddress, QStringLiteral("Camp"));
    EXPECT_EQ(flat.avatarColorValue, 0xFF8B5CF6u);
    EXPECT_EQ(flat.shopId, 0) << "an unreadable shop is no shop, not a built-in one";
    // Digits in a string count as a number, unlike the "x" above.
    EXPECT_EQ(orderOf(R"({"shopId": "7"})").shopId, 7);
    EXPECT_EQ(orderOf(R"({"customer": {"name": ""}})").customerInitials(), QStringLiteral("?"));
}

TEST(DeliveryOrderModel, TimesWithoutAZoneAreUtc)
{
    const DeliveryOrder utc = orderOf(R"({"createdAt": "2025-03-05T03:35:00"})");
    EXPECT_EQ(utc.createdAt.toUTC(), QDateTime(QDate(2025, 3, 5), QTime(3, 35), Qt::UTC));
    // Taken before parsing because a time with an offset is expected to give the moment of
    // reading, not the 2025 date. The second of slack lets a clock value cut to whole seconds
    // pass.
    const QDateTime before = QDateTime::currentDateTime();
    const DeliveryOrder zoned = orderOf(R"({"createdAt": "2025-03-05T09:05:00+05:30"})");
    EXPECT_GE(zoned.createdAt, before.addSecs(-1));

    // Shown on the shop's clock (India), whatever the computer's zone.
    DeliveryOrder shown;
    // 03:35 UTC plus 5:30 is 9:05 in the morning.
    shown.createdAt = QDateTime(QDate(2025, 3, 5), QTime(3, 35), Qt::UTC);
    EXPECT_EQ(shown.formattedDateTime(), QStringLiteral("5 Mar 2025, 9:05 am"));
}

// An unreadable line total is worked out as 2.5 x 40 = 100, while a missing one stays 0 even with
// a quantity and an amount present. The name comes from the line or from its nested product.
TEST(DeliveryOrderModel, Lines)
{
    const DeliveryOrder order = orderOf(R"({"product": [
        {"quantity": "2.5", "unitPrice": 40, "lineTotal": "n/a"},
        {"quantity": 2.5, "amount": 40, "product": {"name": "Rice"}},
        {"quantity": 1, "amount": 40, "lineTotal": 0, "productName": "Dal", "unit": "kg"},
        {"product": {}}]})");
    ASSERT_EQ(order.items.size(), 4);
    EXPECT_DOUBLE_EQ(order.items[0].lineTotal, 100);
    EXPECT_EQ(order.items[0].name, QStringLiteral("Unknown Item"));
    EXPECT_EQ(order.items[0].unit, QStringLiteral("pcs"));
    EXPECT_DOUBLE_EQ(order.items[1].lineTotal, 0);
    EXPECT_EQ(order.items[1].name, QStringLiteral("Rice"));
    EXPECT_EQ(order.items[2].name, QStringLiteral("Dal"));
    EXPECT_EQ(order.items[3].name, QStringLiteral("Unknown Item"));
    // Each 2.5 counts as 3 units, and the last line, which has no quantity, adds nothing.
    EXPECT_EQ(order.itemCount(), 3 + 3 + 1);

    // Tolerance ends at the shape of the lines: an object in place of the list, or a number in
    // place of a line, throws instead of giving an order with lines silently missing.
    EXPECT_THROW(orderOf(R"({"items": {}})"), JsonTypeError);
    EXPECT_THROW(orderOf(R"({"product": [1]})"), JsonTypeError);
}
