// The shop's figures at the stand-in: one revenue (booked, not cancelled, less returns) on every
// screen that shows one, the shop's day in India's time, delivery buckets by what happened to
// each order, and portal orders kept out of the sellers' figures.
#include "orders/order_ledger.h"
#include "portal/portal_customer.h"
#include "reports/shop_report.h"
#include "stand_in_caller.h"
#include "testing/dev_server_fixture.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

using namespace DemoUsers;

namespace {

// 19800 seconds, UTC+5:30. India keeps no daylight saving time, so one fixed offset serves the
// whole year.
constexpr int indiaOffsetSeconds = 5 * 3600 + 30 * 60;

// Gives each test its own server, reached over HTTP through calls, and direct access to the store
// behind it, which the tests use to read orders back and to move their booking times.
class ShopFiguresTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fixture.started());
        // The caller needs the server's address, which is why it is an optional filled here, after
        // the start was checked, and not a plain member.
        calls.emplace(fixture.baseUrl());
        // The demo customer's past orders stay out: every order here is booked today.
        ASSERT_TRUE(fixture.store().insert(
            PortalCustomer::homes, {{"id", "5"}, {"latitude", 18.5155}, {"longitude", 73.8507}}));
    }

    // The answer's data, after checking that the call succeeded.
    QJsonObject call(const QString &userId, const QByteArray &method, const QString &path,
                     const QJsonObject &body = {})
    {
        // A GET goes out without a body. Other methods send the object as compact JSON, so a POST
        // with no body argument still sends "{}".
        const ProbeReply reply = calls->call(
            userId, method, path,
            method == "GET" ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact));
        // A failed call is reported but does not stop the test, since a fatal assertion cannot be
        // used in a function that returns a value. The caller then gets whatever "data" holds, or
        // an empty object.
        EXPECT_LT(reply.status, 300) << method.toStdString() << " " << path.toStdString() << " "
                                     << reply.body.left(300).toStdString();
        return reply.json().value(u"data").toObject();
    }

    // Books a sale and answers its id.
    QString sell(const QString &userId, const QJsonObject &body)
    {
        return DemoStore::idText(call(userId, "POST", "orders?shopId=1", body).value(u"id"));
    }

    DevServerFixture fixture;
    std::optional<StandInCaller> calls;
};

// Builds the body of a one-line sale. What was received is given apart from price times quantity,
// so a sale can be overpaid, paid exactly or left unpaid; without a customer the id is sent as
// null.
QJsonObject sale(int productId, double price, double quantity, const QString &paymentType,
                 double received, const QJsonValue &customerId = QJsonValue::Null,
                 const QString &orderType = "DINE_IN")
{
    return {{"product",
             QJsonArray{QJsonObject{{"id", productId}, {"amount", price}, {"quantity", quantity}}}},
            {"customerId", customerId},
            {"paymentType", paymentType},
            {"recievedAmount", received},
            {"orderType", orderType}};
}

// The order's booking time as the shop's day in India.
QDate indiaDayOf(const QJsonObject &order)
{
    // The shift to India's offset must come before the date is taken: an order stored at 20:00 UTC
    // was booked at 01:30 the next day in India.
    return QDateTime::fromString(order.value(u"createdAt").toString(), Qt::ISODateWithMs)
        .toOffsetFromUtc(indiaOffsetSeconds)
        .date();
}

QDate indiaToday()
{
    return QDateTime::currentDateTimeUtc().toOffsetFromUtc(indiaOffsetSeconds).date();
}

// Totals the test adds up itself, as the yardstick for the server's screens. The delivery revenue
// is a part of revenue, not an addition to it.
struct HandFigures
{
    double revenue = 0;
    int orders = 0;
    double deliveryRevenue = 0;
};

// The day's figures worked out from the stored orders: each order booked that day in India,
// neither cancelled nor returned, brings its grand total.
HandFigures byHand(const DemoStore &store, QDate day)
{
    HandFigures figures;
    for (const QJsonValue &value : store.list(OrderLedger::collection)) {
        const QJsonObject order = value.toObject();
        const QString status = order.value(u"status").toString();
        if (DemoStore::idText(order.value(u"shopId")) != "1" || indiaDayOf(order) != day ||
            status == "CANCELLED" || status == "RETURNED")
            continue;
        figures.revenue += order.value(u"grandTotal").toDouble();
        ++figures.orders;
        if (order.value(u"orderType").toString() == "DELIVERY")
            figures.deliveryRevenue += order.value(u"grandTotal").toDouble();
    }
    // Rounded to the paisa once, after adding up, to drop the error of binary fractions: 0.1 + 0.2
    // gives 0.30000000000000004, which comes back as 0.3.
    figures.revenue = std::round(figures.revenue * 100) / 100;
    figures.deliveryRevenue = std::round(figures.deliveryRevenue * 100) / 100;
    return figures;
}

} // namespace

TEST_F(ShopFiguresTest, EveryScreenShowsTheDaysRevenueWorkedOutByHand)
{
    // Cash, UPI, card and udhaar at the counter; one cancelled, one returned.
    sell(seller, sale(2, 138.1, 2, "cash", 300));
    // A fractional quantity, paid exactly: 0.75 of 62 is 46.5.
    sell(owner, sale(1, 62, 0.75, "upi", 46.5));
    // The ids of this sale and the next are kept because the cancel and the return below address
    // the orders by them.
    const QString cancelled = sell(seller, sale(17, 28, 3, "card", 84));
    const QString returned = sell(owner, sale(3, 40, 2, "credit", 0, 2));
    call(owner, "PATCH", "orders/" + cancelled + "/status", {{"status", "cancel"}});
    call(owner, "POST", "orders/" + returned + "/returns?shopId=1", {{"reason", "Damaged"}});
    // Deliveries: pending, picked, delivered, returned, and one from the portal.
    sell(owner, sale(19, 28, 2, "cash", 56, 4, "DELIVERY"));
    const QString picked = sell(owner, sale(20, 90.48, 1, "upi", 95, 6, "DELIVERY"));
    const QString delivered = sell(seller, sale(21, 84, 1, "cash", 84, 7, "DELIVERY"));
    // Marked delivered first and returned afterwards, so it passes through two states but may
    // count only in the last one's bucket.
    const QString deliveredThenReturned =
        sell(owner, sale(23, 25.42, 4, "cash", 120, 8, "DELIVERY"));
    call(deliveryStaff, "POST", "pos/delivery-orders/" + picked + "/pick");
    call(owner, "PATCH", "orders/" + delivered + "/status", {{"status", "delivered"}});
    call(owner, "PATCH", "orders/" + deliveredThenReturned + "/status", {{"status", "delivered"}});
    call(owner, "POST", "orders/" + deliveredThenReturned + "/returns?shopId=1");
    call(portalCustomer, "POST", "customer-portal/checkout",
         {{"shopId", 1},
          {"paymentType", "online"},
          {"items",
           QJsonArray{QJsonObject{{"productId", 14}, {"quantity", 2}, {"unitPrice", 30.48}}}},
          {"deliveryAddress", "12 Narayan Peth, Pune"}});

    const HandFigures hand = byHand(fixture.store(), indiaToday());
    // Keeps the comparisons below from passing merely because both sides are zero.
    ASSERT_GT(hand.revenue, 0);
    // Nine orders were booked: four at the counter, four deliveries and one from the portal. The
    // cancelled one and the two returned ones drop out, which leaves six.
    ASSERT_EQ(hand.orders, 6);

    const QJsonObject report = call(owner, "GET", "reports?shopId=1");
    const QJsonObject cards = report.value(u"summaryCards").toObject();
    // The report gives its amounts as text, so the expected sum goes through the report's own
    // formatter before comparing.
    EXPECT_EQ(cards.value(u"revenue").toObject().value(u"value").toString(),
              ShopReport::rupees(hand.revenue));
    EXPECT_EQ(cards.value(u"orders").toObject().value(u"value").toString(),
              QString::number(hand.orders));
    const QJsonObject deliveries = report.value(u"deliveryOrders").toObject();
    EXPECT_EQ(deliveries.value(u"totalRevenue").toString(),
              ShopReport::rupees(hand.deliveryRevenue));
    // The two pending ones are the untouched delivery and the portal order. The cancelled sale was
    // a counter sale, so it does not show here, and the delivery that was returned is no longer
    // counted as delivered.
    EXPECT_EQ(deliveries.value(u"statusBreakdown").toObject(), (QJsonObject{{"pending", 2},
                                                                            {"inTransit", 1},
                                                                            {"delivered", 1},
                                                                            {"cancelled", 0},
                                                                            {"returned", 1}}));
    // The portal order counts in the revenue above, but its buyer must not appear among the
    // sellers.
    for (const QJsonValue &row : report.value(u"salesBySeller").toArray()) {
        EXPECT_NE(row.toObject().value(u"name").toString(), "Neha Kulkarni")
            << "the portal customer is listed as a seller";
    }

    // The invoice, dashboard and order statistics answer numbers, not text, so they are compared
    // with the hand figures directly.
    EXPECT_DOUBLE_EQ(call(owner, "GET", "invoices/1/stats").value(u"totalRevenue").toDouble(),
                     hand.revenue);
    const QJsonObject home = call(owner, "GET", "dashboard/1");
    EXPECT_DOUBLE_EQ(
        home.value(u"sales").toObject().value(u"today").toObject().value(u"amount").toDouble(),
        hand.revenue);
    EXPECT_EQ(home.value(u"orders").toObject().value(u"total").toInt(), hand.orders);
    EXPECT_DOUBLE_EQ(
        call(owner, "GET", "orders/stats?shopId=1&type=DELIVERY").value(u"orderValue").toDouble(),
        hand.deliveryRevenue);
}

TEST_F(ShopFiguresTest, TodayIsTheShopsDayInIndia)
{
    // One sale a minute into the day in India, one a minute before it began.
    const QDateTime dayStart = indiaToday().startOfDay(Qt::OffsetFromUTC, indiaOffsetSeconds);
    // Caps the first booking time below. Twenty seconds into the day, a minute past its start
    // would still lie ahead, so the earlier of the two, now, is used; it falls on the same day.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The two amounts differ so that a mistake shows which sale was counted: 28 is right, 56 means
    // only yesterday's and 84 means both.
    const QString today = sell(owner, sale(17, 28, 1, "cash", 28));
    const QString yesterday = sell(owner, sale(17, 28, 2, "cash", 56));
    // A sale's body carries no booking time, so both orders are booked as usual and their
    // createdAt is then overwritten in the store.
    ASSERT_TRUE(fixture.store().update(
        OrderLedger::collection, today,
        {{"createdAt", std::min(dayStart.addSecs(60), now).toUTC().toString(Qt::ISODateWithMs)}}));
    // India's day begins at 18:30 UTC, so this order lands at 18:29 UTC, on the same UTC date as
    // the day's start. Days cut at UTC midnight would not part it from an order booked at 18:31.
    ASSERT_TRUE(fixture.store().update(
        OrderLedger::collection, yesterday,
        {{"createdAt", dayStart.addSecs(-60).toUTC().toString(Qt::ISODateWithMs)}}));

    const QJsonObject home = call(owner, "GET", "dashboard/1");
    EXPECT_DOUBLE_EQ(
        home.value(u"sales").toObject().value(u"today").toObject().value(u"amount").toDouble(), 28);
    const QJsonObject report = call(owner, "GET", "reports?shopId=1");
    EXPECT_EQ(report.value(u"summaryCards")
                  .toObject()
                  .value(u"revenue")
                  .toObject()
                  .value(u"value")
                  .toString(),
              ShopReport::rupees(28));
}
