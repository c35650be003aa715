// The customer portal driven by clicks through the root view and the router against the
// in-process stand-in service: the demo customer sees her figures, orders from a shop (a double
// tap books one order), finds the order first in the orders tab, the shop's delivery staff find
// it waiting, and another customer never sees it; failed loads show their error with Retry,
// which loads again.
#include "core/router/app_router.h"
#include "orders/order_ledger.h"
#include "platform/testing/test_wait.h"
#include "ui/auth/auth_ui_environment.h"
#include "ui/kit/kit_scene.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Her id among the customers, which orders refer to. Her sign-in is a different record, "5" among
// the users, linked through customerId.
const QString nehaRecord = QStringLiteral("1");

// Fixture that runs the whole client in one scene per test. open() builds it once and afterwards
// just waits for it to settle, so signing out and in as someone else happens in the same running
// client. The tests act through clicks and then look into the service's store to see what was
// really booked.
class CustomerPortalFlows : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The scene lives through the whole test, so this covers the warnings of each page and
        // each user visited in it.
        if (scene) {
            EXPECT_EQ(scene->qmlWarnings(), QString());
        }
        scene.reset();
    }

    void open()
    {
        if (!scene) {
            scene = std::make_unique<KitScene>(QStringLiteral("QuilloApp { anchors.fill: parent }"),
                                               400, 800);
            // Without a window the QML did not load, and the warnings printed here say why. The
            // assertion leaves open() alone, not the calling test.
            ASSERT_NE(scene->window(), nullptr) << scene->warnings().toStdString();
        }
        ASSERT_TRUE(env.waitUntilSettled(*scene));
    }

    // The orders booked through the portal for Neha's record in shop 1.
    QStringList portalOrdersOfNeha()
    {
        QStringList ids;
        // Ids come back in the store's order. The order test relies on a new record being listed
        // last when it takes last() as the one just booked.
        for (const QJsonValue &row : env.server().store().list(OrderLedger::collection)) {
            const QJsonObject order = row.toObject();
            if (DemoStore::idText(order.value(u"customerId")) == nehaRecord &&
                order.value(u"channel").toString() == u"PORTAL")
                ids.append(DemoStore::idText(order.value(u"id")));
        }
        return ids;
    }

    // Another customer of shop 2, who signs in with the demo password.
    void addKavita()
    {
        // The customer record has to exist first, because the user added below needs its id as
        // customerId.
        const auto record = env.server().store().insert(
            QStringLiteral("customers"), {{QStringLiteral("shopId"), 2},
                                          {QStringLiteral("name"), QStringLiteral("Kavita Joshi")},
                                          {QStringLiteral("phone"), QStringLiteral("9000000060")}});
        ASSERT_TRUE(record);
        const auto neha = env.server().store().get(QStringLiteral("users"), QStringLiteral("5"));
        // A copy of Neha's user, so the password and whatever else a customer's sign-in needs
        // carry over. insert() replaces the value of an existing key, and the stored user stays as
        // it was.
        QJsonObject kavita = *neha;
        kavita.insert(QStringLiteral("id"), 60);
        kavita.insert(QStringLiteral("name"), QStringLiteral("Kavita Joshi"));
        kavita.insert(QStringLiteral("phone"), QStringLiteral("9000000060"));
        kavita.insert(QStringLiteral("email"), QStringLiteral("kavita.joshi@example.com"));
        kavita.insert(QStringLiteral("customerId"), record->value(u"id"));
        ASSERT_TRUE(env.server().store().insert(QStringLiteral("users"), kavita));
    }

    // Has to outlive the scene, so it is declared first; members are destroyed in reverse order.
    AuthUiEnvironment env;
    std::unique_ptr<KitScene> scene;
};

} // namespace

TEST_F(CustomerPortalFlows, ACustomerOrdersFromAShopOnceAndFindsTheOrderFirstInHerOrders)
{
    // Signing in comes before open(), so the client starts straight in the portal.
    ASSERT_TRUE(env.signInDemoCustomer());
    open();
    ASSERT_TRUE(scene->waitShown(QStringLiteral("portalTotalSpent")));
    EXPECT_EQ(scene->text(QStringLiteral("portalTotalOrders")), QStringLiteral("5"));
    // A press on the week's chart tells the day under it and its amount.
    EXPECT_EQ(scene->shown(QStringLiteral("portalChartValue")), nullptr);
    scene->click(QStringLiteral("portalChart"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("portalChartValue")));
    // Fixes the form and not the values: one word, a colon and a rupee amount. "Mon: ₹1,250.00"
    // would match, a text without an amount would not.
    EXPECT_TRUE(scene->text(QStringLiteral("portalChartValue"))
                    .contains(QRegularExpression(QStringLiteral("^\\S+: ₹[0-9,.]+$"))))
        << scene->text(QStringLiteral("portalChartValue")).toStdString();
    // Taken before anything is ordered, so that the difference to the later list is this test's
    // order alone.
    const QStringList before = portalOrdersOfNeha();

    // Shops: Annapurna Kirana Store, two packs of basmati and one of poha.
    scene->click(QStringLiteral("portalNav_2"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("portalShop_1")));
    scene->click(QStringLiteral("portalShop_1"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("portalPlus_2")));
    scene->click(QStringLiteral("portalPlus_2"));
    scene->click(QStringLiteral("portalPlus_2"));
    scene->click(QStringLiteral("portalPlus_3"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("portalPlaceOrder")));
    // Counts packs and not lines: two of product 2 and one of product 3 give "3 items" on two
    // lines.
    EXPECT_EQ(scene->text(QStringLiteral("portalCartCount")), QStringLiteral("3 items"));
    EXPECT_EQ(scene->text(QStringLiteral("portalCartTotal")), QStringLiteral("₹332.01"));
    scene->click(QStringLiteral("portalPayOnline"));

    // A double tap books one order.
    QQuickItem *place = scene->shown(QStringLiteral("portalPlaceOrder"));
    ASSERT_NE(place, nullptr);
    scene->click(place);
    // Sent to the same item with no wait in between, so the second click falls while the first
    // order may still be under way.
    scene->click(place);
    ASSERT_TRUE(scene->waitShown(QStringLiteral("portalOrderPlaced")));
    const QStringList after = portalOrdersOfNeha();
    // Exactly one more: none would mean the order was lost, two that both clicks booked. It must
    // hold before last() is taken as the new order.
    ASSERT_EQ(after.size(), before.size() + 1);
    const auto booked = env.server().store().get(OrderLedger::collection, after.last());
    const QString number = booked->value(u"invoiceNumber").toString();
    EXPECT_EQ(booked->value(u"orderType").toString(), QStringLiteral("DELIVERY"));
    // The record says "upi" for the choice made by the click on portalPayOnline above.
    EXPECT_EQ(booked->value(u"paymentType").toString(), QStringLiteral("upi"));
    EXPECT_EQ(scene->shown(QStringLiteral("portalCheckout")), nullptr) << "the cart is empty";

    // View opens the placed order; back twice returns to the portal.
    scene->click(QStringLiteral("portalViewPlaced"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("customerOrderDetailPage")));
    EXPECT_EQ(scene->text(QStringLiteral("portalOrderHeaderTitle")), number);
    // Its lines: two packs of basmati, then one of poha, each with its total.
    EXPECT_TRUE(scene->text(QStringLiteral("portalOrderLineQuantity_0")).startsWith(u"2 "))
        << scene->text(QStringLiteral("portalOrderLineQuantity_0")).toStdString();
    // The blank after the digit is part of the check: without it a quantity of 10 or 12 would pass
    // as 1.
    EXPECT_TRUE(scene->text(QStringLiteral("portalOrderLineQuantity_1")).startsWith(u"1 "))
        << scene->text(QStringLiteral("portalOrderLineQuantity_1")).toStdString();
    EXPECT_TRUE(scene->text(QStringLiteral("portalOrderLineTotal_1")).startsWith(u"₹"));
    scene->click(QStringLiteral("portalOrderBack"));
    scene->click(QStringLiteral("portalShopBack"));

    // The orders tab lists it first.
    scene->click(QStringLiteral("portalNav_1"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("portalOrder_") + number));
    QQuickItem *list = scene->shown(QStringLiteral("portalOrdersList"));
    ASSERT_NE(list, nullptr);
    QQuickItem *first = nullptr;
    // childItems() does not promise the order seen on screen, so the topmost card is found by its
    // y. With visible cards at 96, 0 and 192, the one at 0 wins. Hidden cards are skipped, since a
    // list may keep unused ones around.
    for (QQuickItem *card : list->property("contentItem").value<QQuickItem *>()->childItems()) {
        if (card->objectName().startsWith(u"portalOrder_") && card->isVisible() &&
            (!first || card->y() < first->y()))
            first = card;
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectName(), QStringLiteral("portalOrder_") + number);

    // The shop's delivery staff find it waiting for pick-up.
    ASSERT_TRUE(env.signOut());
    ASSERT_TRUE(env.signInDemoDelivery());
    // The scene is still there, so this call just waits until the client has settled for the new
    // user.
    open();
    // Delivery cards are named by the order's id in the store, while the customer's cards are
    // named by its invoice number.
    EXPECT_TRUE(scene->waitShown(QStringLiteral("deliveryCardPick_") + after.last()));

    // Another customer sees none of it.
    ASSERT_TRUE(env.signOut());
    // Must come before the sign-in below, which needs her user in the store.
    addKavita();
    ASSERT_TRUE(
        env.signInDemo(QStringLiteral("9000000060"), QStringLiteral("/customer-dashboard")));
    open();
    ASSERT_TRUE(scene->waitShown(QStringLiteral("portalTotalSpent")));
    EXPECT_EQ(scene->text(QStringLiteral("portalTotalOrders")), QStringLiteral("0"));
    scene->click(QStringLiteral("portalNav_1"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("portalOrdersEmpty")));
    // Checked after the empty message is shown; earlier, the order could be missing just because
    // the list had not loaded.
    EXPECT_EQ(scene->shown(QStringLiteral("portalOrder_") + number), nullptr);
}

TEST_F(CustomerPortalFlows, AFailedLoadShowsItsErrorWithRetryWhichLoadsAgain)
{
    // Injected before signing in, because the dashboard is requested as the portal opens. The test
    // does not lift the fault, yet Retry succeeds: the failed load has used it up.
    env.server().server().injectFault(QStringLiteral("/customer-portal/dashboard"),
                                      {.status = 500});
    ASSERT_TRUE(env.signInDemoCustomer());
    open();
    ASSERT_TRUE(scene->waitShown(QStringLiteral("portalHomeError")));
    EXPECT_EQ(scene->shown(QStringLiteral("portalTotalSpent")), nullptr);
    scene->click(QStringLiteral("helpRetryButton"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("portalTotalSpent")));

    // Set before the tab is clicked, since opening the tab is what loads the orders.
    env.server().server().injectFault(QStringLiteral("/customer-portal/orders"), {.status = 503});
    scene->click(QStringLiteral("portalNav_1"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("portalOrdersError")));
    EXPECT_EQ(scene->shown(QStringLiteral("portalOrdersEmpty")), nullptr)
        << "a failure never reads as no orders";
    scene->click(QStringLiteral("portalOrdersMessageAction"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("portalOrder_INV-1-000003")));

    // Hits the products of shop 1 and not the list of shops, so the shop can still be opened and
    // the error appears inside it.
    env.server().server().injectFault(QStringLiteral("/customer-portal/shops/1/products"),
                                      {.status = 503});
    scene->click(QStringLiteral("portalNav_2"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("portalShop_1")));
    scene->click(QStringLiteral("portalShop_1"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("portalShopError")));
    EXPECT_EQ(scene->shown(QStringLiteral("portalShopProducts")), nullptr);
    scene->click(QStringLiteral("portalShopMessageAction"));
    EXPECT_TRUE(scene->waitShown(QStringLiteral("portalPlus_2")));
    // The error has to give way to the products, not stay above them.
    EXPECT_EQ(scene->shown(QStringLiteral("portalShopError")), nullptr);
}

TEST_F(CustomerPortalFlows, ARefusedOrderTellsWhyAndKeepsTheCart)
{
    ASSERT_TRUE(env.signInDemoCustomer());
    open();
    scene->click(QStringLiteral("portalNav_2"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("portalShop_1")));
    scene->click(QStringLiteral("portalShop_1"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("portalPlus_2")));
    scene->click(QStringLiteral("portalPlus_2"));
    // The shop changed the price after the customer saw it.
    ASSERT_TRUE(env.server().store().update(QStringLiteral("products"), QStringLiteral("2"),
                                            {{QStringLiteral("basePrice"), 150}}));
    // Read after the price change and before the click. Comparing the full lists of ids afterwards
    // shows that no order was added, rather than that the count happens to match.
    const QStringList before = portalOrdersOfNeha();
    scene->click(QStringLiteral("portalPlaceOrder"));
    // The client still shows the old price, so the refusal comes after the click and is polled
    // for. Part of the message is enough to tell this reason from another failure.
    ASSERT_TRUE(TestWait::until(
        [&] { return scene->text(QStringLiteral("portalOrderError")).contains(u"has changed"); }));
    EXPECT_EQ(portalOrdersOfNeha(), before);
    // The pack is still in the cart, so the customer can try again without choosing it anew.
    EXPECT_EQ(scene->text(QStringLiteral("portalCartCount")), QStringLiteral("1 item"));
}
