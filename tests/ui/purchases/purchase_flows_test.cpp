// Purchasing driven by clicks through the root view and the router, signed in as the demo owner
// against the in-process stand-in: a supplier added, an order for it with a whole-number line and
// a fractional kilogram line saved through a lost answer, received in two parts into stock, and a
// cancelled order that offers no receipt; the order list as a table on wide windows and as cards
// on narrower ones; the new order's expected date picked on its calendar.
#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/network/api_service.h"
#include "core/network/short_post_timeout.h"
#include "core/router/app_router.h"
#include "core/utils/shop_time.h"
#include "core/widgets/app_snackbar.h"
#include "features/purchases/presentation/cubits/add_purchase_order_cubit.h"
#include "platform/http/http_client.h"
#include "platform/http/http_interceptor.h"
#include "platform/testing/test_wait.h"
#include "purchasing/purchase_order_book.h"
#include "purchasing/supplier_book.h"
#include "ui/auth/auth_ui_environment.h"
#include "ui/kit/kit_scene.h"

#include <QJsonArray>
#include <QPointer>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// These names also end object names such as productPick_ and receivePlus_, so they must match the
// store's product names letter for letter.
const QString basmati = QStringLiteral("Basmati Rice 1 kg");           // product 2, counted
const QString looseRice = QStringLiteral("Sona Masoori Rice (loose)"); // product 1, by the kg

class PurchaseFlows : public ::testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without a
    // signed-in user.
    void SetUp() override { ASSERT_TRUE(env.signInDemoOwner()); }

    // The scene is absent when a test stops before its first open(). Otherwise a QML warning
    // collected during the test fails it, even if all its own checks passed; the warnings have to
    // be read before the scene is dropped.
    void TearDown() override
    {
        if (scene) {
            EXPECT_EQ(scene->qmlWarnings(), QString());
        }
        // The window goes while env, with its router and server, is still alive.
        scene.reset();
    }

    // The first call makes the window at the current windowWidth; later calls only navigate in it,
    // so changing the width after that has no effect. A fatal assertion here leaves this helper
    // and not the calling test.
    void open(const QString &location)
    {
        if (!scene) {
            scene = std::make_unique<KitScene>(QStringLiteral("QuilloApp { anchors.fill: parent }"),
                                               windowWidth, 720);
            ASSERT_NE(scene->window(), nullptr) << scene->warnings().toStdString();
        }
        env.router().go(location);
        settle();
    }

    // Puts a page on top of the current one, which stays underneath, where open() goes to the
    // location instead. It needs the window, so open() has to come first.
    void push(const QString &location)
    {
        env.router().push(location);
        settle();
    }

    // Dereferences the scene, so it may only run once open() has made it.
    void settle() { ASSERT_TRUE(env.waitUntilSettled(*scene)); }

    DemoStore &store() { return env.server().store(); }
    double stockOf(int productId)
    {
        return store()
            .get(QStringLiteral("products"), QString::number(productId))
            ->value(u"currentStock")
            .toDouble();
    }
    // Matches ids by the text idText gives, and keeps the order in which the store lists the rows.
    QList<QJsonObject> ordersOfSupplier(const QString &supplierId)
    {
        QList<QJsonObject> orders;
        for (const QJsonValue &row : store().list(PurchaseOrderBook::collection)) {
            if (DemoStore::idText(row.toObject().value(u"supplierId")) == supplierId)
                orders.append(row.toObject());
        }
        return orders;
    }
    // Returns the first supplier whose name matches exactly, capitals included, or nothing when
    // there is none.
    std::optional<QJsonObject> supplierNamed(const QString &name)
    {
        for (const QJsonValue &row : store().list(SupplierBook::collection)) {
            if (row.toObject().value(u"name").toString() == name)
                return row.toObject();
        }
        return std::nullopt;
    }

    // Books `count` more orders of the demo shop, each of two lines, through the stand-in.
    void bookOrders(int count)
    {
        // The counter gives each order its own sync id: table-0, table-1 and so on. It starts at 0
        // on each call, so a second call in the same test would build the same bodies and keys
        // again.
        for (int n = 0; n < count; ++n) {
            // Only the sync id varies. The order of the lines matters: the table test expects the
            // name of product 2 before that of product 4 in the row.
            const QJsonObject body{
                {QStringLiteral("supplierId"), 1},
                {QStringLiteral("expectedAt"), QStringLiteral("2025-03-05T10:15:00Z")},
                {QStringLiteral("notes"), QString()},
                {QStringLiteral("syncId"), QStringLiteral("table-%1").arg(n)},
                {QStringLiteral("items"),
                 QJsonArray{QJsonObject{{QStringLiteral("productId"), 2},
                                        {QStringLiteral("quantity"), 3},
                                        {QStringLiteral("unitCost"), 90}},
                            QJsonObject{{QStringLiteral("productId"), 4},
                                        {QStringLiteral("quantity"), 1},
                                        {QStringLiteral("unitCost"), 235}}}}};
            // The key is built from the same sync id and body that are sent, so orders with
            // different sync ids are not taken for repeats of one another.
            const IdempotencyKey key =
                IdempotencyKey::forBody(body.value(u"syncId").toString(), QStringLiteral("1"),
                                        QStringLiteral("POST /purchase-orders shop 1"), body);
            // Stops at the first order not answered with 201 Created, as the tests count on exact
            // order numbers afterwards.
            ASSERT_EQ(PurchaseOrderBook::create(store(), QStringLiteral("1"), key, body).status,
                      201);
        }
    }

    // Declared before the scene, so it is destroyed after it even when TearDown did not get to
    // reset the scene.
    AuthUiEnvironment env;
    std::unique_ptr<KitScene> scene;
    // Read once, when open() makes the window. At 1280 the orders show as table rows, at 800 as
    // cards.
    int windowWidth = 1280;
};

} // namespace

// One long run in a single window: each stage uses what the one before it left behind, first the
// new supplier's id, then the order's id, then the stock after the first receipt. That is why most
// steps are ASSERTs, which end the test at the first broken link.
TEST_F(PurchaseFlows, AnOrderForANewSupplierIsBookedOnceAndReceivedInTwoPartsIntoStock)
{
    // A supplier added from the Suppliers tab.
    open(QStringLiteral("/purchases"));
    scene->click(QStringLiteral("purchasesTab_1"));
    // The same button serves both tabs: on tab 1 it opens the supplier form, on tab 0 the order
    // form.
    scene->click(QStringLiteral("purchasesAddButton"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("addSupplierPage")));
    settle();
    scene->typeInto(QStringLiteral("supplierFormInput_name"), QStringLiteral("Kisan Agro"));
    scene->typeInto(QStringLiteral("supplierFormInput_phone"), QStringLiteral("9812345678"));
    // The lower fields are scrolled into view first, as input is aimed at what the window shows.
    scene->scrollTo(QStringLiteral("addSupplierScroll"),
                    QStringLiteral("supplierFormInput_address"));
    scene->typeInto(QStringLiteral("supplierFormInput_address"), QStringLiteral("APMC Yard"));
    scene->scrollTo(QStringLiteral("addSupplierScroll"), QStringLiteral("supplierForm_cityBox"));
    scene->typeInto(QStringLiteral("supplierFormInput_pincode"), QStringLiteral("411037"));
    scene->click(QStringLiteral("supplierForm_stateBox"));
    scene->typeInto(QStringLiteral("supplierForm_stateSearch"), QStringLiteral("Maha"));
    // 21 here and 25 for the city are the same numbers that the pull-down test below stores as
    // stateId and cityId for a supplier of this name.
    scene->click(QStringLiteral("supplierForm_stateOption_21"));
    // The state's cities have arrived: without any, the box opens nothing.
    ASSERT_TRUE(TestWait::until([&] {
        const QQuickItem *city = scene->shown(QStringLiteral("supplierForm_city"));
        return city && city->property("count").toInt() > 0;
    }));
    scene->click(QStringLiteral("supplierForm_cityBox"));
    scene->click(QStringLiteral("supplierForm_cityOption_25"));
    scene->scrollTo(QStringLiteral("addSupplierScroll"), QStringLiteral("supplierFormSave"));
    scene->click(QStringLiteral("supplierFormSave"));
    ASSERT_TRUE(scene->waitGone(QStringLiteral("addSupplierPage")));
    // The supplier is looked up in the store, which proves the save reached the service and gives
    // the id by which its orders are counted later.
    const std::optional<QJsonObject> kisan = supplierNamed(QStringLiteral("Kisan Agro"));
    ASSERT_TRUE(kisan.has_value());
    const QString kisanId = DemoStore::idText(kisan->value(u"id"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("supplierCard_Kisan Agro")));

    // A new order for it: the supplier found by the service's search.
    scene->click(QStringLiteral("purchasesTab_0"));
    scene->click(QStringLiteral("purchasesAddButton"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("addPurchaseOrderPage")));
    settle();
    scene->click(QStringLiteral("supplierPickerField"));
    // Typed in lower case, while the supplier is stored as "Kisan Agro": the search must ignore
    // case.
    scene->typeInto(QStringLiteral("supplierPickerSearchField"), QStringLiteral("kisan"));
    scene->click(QStringLiteral("supplierOption_Kisan Agro"));

    // A whole-number line: a fraction of a counted product is refused with its reason.
    scene->click(QStringLiteral("purchaseAddItem"));
    scene->click(QStringLiteral("productPick_") + basmati);
    // The refused line leaves the sheet open with the product still picked, so only the quantity
    // has to be typed again. Typing replaces the old text: 2.5 becomes 10, not 2.510.
    scene->typeInto(QStringLiteral("productSheetQuantity"), QStringLiteral("2.5"));
    scene->click(QStringLiteral("productSheetAddAnother"));
    ASSERT_TRUE(scene->waitText(QStringLiteral("productSheetQuantityError"),
                                QStringLiteral("This product is ordered in whole units")));
    scene->typeInto(QStringLiteral("productSheetQuantity"), QStringLiteral("10"));
    scene->typeInto(QStringLiteral("productSheetUnitCost"), QStringLiteral("95"));
    // This button adds the line and keeps the sheet open for the next product;
    // productSheetAddToOrder, used for the last line, adds it and closes the sheet.
    scene->click(QStringLiteral("productSheetAddAnother"));
    // A fractional kilogram line, found by the search.
    scene->typeInto(QStringLiteral("productSheetSearchField"), QStringLiteral("sona"));
    scene->click(QStringLiteral("productPick_") + looseRice);
    scene->typeInto(QStringLiteral("productSheetQuantity"), QStringLiteral("2.75"));
    scene->typeInto(QStringLiteral("productSheetUnitCost"), QStringLiteral("52"));
    scene->click(QStringLiteral("productSheetAddToOrder"));
    ASSERT_TRUE(scene->waitGone(QStringLiteral("productSheetAddToOrder")));
    // A product sold by weight shows its unit after the quantity, a counted one only the bare
    // number.
    ASSERT_TRUE(scene->waitText(QStringLiteral("purchaseLineQuantity_") + looseRice,
                                QStringLiteral("2.75 kg")));
    EXPECT_EQ(scene->text(QStringLiteral("purchaseLineQuantity_") + basmati), QStringLiteral("10"));
    // The lines cost 10 × 95 = 950 and 2.75 × 52 = 143, together 1,093. The total expected is
    // 47.50 higher, which equals 5% of the 950 line, so a wrong fraction or a dropped line would
    // show here.
    EXPECT_EQ(scene->text(QStringLiteral("purchaseGrandTotal")), QStringLiteral("₹1,140.50"));

    // The first save's answer is lost after the stand-in booked it; the retry books nothing more.
    const double basmatiStock = stockOf(2);
    const double looseStock = stockOf(1);
    // The client has to give up on the save before the answer held for 1500 ms arrives. Both the
    // interceptor and the fault must be in place before the click.
    sl<ApiService>()->client()->addInterceptor(
        std::make_shared<ShortPostTimeout>(QStringLiteral("/purchase-orders")));
    env.server().server().injectFault(QStringLiteral("/purchase-orders"),
                                      Fault{.delayMs = 1500, .holdAnswer = true});
    scene->click(QStringLiteral("purchaseSubmit"));
    // First the order must be in the store, then the user must be told of the trouble. Together
    // they show the case meant here: booked by the service, but not known to be by the app.
    ASSERT_TRUE(TestWait::until([&] { return ordersOfSupplier(kisanId).size() == 1; }));
    ASSERT_TRUE(TestWait::until([&] { return !AuthUiEnvironment::currentToast().isEmpty(); }));
    // The form has to stay open after the lost answer, or there would be nothing to retry from.
    EXPECT_NE(scene->shown(QStringLiteral("addPurchaseOrderPage")), nullptr);
    KitScene::dismissToast();
    // Nothing in the form has changed since the first save, so this is a true repeat. The page
    // closes as after a normal save, and the supplier still has one order.
    scene->click(QStringLiteral("purchaseSubmit"));
    ASSERT_TRUE(scene->waitGone(QStringLiteral("addPurchaseOrderPage")));
    ASSERT_EQ(ordersOfSupplier(kisanId).size(), 1);
    const QJsonObject order = ordersOfSupplier(kisanId).first();
    // Item 1 is the loose rice, added second. Its fraction must reach the store unrounded.
    EXPECT_EQ(order.value(u"items").toArray().at(1).toObject().value(u"quantity"),
              QJsonValue(2.75));

    // Received in part: 4 of the 10 and 1 kg of the 2.75.
    const QString orderId = DemoStore::idText(order.value(u"id"));
    push(QStringLiteral("/purchase-order-details?id=") + orderId);
    ASSERT_TRUE(scene->waitShown(QStringLiteral("purchaseOrderReceive")));
    scene->click(QStringLiteral("purchaseOrderReceive"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("receiveConfirm")));
    // Each press adds one whole unit, for the kilogram product too: four presses and one press
    // give the 4 + 1 = 5 units across 2 items in the summary.
    for (int step = 0; step < 4; ++step)
        scene->click(QStringLiteral("receivePlus_") + basmati);
    scene->scrollTo(QStringLiteral("receiveLines"), QStringLiteral("receivePlus_") + looseRice);
    scene->click(QStringLiteral("receivePlus_") + looseRice);
    ASSERT_TRUE(scene->waitText(QStringLiteral("receiveSummary"),
                                QStringLiteral("Receiving 5 units across 2 items")))
        << scene->text(QStringLiteral("receiveSummary")).toStdString();
    // Kept only to see the text change later; its wording is not checked.
    const QString pendingBefore = scene->text(QStringLiteral("purchaseOrderUnitsPending"));
    // The order's new state comes late: until it has, no second receipt starts from the units
    // pending before this one.
    env.server().server().injectFault(QStringLiteral("/purchase-orders/") + orderId,
                                      Fault{.delayMs = 1000});
    // The delay on this order's path was set before the click, which leaves about a second in
    // which the button can be seen disabled.
    scene->click(QStringLiteral("receiveConfirm"));
    ASSERT_TRUE(scene->waitGone(QStringLiteral("receiveConfirm")));
    // The button stays on the page but is disabled, unlike after the last receipt, when it
    // disappears.
    EXPECT_TRUE(TestWait::until(
        [&] { return !scene->shown(QStringLiteral("purchaseOrderReceive"))->isEnabled(); }));
    ASSERT_TRUE(TestWait::until([&] { return stockOf(1) > looseStock; }));
    EXPECT_DOUBLE_EQ(stockOf(2), basmatiStock + 4);
    EXPECT_DOUBLE_EQ(stockOf(1), looseStock + 1);
    // The order shows what is still pending once its new state has arrived.
    ASSERT_TRUE(TestWait::until([&] {
        // The text may be empty while the page has nothing to show, and an empty text would also
        // differ from the old one, so it must not count as the new figure.
        const QString pending = scene->text(QStringLiteral("purchaseOrderUnitsPending"));
        return !pending.isEmpty() && pending != pendingBefore;
    })) << scene->text(QStringLiteral("purchaseOrderUnitsPending")).toStdString();
    // 6 of the counted product and 1.75 kg of the loose one are still pending, so the order is
    // neither untouched nor complete.
    EXPECT_EQ(store().get(PurchaseOrderBook::collection, orderId)->value(u"status"),
              QJsonValue(QStringLiteral("PARTIAL")));

    // A click on the disabled button would do nothing, so the second receipt must wait for it to
    // be enabled again.
    ASSERT_TRUE(TestWait::until(
        [&] { return scene->shown(QStringLiteral("purchaseOrderReceive"))->isEnabled(); }));

    // Then the rest: the order reads received and offers no more receipt.
    KitScene::dismissToast();
    scene->click(QStringLiteral("purchaseOrderReceive"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("receiveConfirm")));
    // Fills each line with what is left of it: for the loose rice 2.75 − 1 = 1.75, not the 2.75
    // first ordered.
    scene->click(QStringLiteral("receiveAllPending"));
    ASSERT_TRUE(
        scene->waitText(QStringLiteral("receiveQuantity_") + looseRice, QStringLiteral("1.75")));
    scene->click(QStringLiteral("receiveConfirm"));
    ASSERT_TRUE(scene->waitGone(QStringLiteral("receiveConfirm")));
    ASSERT_TRUE(scene->waitGone(QStringLiteral("purchaseOrderReceive")));
    // Both receipts together add exactly the ordered amounts: 4 + 6 = 10 and 1 + 1.75 = 2.75.
    EXPECT_DOUBLE_EQ(stockOf(2), basmatiStock + 10);
    EXPECT_DOUBLE_EQ(stockOf(1), looseStock + 2.75);
    EXPECT_EQ(store().get(PurchaseOrderBook::collection, orderId)->value(u"status"),
              QJsonValue(QStringLiteral("RECEIVED")));
    // A fully received order can no longer be cancelled either.
    EXPECT_EQ(scene->shown(QStringLiteral("purchaseOrderCancel")), nullptr);
}

// The order form after the service said an earlier attempt went through: that order is settled,
// so the next save is an order of its own. Its save that gets no verdict keeps its new sync id,
// and the unchanged retry books it once.
TEST_F(PurchaseFlows, AnOrderSavedAfterTheEarlierAttemptWentThroughIsBookedAnew)
{
    open(QStringLiteral("/purchases"));
    push(QStringLiteral("/add-purchase-order"));
    // The form's cubit is taken from the page and filled directly, as picking through the sheets
    // is not what this test is about. The save itself still goes through the button.
    auto *form =
        scene->find(QStringLiteral("addPurchaseOrderPage"))->findChild<AddPurchaseOrderCubit *>();
    ASSERT_NE(form, nullptr);
    form->selectSupplier(QStringLiteral("1"), QStringLiteral("Supplier 1"));
    form->addItem(
        {.productId = QStringLiteral("2"), .productName = basmati, .quantity = 4, .unitCost = 90});
    // Supplier 1 may already have orders in the demo data, so the end is checked against this
    // count and not against a fixed number.
    const qsizetype booked = ordersOfSupplier(QStringLiteral("1")).size();
    const QString mayBeBooked = AppLocalizations::tr(QStringLiteral("po_save_may_be_booked"));
    // The faults meet the saves, not the reads of the list under the form.
    env.server().server().injectFault(QStringLiteral("/purchase-orders"),
                                      Fault{.status = 504, .holdAnswer = true, .method = "POST"});
    scene->click(QStringLiteral("purchaseSubmit"));
    ASSERT_TRUE(AuthUiEnvironment::waitForToast(mayBeBooked));
    KitScene::dismissToast();
    // The changed notes make this save differ from the one already booked. The service answers
    // that the earlier attempt is done and books nothing for this click.
    scene->typeInto(QStringLiteral("purchaseNotesWide"), QStringLiteral("Second delivery"));
    scene->click(QStringLiteral("purchaseSubmit"));
    ASSERT_TRUE(AuthUiEnvironment::waitForToast(
        AppLocalizations::tr(QStringLiteral("error_earlier_attempt_done"))));
    // Each message is cleared before the next save, so that the wait after it looks at that save's
    // own message.
    KitScene::dismissToast();

    // A plain 503 this time, without holdAnswer. It meets one save only, so the retry after it
    // gets through without the fault being removed.
    env.server().server().injectFault(QStringLiteral("/purchase-orders"),
                                      Fault{.status = 503, .method = "POST"});
    scene->click(QStringLiteral("purchaseSubmit"));
    ASSERT_TRUE(AuthUiEnvironment::waitForToast(mayBeBooked));
    KitScene::dismissToast();
    // Nothing is edited between these two saves, so the second is a repeat of the first under the
    // same sync id.
    scene->click(QStringLiteral("purchaseSubmit"));
    ASSERT_TRUE(scene->waitGone(QStringLiteral("addPurchaseOrderPage")));
    const QList<QJsonObject> orders = ordersOfSupplier(QStringLiteral("1"));
    // Four clicks on save give two orders: the first click booked one and the last click settled
    // the changed one.
    ASSERT_EQ(orders.size(), booked + 2) << "the first save once, the changed one once";
    // Exactly one order carries the new notes, so the other new one is the first save as it was
    // sent.
    EXPECT_EQ(std::count_if(orders.cbegin(), orders.cend(),
                            [](const QJsonObject &order) {
                                return order.value(u"notes").toString() == u"Second delivery";
                            }),
              1);
}

TEST_F(PurchaseFlows, ACancelledOrderOffersNoReceipt)
{
    // The seeded order PO-00004 is ordered and has units pending.
    open(QStringLiteral("/purchases"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("purchaseOrderRow_PO-00004")));
    scene->click(QStringLiteral("purchaseOrderRow_PO-00004"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("purchaseOrderDetailsPage")));
    settle();
    // The button must be seen before the cancel; otherwise its absence afterwards would prove
    // nothing.
    ASSERT_TRUE(scene->waitShown(QStringLiteral("purchaseOrderReceive")));
    scene->click(QStringLiteral("purchaseOrderCancel"));
    scene->click(QStringLiteral("cancelOrderDialogConfirm"));
    ASSERT_TRUE(scene->waitGone(QStringLiteral("purchaseOrderReceive")));
    EXPECT_EQ(scene->shown(QStringLiteral("purchaseOrderCancel")), nullptr);
    // The order number PO-00004 belongs to the record with id 4.
    EXPECT_EQ(store().get(PurchaseOrderBook::collection, QStringLiteral("4"))->value(u"status"),
              QJsonValue(QStringLiteral("CANCELLED")));
}

TEST_F(PurchaseFlows, TheStatusChipsFilterTheListAfterComingBackFromAnOrder)
{
    windowWidth = 800; // the order cards of narrower windows
    // The cards the grid holds for its rows, by order number (cards kept aside for reuse are
    // not drawn and do not count).
    const auto cards = [&] {
        // Gives the order numbers in sorted order, so the comparison does not depend on how the
        // grid arranges its cards. An empty list comes back both for a grid without rows and when
        // no grid is shown.
        QStringList numbers;
        QQuickItem *grid = scene->shown(QStringLiteral("purchaseOrdersGrid"));
        for (int index = 0; grid && index < grid->property("count").toInt(); ++index) {
            QQuickItem *card = nullptr;
            // Yields null for a row whose card has not been created, and such rows are left out.
            // The result is therefore what is drawn, which equals the whole list only while all
            // the cards fit.
            QMetaObject::invokeMethod(grid, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, card),
                                      Q_ARG(int, index));
            if (card)
                numbers.append(card->property("poNumber").toString());
        }
        numbers.sort();
        return numbers;
    };
    // Polls until the cards match, as a chip's click may take a while to change the list.
    const auto showsExactly = [&](const QStringList &wanted) {
        return TestWait::until([&] { return cards() == wanted; });
    };
    const auto openAndLeave = [&](const QString &number, bool cancel) {
        scene->click(QStringLiteral("purchaseOrderCard_") + number);
        ASSERT_TRUE(scene->waitShown(QStringLiteral("purchaseOrderDetailsPage")));
        settle();
        if (cancel) {
            scene->click(QStringLiteral("purchaseOrderCancel"));
            scene->click(QStringLiteral("cancelOrderDialogConfirm"));
            // The cancel button vanishes once the page has the order's new state. Going back
            // earlier could leave before the cancel is through.
            ASSERT_TRUE(scene->waitGone(QStringLiteral("purchaseOrderCancel")));
        }
        scene->click(QStringLiteral("purchaseOrderBack"));
        ASSERT_TRUE(scene->waitGone(QStringLiteral("purchaseOrderDetailsPage")));
        settle();
    };

    open(QStringLiteral("/purchases"));
    const QStringList all{"PO-00001", "PO-00002", "PO-00003", "PO-00004"};
    ASSERT_TRUE(showsExactly(all)) << cards().join(u',').toStdString();
    // A visit that changes nothing: the chips must still filter the list after the page above it
    // has closed.
    openAndLeave(QStringLiteral("PO-00001"), false);
    // Chip 4 lists the cancelled orders, of which the demo shop has one, PO-00003. Chip 0 lists
    // them all.
    scene->click(QStringLiteral("purchaseStatusChip_4"));
    EXPECT_TRUE(showsExactly({"PO-00003"})) << cards().join(u',').toStdString();

    // An order cancelled on its page is among the cancelled ones once back.
    scene->click(QStringLiteral("purchaseStatusChip_0"));
    ASSERT_TRUE(showsExactly(all)) << cards().join(u',').toStdString();
    openAndLeave(QStringLiteral("PO-00004"), true);
    scene->click(QStringLiteral("purchaseStatusChip_4"));
    EXPECT_TRUE(showsExactly({"PO-00003", "PO-00004"})) << cards().join(u',').toStdString();
    // None of the four orders matches this chip once PO-00004 is cancelled.
    scene->click(QStringLiteral("purchaseStatusChip_2"));
    EXPECT_TRUE(showsExactly({})) << cards().join(u',').toStdString();
}

TEST_F(PurchaseFlows, WideWindowsListOrdersAsTableRowsThatPageAndOpenTheirOrder)
{
    // Booked before the window exists, so the first load already has them: 4 demo orders and 20
    // more make 24, the newest being PO-00024.
    bookOrders(20);
    open(QStringLiteral("/purchases"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("purchaseOrderTableHeader")));
    // The rows show the day each order was made: the column says so.
    const QStringList titles{QStringLiteral("PRODUCT"),    QStringLiteral("SUPPLIER"),
                             QStringLiteral("ORDER DATE"), QStringLiteral("FULFILLMENT"),
                             QStringLiteral("STATUS"),     QStringLiteral("AMOUNT")};
    for (int column = 0; column < titles.size(); ++column)
        EXPECT_EQ(scene->text(QStringLiteral("purchaseOrderTableTitle_%1").arg(column)),
                  titles[column]);

    // The newest order first, with its first two products and its date.
    ASSERT_TRUE(scene->waitShown(QStringLiteral("purchaseOrderRow_PO-00024")));
    EXPECT_EQ(scene->text(QStringLiteral("purchaseOrderRowProducts_PO-00024")),
              QStringLiteral("Basmati Rice 1 kg, Chakki Fresh Atta 5 kg"));
    // find, unlike shown, would also meet an item that exists but is hidden, so this says that no
    // card was made at all.
    EXPECT_EQ(scene->find(QStringLiteral("purchaseOrderCard_PO-00024")), nullptr);

    // Scrolled to its end, the table asks for the next pages until every order is listed; only
    // the last row closes the box.
    QQuickItem *grid = scene->find(QStringLiteral("purchaseOrdersGrid"));
    ASSERT_NE(grid, nullptr);
    // Each page that arrives moves the end further down, so every poll scrolls to the end again
    // until all 24 rows are in.
    ASSERT_TRUE(TestWait::until([&] {
        QMetaObject::invokeMethod(grid, "positionViewAtEnd");
        return grid->property("count").toInt() == 24;
    }));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("purchaseOrderRow_PO-00001")));
    EXPECT_TRUE(
        scene->find(QStringLiteral("purchaseOrderRow_PO-00001"))->property("isLast").toBool());
    EXPECT_FALSE(
        scene->find(QStringLiteral("purchaseOrderRow_PO-00002"))->property("isLast").toBool());

    // A click anywhere on a row opens its order.
    scene->click(QStringLiteral("purchaseOrderRow_PO-00003"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("purchaseOrderDetailsPage")));
    settle();
    EXPECT_TRUE(
        scene->waitText(QStringLiteral("purchaseOrderHeaderTitle"), QStringLiteral("PO-00003")));
}

TEST_F(PurchaseFlows, PullingEachTabsListDownShowsWhatWasBookedElsewhere)
{
    open(QStringLiteral("/purchases"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("purchaseOrderRow_PO-00004")));
    // The suppliers' tab makes nothing of its own before it first shows.
    EXPECT_EQ(scene->find(QStringLiteral("suppliersShowing")), nullptr);
    const QString total = QStringLiteral("purchaseOrderFigureValue_0");
    ASSERT_TRUE(scene->waitText(total, QStringLiteral("4")));
    // The figure cards follow the new counts; they are not made again on each reload.
    const QPointer<QQuickItem> totalCard = scene->find(QStringLiteral("purchaseOrderFigure_0"));
    ASSERT_NE(totalCard, nullptr);
    // Booked in the store behind the app's back, so only the pull can bring the fifth order and
    // the new count to the page.
    bookOrders(1);
    scene->pullDown(QStringLiteral("purchaseOrdersGrid"));
    EXPECT_TRUE(scene->waitShown(QStringLiteral("purchaseOrderRow_PO-00005")));
    EXPECT_TRUE(scene->waitText(total, QStringLiteral("5")));
    EXPECT_EQ(totalCard, scene->find(QStringLiteral("purchaseOrderFigure_0")));

    scene->click(QStringLiteral("purchasesTab_1"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("supplierCard_Shree Ganesh Traders")));
    EXPECT_NE(scene->find(QStringLiteral("suppliersShowing")), nullptr);
    // Written straight into the store, past the service's own checks, so the record has to bring
    // all its fields itself.
    const QJsonObject supplier{
        {"shopId", 1},
        {"name", "Kisan Agro"},
        {"phone", "9812345678"},
        {"email", ""},
        {"gstin", ""},
        {"company", ""},
        {"address", "APMC Yard"},
        {"pincode", "411037"},
        {"stateId", 21},
        {"cityId", 25},
        {"notes", ""},
        {"createdAt", "2025-03-05T10:15:00.000Z"},
    };
    ASSERT_TRUE(store().insert(SupplierBook::collection, supplier).has_value());
    scene->pullDown(QStringLiteral("suppliersGrid"));
    EXPECT_TRUE(scene->waitShown(QStringLiteral("supplierCard_Kisan Agro")));
}

TEST_F(PurchaseFlows, ASellersRefusedSupplierDeleteIsToldOnceAndNotAgainOnReload)
{
    // The service keeps the supplier list for owners and managers: the seller's delete is refused
    // with its reason, told once; pulling the page down to read the supplier again tells nothing.
    ASSERT_TRUE(env.signOut());
    ASSERT_TRUE(env.signInDemoSeller());
    QStringList told;
    // Ties the connection to this test. The snackbar instance outlives it, and the lambda writes
    // to told, so the connection must end first: declared after told, this object is destroyed
    // before it and takes the connection with it.
    const QObject listening;
    QObject::connect(&AppSnackbar::instance(), &AppSnackbar::currentChanged, &listening, [&] {
        // The signal also comes when a message goes away; then there is no current one and nothing
        // is noted.
        if (const AppSnackbarController *current = AppSnackbar::instance().current())
            told.append(current->message());
    });
    open(QStringLiteral("/dashboard"));
    push(QStringLiteral("/supplier-details?id=1"));
    scene->click(QStringLiteral("supplierDelete"));
    scene->click(QStringLiteral("deleteSupplierDialogConfirm"));
    ASSERT_TRUE(TestWait::until([&] { return !told.isEmpty(); }));
    // Comparing the whole list checks the wording and that it was told once.
    EXPECT_EQ(told, QStringList{QStringLiteral("Only owners and managers can remove a supplier")});
    EXPECT_TRUE(store().get(SupplierBook::collection, QStringLiteral("1")));
    KitScene::dismissToast();

    // Counts only GET requests for exactly this supplier, so the refused delete on the same path
    // does not count as a read.
    const auto readsOfSupplier = [&] {
        qsizetype reads = 0;
        for (const DevRequest &request : env.server().server().requestLog())
            reads += request.method == HttpMethod::Get && request.path == u"/suppliers/1";
        return reads;
    };
    for (int reload = 1; reload <= 2; ++reload) {
        // Counted anew for each pull, so the wait is met by that pull's own read and not by an
        // earlier one.
        const qsizetype before = readsOfSupplier();
        scene->pullDown(QStringLiteral("supplierDetailsScroll"));
        ASSERT_TRUE(TestWait::until([&] { return readsOfSupplier() > before; })) << reload;
        ASSERT_TRUE(TestWait::until([&] { return scene->shown("supplierDelete"); }));
        // A message that must not come cannot be waited for, so a late one is given time to appear
        // before the count is checked. It stays 1 after both reloads.
        TestWait::quietWindow();
        EXPECT_EQ(told.size(), 1) << told.join(u" | ").toStdString();
    }
}

TEST_F(PurchaseFlows, NarrowerWindowsListOrdersAsCards)
{
    windowWidth = 800;
    open(QStringLiteral("/purchases"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("purchaseOrderCard_PO-00004")));
    EXPECT_EQ(scene->shown(QStringLiteral("purchaseOrderTableHeader")), nullptr);
    // The table rows are not merely hidden in a narrow window: none is made.
    EXPECT_EQ(scene->find(QStringLiteral("purchaseOrderRow_PO-00004")), nullptr);
    scene->click(QStringLiteral("purchaseOrderCard_PO-00004"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("purchaseOrderDetailsPage")));
}

TEST_F(PurchaseFlows, TheExpectedDateIsPickedOnACalendarFrom2000To2101)
{
    open(QStringLiteral("/purchases"));
    push(QStringLiteral("/add-purchase-order"));
    // A fixed locale, so the expected texts do not change with the language of the machine running
    // the test.
    const QLocale english(QLocale::English);
    // The day in the shop's time, which can differ from the machine's own date around midnight. An
    // untouched form starts with it.
    const QDate today = ShopTime::today();
    EXPECT_EQ(scene->text(QStringLiteral("expectedDateLabel")), QStringLiteral("Expected date"));
    ASSERT_EQ(scene->text(QStringLiteral("expectedDateText")),
              english.toString(today, QStringLiteral("dd MMM yyyy")));

    // A day of the next month, chosen.
    scene->click(QStringLiteral("expectedDateField"));
    ASSERT_TRUE(scene->waitText(QStringLiteral("expectedDateMonth"),
                                english.toString(today, QStringLiteral("MMM yyyy"))));
    scene->click(QStringLiteral("expectedDateNext"));
    scene->click(QStringLiteral("expectedDateDay_15"));
    scene->click(QStringLiteral("expectedDateDone"));
    ASSERT_TRUE(scene->waitGone(QStringLiteral("expectedDateDone")));
    // Only the year and month of this are used. addMonths cuts the day to fit, so 31 January gives
    // 28 or 29 February, still the right month, and December leads into the next year. The 15th
    // exists in every month.
    const QDate next = today.addMonths(1);
    EXPECT_EQ(
        scene->text(QStringLiteral("expectedDateText")),
        english.toString(QDate(next.year(), next.month(), 15), QStringLiteral("dd MMM yyyy")));
    auto *form =
        scene->find(QStringLiteral("addPurchaseOrderPage"))->findChild<AddPurchaseOrderCubit *>();
    ASSERT_NE(form, nullptr);
    // The form holds the date as the moment the chosen day starts in the shop's time zone, not as
    // the moment of the click.
    EXPECT_EQ(form->expectedAt(), ShopTime::startOfDay(QDate(next.year(), next.month(), 15)));

    // Closed without Done, the date stays.
    scene->click(QStringLiteral("expectedDateField"));
    // A clicked day is only a proposal until Done, so closing must drop the 20th and keep the
    // 15th.
    scene->click(QStringLiteral("expectedDateDay_20"));
    scene->click(QStringLiteral("expectedDateClose"));
    ASSERT_TRUE(scene->waitGone(QStringLiteral("expectedDateDone")));
    EXPECT_EQ(
        scene->text(QStringLiteral("expectedDateText")),
        english.toString(QDate(next.year(), next.month(), 15), QStringLiteral("dd MMM yyyy")));

    // The last month offered is January 2101, of which only the 1st can be picked.
    form->setExpectedDate(QDate(2100, 12, 20));
    scene->click(QStringLiteral("expectedDateField"));
    ASSERT_TRUE(scene->waitText(QStringLiteral("expectedDateMonth"), QStringLiteral("Dec 2100")));
    scene->click(QStringLiteral("expectedDateNext"));
    ASSERT_TRUE(scene->waitText(QStringLiteral("expectedDateMonth"), QStringLiteral("Jan 2101")));
    EXPECT_FALSE(scene->find(QStringLiteral("expectedDateNext"))->isEnabled());
    // The 2nd is past the last day allowed, so the click selects nothing, and Done hands back the
    // date chosen before, 20 Dec 2100, although January 2101 is on view.
    scene->click(QStringLiteral("expectedDateDay_2"));
    scene->click(QStringLiteral("expectedDateDone"));
    ASSERT_TRUE(scene->waitGone(QStringLiteral("expectedDateDone")));
    EXPECT_EQ(scene->text(QStringLiteral("expectedDateText")), QStringLiteral("20 Dec 2100"));
    // The date is still in December 2100, so the calendar opens there again and one step leads to
    // January.
    scene->click(QStringLiteral("expectedDateField"));
    scene->click(QStringLiteral("expectedDateNext"));
    scene->click(QStringLiteral("expectedDateDay_1"));
    scene->click(QStringLiteral("expectedDateDone"));
    ASSERT_TRUE(scene->waitGone(QStringLiteral("expectedDateDone")));
    EXPECT_EQ(scene->text(QStringLiteral("expectedDateText")), QStringLiteral("01 Jan 2101"));

    // The first month offered is January 2000.
    form->setExpectedDate(QDate(2000, 1, 10));
    scene->click(QStringLiteral("expectedDateField"));
    ASSERT_TRUE(scene->waitText(QStringLiteral("expectedDateMonth"), QStringLiteral("Jan 2000")));
    EXPECT_FALSE(scene->find(QStringLiteral("expectedDatePrevious"))->isEnabled());
    scene->click(QStringLiteral("expectedDateDay_1"));
    scene->click(QStringLiteral("expectedDateDone"));
    ASSERT_TRUE(scene->waitGone(QStringLiteral("expectedDateDone")));
    EXPECT_EQ(scene->text(QStringLiteral("expectedDateText")), QStringLiteral("01 Jan 2000"));
}
