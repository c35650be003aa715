// States the routes reach that once ended in a 500: each now works, or is refused with its
// reason and changes nothing.
#include "customers/credit_ledger.h"
#include "demo_store.h"
#include "stand_in_caller.h"
#include "testing/dev_server_fixture.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace DemoUsers;

namespace {

// The portal customer is recognised by phone, because each shop keeps its own customer record with
// its own id.
const QByteArray portalPhone = "9876543214";

// The portal customer's record in that shop.
std::optional<QJsonObject> portalRecordIn(const DemoStore &store, const QString &shopId)
{
    // Takes the first record that matches both phone and shop, and returns a copy, which stays
    // usable after the record is deleted. No match gives nullopt.
    for (const QJsonValue &value : store.list(QStringLiteral("customers"))) {
        const QJsonObject customer = value.toObject();
        if (customer.value(u"phone").toString().toUtf8() == portalPhone &&
            DemoStore::idText(customer.value(u"shopId")) == shopId)
            return customer;
    }
    return std::nullopt;
}

// Each test gets its own instance and so its own server and store; changes made in one do not
// reach another.
class RefusalsWithReasonsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(fixture.started()); }

    // Must stay declared before caller: members are initialised in this order, and caller takes
    // its address from the fixture.
    DevServerFixture fixture;
    StandInCaller caller{fixture.baseUrl()};
};

} // namespace

// Deletes the customer's record in shop 2 behind the portal account's back, then checks out there.
// The order must go through and leave a fresh record for that shop.
TEST_F(RefusalsWithReasonsTest, APortalCheckoutAfterTheShopDeletedTheCustomersRecordMakesANewOne)
{
    DemoStore &store = fixture.store();
    // The portal is opened before the record is looked up, so anything a first visit sets up is
    // already in the store.
    ASSERT_EQ(caller.call(portalCustomer, "GET", "customer-portal/orders").status, 200);
    const std::optional<QJsonObject> record = portalRecordIn(store, QStringLiteral("2"));
    ASSERT_TRUE(record);
    ASSERT_EQ(caller
                  .call(owner, "DELETE",
                        QStringLiteral("customers/%1").arg(DemoStore::idText(record->value(u"id"))),
                        {}, {}, "2")
                  .status,
              200);

    // The price is taken from the store, so the checkout quotes the current one and the test holds
    // no copy of it.
    const double onionPrice =
        store.get(QStringLiteral("products"), "31")->value(u"basePrice").toDouble();
    const ProbeReply checkout = caller.call(
        portalCustomer, "POST", "customer-portal/checkout",
        QJsonObject{{"shopId", 2},
                    {"paymentType", "cod"},
                    {"items", QJsonArray{QJsonObject{
                                  {"productId", 31}, {"quantity", 2}, {"unitPrice", onionPrice}}}},
                    {"deliveryAddress", "Flat 4, Baner Road, Pune"}});
    EXPECT_EQ(checkout.status, 201) << checkout.body.toStdString();
    // Searched for by phone and shop again, since the old id no longer leads anywhere.
    const std::optional<QJsonObject> renewed = portalRecordIn(store, QStringLiteral("2"));
    ASSERT_TRUE(renewed);
    EXPECT_NE(renewed->value(u"id"), record->value(u"id"));
}

TEST_F(RefusalsWithReasonsTest, PortalAndDeliveryPagesOpenWhenADemoOrdersProductIsOutOfStock)
{
    // Cow Ghee 500 ml, on the portal's demo order on its way today, sold out before anyone
    // signs in.
    ASSERT_TRUE(fixture.store().update(QStringLiteral("products"), "13", {{"currentStock", 0}}));
    for (const auto &[user, target] :
         {std::pair{portalCustomer, QStringLiteral("customer-portal/dashboard")},
          std::pair{portalCustomer, QStringLiteral("customer-portal/orders")},
          std::pair{deliveryStaff, QStringLiteral("pos/delivery-orders")}}) {
        SCOPED_TRACE(target.toStdString());
        const ProbeReply page = caller.call(user, "GET", target);
        EXPECT_EQ(page.status, 200) << page.body.toStdString();
    }
    // Still exactly 0: opening the pages must neither take the missing ghee below zero nor put
    // stock back.
    EXPECT_EQ(fixture.store().get(QStringLiteral("products"), "13")->value(u"currentStock"), 0);
}

// Books a sale on credit, raises the customer's balance to the limit and then returns the order.
// The refusal has to leave order, stock and balance as they were.
TEST_F(RefusalsWithReasonsTest, AReturnWhoseCreditWouldPassTheLargestBalanceIsRefused)
{
    DemoStore &store = fixture.store();
    const ProbeReply booked = caller.call(
        seller, "POST", "orders",
        QJsonObject{
            {"product", QJsonArray{QJsonObject{{"id", 2}, {"amount", 145}, {"quantity", 1}}}},
            {"customerId", 2},
            {"paymentType", "credit"},
            {"recievedAmount", 0},
            {"orderType", "DINE_IN"}});
    ASSERT_EQ(booked.status, 201) << booked.body.toStdString();
    const QString orderId =
        booked.json().value(u"data").toObject().value(u"id").toVariant().toString();
    // Set directly in the store and only after the sale, so the sale's own entry cannot move it
    // off the limit. Any credit added from here goes past it.
    ASSERT_TRUE(store.update(QStringLiteral("customers"), "2",
                             {{"creditAccount", QJsonObject{{"balance", 999'999'999'999.0}}}}));
    const QJsonObject orderBefore = *store.get(QStringLiteral("orders"), orderId);
    const double stockBefore =
        store.get(QStringLiteral("products"), "2")->value(u"currentStock").toDouble();

    // An empty body names no lines and asks for the whole order to be returned.
    const ProbeReply returned =
        caller.call(owner, "POST", QStringLiteral("orders/%1/returns").arg(orderId), QJsonObject());
    EXPECT_EQ(returned.status, 409) << returned.body.toStdString();
    EXPECT_TRUE(returned.json().value(u"message").toString().contains(u"largest one kept"))
        << returned.body.toStdString();
    // A return touches three records, so all three are compared; a refusal that came halfway would
    // show in one of them.
    EXPECT_EQ(*store.get(QStringLiteral("orders"), orderId), orderBefore);
    EXPECT_EQ(store.get(QStringLiteral("products"), "2")->value(u"currentStock").toDouble(),
              stockBefore);
    // Exact comparison is fine here: whole numbers of this size are held exactly in a double.
    EXPECT_EQ(CreditLedger::balanceOf(*store.get(QStringLiteral("customers"), "2")),
              999'999'999'999.0);
}
