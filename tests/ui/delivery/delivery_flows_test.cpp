// Deliveries driven by clicks through the root view and the router against the in-process
// stand-in service: a delivery sale booked at the sale screen reaches the delivery staff, who
// pick it up and mark it delivered, and the owner's delivery list shows it delivered; a pick-up
// another member got first is told and changes nothing; the owner prints an order's receipt
// after choosing the printer; the owner's delivery list, open while the shop is switched, shows
// the new shop's counts and orders.
#include "core/di/service_registry.h"
#include "core/localization/app_language.h"
#include "core/localization/app_localizations.h"
#include "core/localization/language_cubit.h"
#include "core/router/app_router.h"
#include "core/services/printer/escpos_decoder.h"
#include "core/services/printer/inquired_printer.h"
#include "core/storage/auth_local_provider.h"
#include "core/testing/printer_rig.h"
#include "orders/order_ledger.h"
#include "platform/bluetooth/capture_bluetooth_inquiry.h"
#include "platform/state/keyed_list_model.h"
#include "platform/state/list_load.h"
#include "platform/testing/test_wait.h"
#include "ui/auth/auth_ui_environment.h"
#include "ui/kit/kit_scene.h"
#include "ui/kit/table_texts_shown.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The suffix of this card name is product id 2, the same product the receipt test books straight
// at the service and expects to find printed as Basmati Rice 1 kg.
const QString basmatiCard = QStringLiteral("posProductCard_2");
const QString nehaCustomerId = QStringLiteral("1");
// The user recorded on an order as deliveryBoyId and deliveredByUserId once the demo delivery
// account has acted on it. It is kept as text because stored ids are compared through
// DemoStore::idText.
const QString deliveryUserId = QStringLiteral("4");

// Each test has one environment and at most one scene. The scene is built by the first open() and
// kept across sign-outs, so the owner and the delivery staff take turns in the same window and the
// app has to follow each change of account.
class DeliveryFlows : public ::testing::Test
{
protected:
    // A QML warning collected at any point of a test fails it here, even if every step passed. The
    // warnings are read from the scene, so this has to come before the reset.
    void TearDown() override
    {
        if (scene) {
            EXPECT_EQ(scene->qmlWarnings(), QString());
        }
        scene.reset();
    }

    // Builds the whole app on the first call and only navigates on later ones. Sign in before
    // calling it with a location that needs an account.
    void open(const QString &location)
    {
        if (!scene) {
            scene = std::make_unique<KitScene>(QStringLiteral("QuilloApp { anchors.fill: parent }"),
                                               1280, 720);
            ASSERT_NE(scene->window(), nullptr) << scene->warnings().toStdString();
        }
        // An empty location leaves the router where it is, as the staff tests do with open({})
        // right after signing in.
        if (!location.isEmpty())
            env.router().go(location);
        ASSERT_TRUE(env.waitUntilSettled(*scene));
    }

    // Reads the service's record afresh on each call, not what the screen shows, so a polling
    // lambda sees changes as they are made. The tests dereference the result without a check, so
    // pass only ids known to exist.
    std::optional<QJsonObject> order(const QString &id)
    {
        return env.server().store().get(OrderLedger::collection, id);
    }
    // The newest delivery order of shop 1 at the stand-in.
    QString newestDeliveryOrder()
    {
        // The first delivery row is returned, so the result is the newest one only as long as
        // ordersOfShop lists newer orders first.
        for (const QJsonValue &row :
             OrderLedger::ordersOfShop(env.server().store(), QStringLiteral("1"))) {
            if (row.toObject().value(u"orderType").toString() == u"DELIVERY")
                return DemoStore::idText(row.toObject().value(u"id"));
        }
        // An empty id stands for "no delivery order yet"; sellForDelivery() polls for it to change
        // and its callers assert on it.
        return {};
    }

    // Books a delivery sale of one basmati for Neha Kulkarni at the owner's sale screen.
    QString sellForDelivery()
    {
        open(QStringLiteral("/dashboard?tab=pos"));
        scene->click(basmatiCard);
        scene->click(QStringLiteral("posProceedToPay"));
        scene->click(QStringLiteral("posDeliveryChip"));
        scene->click(QStringLiteral("posCustomerPicker"));
        scene->click(QStringLiteral("posCustomerRow_") + nehaCustomerId);
        // The sale is confirmed only after the chosen customer's name shows, so that the checkout
        // does not run ahead of the selection.
        EXPECT_TRUE(TestWait::until([&] {
            return scene->text(QStringLiteral("posCustomerName")) ==
                   QStringLiteral("Neha Kulkarni");
        }));
        scene->click(QStringLiteral("posConfirmCheckout"));
        // The wait ends at any delivery order of shop 1, so it speaks for this sale only when none
        // was booked there before. Both callers sell before they book anything else.
        EXPECT_TRUE(TestWait::until([&] { return !newestDeliveryOrder().isEmpty(); }));
        return newestDeliveryOrder();
    }

    // Books a delivery order of one piece of the shop's first product in stock, for the shop's
    // first customer, straight at the stand-in.
    void bookDeliveryAt(const QString &shopId)
    {
        // The product and the customer are looked up by shop, so the same helper serves shop 1 and
        // shop 2 without fixed ids.
        DemoStore &store = env.server().store();
        const auto ofShop = [&](const QJsonValue &row) {
            return DemoStore::idText(row.toObject().value(u"shopId")) == shopId;
        };
        QJsonObject product;
        for (const QJsonValue &row : store.list(QStringLiteral("products"))) {
            // One piece is ordered, so a stock of 1 is enough. The search runs anew on each call,
            // and a product that has fallen below 1 is passed over for the shop's next one.
            if (ofShop(row) && row.toObject().value(u"currentStock").toDouble() >= 1) {
                product = row.toObject();
                break;
            }
        }
        QJsonObject customer;
        for (const QJsonValue &row : store.list(QStringLiteral("customers"))) {
            if (ofShop(row)) {
                customer = row.toObject();
                break;
            }
        }
        // An empty object means that no row matched. The assertion leaves only this helper, which
        // is why callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_FALSE(product.isEmpty());
        ASSERT_FALSE(customer.isEmpty());
        // The order goes into the store without passing through the app's checkout, so a list that
        // is already open has to load again to show it.
        const DevResponse booked = OrderLedger::place(
            store, shopId, QStringLiteral("1"), QString(),
            {{QStringLiteral("product"),
              QJsonArray{QJsonObject{{QStringLiteral("id"), product.value(u"id")},
                                     {QStringLiteral("amount"), product.value(u"basePrice")},
                                     {QStringLiteral("quantity"), 1}}}},
             {QStringLiteral("customerId"), customer.value(u"id")},
             {QStringLiteral("paymentType"), QStringLiteral("cash")},
             {QStringLiteral("recievedAmount"), 0},
             {QStringLiteral("orderType"), QStringLiteral("DELIVERY")}});
        ASSERT_EQ(booked.status, 201) << QJsonDocument(booked.body).toJson().toStdString();
    }
    // The ids of the shop's delivery orders at the stand-in.
    QSet<QString> deliveryOrdersOf(const QString &shopId)
    {
        // A set, because the tests compare membership and size and not the order of the rows; its
        // size is also the total expected on screen.
        QSet<QString> ids;
        for (const QJsonValue &row : OrderLedger::ordersOfShop(env.server().store(), shopId)) {
            if (row.toObject().value(u"orderType").toString() == u"DELIVERY")
                ids.insert(DemoStore::idText(row.toObject().value(u"id")));
        }
        return ids;
    }
    // The cards the owner's delivery list shows: their number, and which of `orders` they are.
    struct Listed
    {
        // Counts every card in the model, while `of` holds only the ids that were asked for. With
        // a count of 3 and two ids in `of`, one card belongs to some other order.
        int count = 0;
        QSet<QString> of;
    };
    Listed listedOf(const QSet<QString> &orders) const
    {
        const QQuickItem *list = scene->shown(QStringLiteral("deliveryOrdersList"));
        // A list that is not shown, or whose model is of another type, yields an empty result
        // instead of a null access. This lets the helper be polled while the page is still
        // loading.
        const auto *model = list ? list->property("model").value<KeyedListModel *>() : nullptr;
        Listed listed;
        if (!model)
            return listed;
        listed.count = model->count();
        // The model's keys are the order ids as text, the same form deliveryOrdersOf() collects.
        for (const QString &id : orders) {
            if (model->indexOfKey(id) >= 0)
                listed.of.insert(id);
        }
        return listed;
    }
    // Some cards are shown, all of them orders of `orders`.
    bool listsOnly(const QSet<QString> &orders) const
    {
        // The count must be above 0, or an empty list would pass as 0 == 0. Missing orders are not
        // noticed: for orders a, b and c, cards a and b alone still pass. A caller that needs them
        // all has to compare the total too.
        const Listed listed = listedOf(orders);
        return listed.count > 0 && listed.of.size() == listed.count;
    }

    // Declared before the scene so that it is destroyed after it: the app in the scene works
    // against this environment's router and service.
    AuthUiEnvironment env;
    std::unique_ptr<KitScene> scene;
};

} // namespace

TEST_F(DeliveryFlows, TheOpenDeliveryListFollowsASwitchOfTheShop)
{
    ASSERT_TRUE(env.signInDemoOwner());
    // Two orders for shop 1 and one for shop 2, so that the shops' totals differ.
    for (const char *shopId : {"1", "1", "2"}) {
        ASSERT_NO_FATAL_FAILURE(bookDeliveryAt(QString::fromLatin1(shopId)));
    }
    const QSet<QString> firstShop = deliveryOrdersOf(QStringLiteral("1"));
    const QSet<QString> secondShop = deliveryOrdersOf(QStringLiteral("2"));
    ASSERT_FALSE(firstShop.isEmpty());
    ASSERT_FALSE(secondShop.isEmpty());
    // With equal totals, a summary still showing the first shop's number would pass for the second
    // shop's.
    ASSERT_NE(firstShop.size(), secondShop.size());
    // Both lambdas read the screen on every call, so they can be polled and also printed in a
    // failure message with the latest value.
    const auto total = [&] { return scene->text(QStringLiteral("orderSummaryValue_0")); };
    const auto subtitle = [&] {
        return scene->shown(QStringLiteral("deliveryOrdersHeader"))
            ->property("subtitle")
            .toString();
    };
    open(QStringLiteral("/dashboard?tab=deliveryOrders"));
    // The cards and the summary are awaited together: listsOnly() accepts a partly filled list,
    // and the total alone says nothing about which cards are shown.
    ASSERT_TRUE(TestWait::until([&] {
        return listsOnly(firstShop) && total() == QString::number(firstShop.size());
    })) << total().toStdString();

    // The shop is switched in the sidebar while the list is shown.
    scene->click(QStringLiteral("shopSelector"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("shopSelectorEntry_2")));
    scene->click(QStringLiteral("shopSelectorEntry_2"));
    // The switch has taken effect once the stored active shop is 2; only then is the list expected
    // to follow.
    ASSERT_TRUE(TestWait::until([] { return sl<AuthLocalProvider>()->activeShopId() == u"2"; }));
    EXPECT_TRUE(TestWait::until([&] {
        return listsOnly(secondShop) && total() == QString::number(secondShop.size());
    })) << total().toStdString()
        << " " << listedOf(secondShop).count;
    EXPECT_TRUE(subtitle().startsWith(QString::number(secondShop.size())))
        << subtitle().toStdString();
    EXPECT_TRUE(listedOf(firstShop).of.isEmpty());
}

TEST_F(DeliveryFlows, ADeliverySaleIsPickedUpDeliveredAndShownDeliveredToTheOwner)
{
    ASSERT_TRUE(env.signInDemoOwner());
    const QString id = sellForDelivery();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(order(id)->value(u"status").toString(), QStringLiteral("PENDING"));

    // The delivery staff member finds it waiting at the shop, beside the demo's own delivery
    // orders, and picks it up after the question.
    ASSERT_TRUE(env.signOut());
    ASSERT_TRUE(env.signInDemoDelivery());
    open({});
    ASSERT_TRUE(scene->waitShown(QStringLiteral("deliveryCardPick_") + id));
    // Text that is not a number reads as 0.
    const auto count = [&](const char *name) {
        return scene->text(QString::fromLatin1(name)).toInt();
    };
    // The counts before the pick-up are the baseline, so the later checks hold whatever orders the
    // staff member already has. Starting from 3 waiting and 1 active, the pick-up must give 2 and
    // 2, and the delivery must bring active back to 1.
    const int waiting = count("deliveryPickupCount");
    const int active = count("deliveryActiveCount");
    const int completed = count("deliveryCompletedCount");
    EXPECT_GE(waiting, 1);
    const auto pickupSubtitle = [&] {
        return scene->shown(QStringLiteral("deliveryPickupSection"))
            ->property("subtitle")
            .toString()
            .toStdString();
    };
    EXPECT_EQ(pickupSubtitle(),
              QStringLiteral("%1 waiting at Annapurna Kirana Store").arg(waiting).toStdString());
    scene->click(QStringLiteral("deliveryCardPick_") + id);
    ASSERT_TRUE(scene->waitShown(QStringLiteral("deliveryPickDialogConfirm")));
    scene->click(QStringLiteral("deliveryPickDialogConfirm"));
    // The service's record is awaited first and the cards after it, so a failure tells whether the
    // pick-up was not stored or only not shown.
    ASSERT_TRUE(TestWait::until(
        [&] { return DemoStore::idText(order(id)->value(u"deliveryBoyId")) == deliveryUserId; }));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("deliveryCardDeliver_") + id));
    EXPECT_TRUE(TestWait::until([&] { return count("deliveryActiveCount") == active + 1; }));
    // Read without a wait of its own: once the active count has risen, the waiting count must
    // already have dropped with it.
    EXPECT_EQ(count("deliveryPickupCount"), waiting - 1);
    EXPECT_EQ(
        pickupSubtitle(),
        QStringLiteral("%1 waiting at Annapurna Kirana Store").arg(waiting - 1).toStdString());

    // Delivered after the question: it moves to the recent ones, recorded as theirs.
    scene->click(QStringLiteral("deliveryCardDeliver_") + id);
    ASSERT_TRUE(scene->waitShown(QStringLiteral("deliveryDeliverDialogConfirm")));
    scene->click(QStringLiteral("deliveryDeliverDialogConfirm"));
    ASSERT_TRUE(TestWait::until(
        [&] { return order(id)->value(u"status").toString() == QStringLiteral("DELIVERED"); }));
    EXPECT_EQ(DemoStore::idText(order(id)->value(u"deliveredByUserId")), deliveryUserId);
    EXPECT_TRUE(TestWait::until([&] { return count("deliveryCompletedCount") == completed + 1; }));
    // Back at the baseline: the pick-up added one and the delivery took it away again.
    EXPECT_EQ(count("deliveryActiveCount"), active);

    // The owner's delivery list has it under "Delivered", without actions.
    ASSERT_TRUE(env.signOut());
    ASSERT_TRUE(env.signInDemoOwner());
    open(QStringLiteral("/dashboard?tab=deliveryOrders"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("deliveryOrderCard_") + id));
    // The request log is checked next because the card is on screen already. Only a last request
    // with status DELIVERED shows that the filter reached the service.
    scene->click(QStringLiteral("deliveryFilter_2"));
    EXPECT_TRUE(TestWait::until([&] {
        return env.server().server().requestLog().constLast().queryValue(
                   QStringLiteral("status")) == QStringLiteral("DELIVERED");
    }));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("deliveryOrderCard_") + id));
    EXPECT_EQ(scene->shown(QStringLiteral("deliveryCardDeliver_") + id), nullptr);
}

// The delivery staff member's own switch of the language: the open dashboard's sections, counts
// and cards are built again in Hindi, and in English after switching back.
TEST_F(DeliveryFlows, TheDashboardsLanguageSwitchBuildsItsTextsAgain)
{
    // The singleton follows this local cubit, so the language the test chooses stays apart from
    // the rest of the program once the following ends.
    LanguageCubit language;
    AppLanguage::instance().follow(&language);
    ASSERT_TRUE(env.signInDemoDelivery());
    open({});
    ASSERT_TRUE(scene->waitShown(QStringLiteral("deliveryPickupSection")));
    TestWait::quietWindow();
    // One click per pass, Hindi first. Starting with the language already shown would let the wait
    // below pass before the click had any effect.
    for (const QString &code : {QStringLiteral("hi"), QStringLiteral("en")}) {
        SCOPED_TRACE(code.toStdString());
        scene->click(QStringLiteral("deliveryLanguage"));
        ASSERT_TRUE(TestWait::until([&] { return AppLanguage::currentCode() == code; }));
        TestWait::settleQueued();
        // The table is that of the language just left: after the switch to Hindi it looks for
        // English texts still in the window, and the other way round.
        const TableTextsShown left(code == u"hi" ? QStringLiteral("en") : QStringLiteral("hi"));
        EXPECT_EQ(left.in(scene->window()).join(u'\n').toStdString(), std::string())
            << "shown in the language left";
    }
    // Ends the following before the cubit goes out of scope, or the singleton would be left with a
    // pointer to a destroyed object.
    AppLanguage::instance().follow(nullptr);
}

TEST_F(DeliveryFlows, APickUpAnotherMemberGotFirstIsToldAndChangesNothing)
{
    ASSERT_TRUE(env.signInDemoOwner());
    const QString id = sellForDelivery();
    ASSERT_FALSE(id.isEmpty());
    ASSERT_TRUE(env.signOut());
    ASSERT_TRUE(env.signInDemoDelivery());
    open({});
    ASSERT_TRUE(scene->waitShown(QStringLiteral("deliveryCardPick_") + id));
    // Kept as text, since it only has to be the same again at the end.
    const QString active = scene->text(QStringLiteral("deliveryActiveCount"));

    // Someone else takes it on between the load and the tap.
    ASSERT_TRUE(env.server().store().update(OrderLedger::collection, id,
                                            {{QStringLiteral("deliveryBoyId"), 99}}));
    // The open dashboard was loaded before the change, so it still offers the pick-up and the
    // refusal has to come from the service.
    scene->click(QStringLiteral("deliveryCardPick_") + id);
    scene->click(QStringLiteral("deliveryPickDialogConfirm"));
    EXPECT_TRUE(
        AuthUiEnvironment::waitForToast(QStringLiteral("Order is not available for pickup")));
    // Still 99 and not the signed-in member's 4: the refused pick-up did not overwrite the first
    // one.
    EXPECT_EQ(DemoStore::idText(order(id)->value(u"deliveryBoyId")), QStringLiteral("99"));
    EXPECT_NE(scene->shown(QStringLiteral("deliveryCardPick_") + id), nullptr);
    EXPECT_EQ(scene->text(QStringLiteral("deliveryActiveCount")), active);
}

TEST_F(DeliveryFlows, TheOwnerPrintsAnOrdersReceiptOnThePrinterChosenForIt)
{
    // No printer connected yet: the capture file is the one printer the picker finds.
    QTemporaryDir dir;
    // The printed bytes end up in this file. The directory is declared before the rig, so it is
    // removed only after the rig is gone.
    const QString captureFile = dir.filePath(QStringLiteral("receipt.bin"));
    PrinterRig rig{chooseBluetoothPlatform(captureFile), dir.filePath(QStringLiteral("socket"))};
    const std::shared_ptr<PrinterServiceImpl> printer = rig.service;
    // Registered before the first open() builds the app, so that the pages get the rig's printer
    // service.
    ServiceRegistry::instance().registerSingleton<PrinterService>([printer] { return printer; });

    ASSERT_TRUE(env.signInDemoOwner());
    // Two pieces, which the receipt must later show as "x 2 PIECE".
    const DevResponse booked = OrderLedger::place(
        env.server().store(), QStringLiteral("1"), QStringLiteral("1"), QString(),
        {{QStringLiteral("product"), QJsonArray{QJsonObject{{QStringLiteral("id"), 2},
                                                            {QStringLiteral("amount"), 138.1},
                                                            {QStringLiteral("quantity"), 2}}}},
         {QStringLiteral("customerId"), nehaCustomerId.toInt()},
         {QStringLiteral("paymentType"), QStringLiteral("cash")},
         {QStringLiteral("recievedAmount"), 0},
         {QStringLiteral("orderType"), QStringLiteral("DELIVERY")}});
    ASSERT_EQ(booked.status, 201);
    // From here on this local hides the fixture's order() helper. It keeps the invoice number the
    // service gave, to be looked for on the receipt.
    const QJsonObject order = booked.body.value(u"data").toObject();
    const QString id = DemoStore::idText(order.value(u"id"));
    open(QStringLiteral("/dashboard?tab=deliveryOrders"));

    scene->click(QStringLiteral("deliveryCardPrint_") + id);
    // The picker names its tiles by Bluetooth address, so the capture printer's tile is found from
    // its fixed address.
    const QString tile =
        QStringLiteral("printerTile_") + bluetoothAddressText(CaptureBluetoothInquiry::kAddress);
    ASSERT_TRUE(scene->waitShown(tile));
    scene->click(tile);
    scene->click(QStringLiteral("printerPickerConnect"));
    // The success message is awaited before the file is opened, since reading earlier could find
    // the receipt missing or half written.
    EXPECT_TRUE(AuthUiEnvironment::waitForToast(
        AppLocalizations::tr(QStringLiteral("receipt_print_success"))))
        << AuthUiEnvironment::currentToast().toStdString();

    QFile capture(captureFile);
    ASSERT_TRUE(capture.open(QIODevice::ReadOnly));
    // The capture holds raw printer commands; decoding them to text lines lets the checks look for
    // plain words.
    const QString receipt = decodeEscPos(capture.readAll()).textLines().join(u'\n');
    EXPECT_TRUE(receipt.contains(order.value(u"invoiceNumber").toString()))
        << receipt.toStdString();
    EXPECT_TRUE(receipt.contains(QStringLiteral("Basmati Rice 1 kg"))) << receipt.toStdString();
    EXPECT_TRUE(receipt.contains(QStringLiteral("x 2 PIECE"))) << receipt.toStdString();
    EXPECT_TRUE(receipt.contains(QStringLiteral("Neha Kulkarni"))) << receipt.toStdString();
    // The order can be printed again: its button is not left disabled after the first print.
    EXPECT_TRUE(scene->shown(QStringLiteral("deliveryCardPrint_") + id)->isEnabled());
}

TEST_F(DeliveryFlows, OnlyTheDashboardOffersTheDeliveryAndTakeAwayChoice)
{
    ASSERT_TRUE(env.signInDemoOwner());
    open(QStringLiteral("/delivery-orders"));
    // The page is awaited first, so that the missing choice below is not just a page that has yet
    // to load.
    ASSERT_TRUE(scene->waitShown(QStringLiteral("deliveryOrdersList")));
    // Looks with find(), which also returns hidden items, so the choice must not exist at all on
    // this page.
    EXPECT_EQ(scene->find(QStringLiteral("deliveryType_DELIVERY")), nullptr);

    open(QStringLiteral("/dashboard?tab=deliveryOrders"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("deliveryType_DELIVERY")));
    // The filter has to be seen before the switch, or its absence afterwards would prove nothing.
    ASSERT_TRUE(scene->waitShown(QStringLiteral("deliveryFilter_0")));
    scene->click(QStringLiteral("deliveryType_TAKEAWAY"));
    // Take-away orders have no delivery states to filter by.
    EXPECT_TRUE(scene->waitGone(QStringLiteral("deliveryFilter_0")));
}

TEST_F(DeliveryFlows, TheListPagesAsItShowsItsLastCardsAndAPullShowsANewOrder)
{
    ASSERT_TRUE(env.signInDemoOwner());
    // One order more than the first page of 20.
    for (int booked = 0; booked < 21; ++booked) {
        ASSERT_NO_FATAL_FAILURE(bookDeliveryAt(QStringLiteral("1")));
    }
    const QSet<QString> shown = deliveryOrdersOf(QStringLiteral("1"));
    // Exactly 21, so shop 1 must start without delivery orders; one that was already there would
    // fail the test here.
    ASSERT_EQ(shown.size(), 21);
    open(QStringLiteral("/delivery-orders"));
    const auto listIdle = [&] {
        const QObject *listing = scene->shown(QStringLiteral("deliveryOrdersPage"))
                                     ->property("listing")
                                     .value<QObject *>();
        return listing->property("loading").toInt() == ListLoad::None;
    };
    // Every poll scrolls to the end again, because the end moves as cards are added: the first 20
    // cards lead to the request that brings the 21st. Waiting for the idle state as well means the
    // pull below starts with no load running.
    ASSERT_TRUE(TestWait::until([&] {
        QMetaObject::invokeMethod(scene->shown(QStringLiteral("deliveryOrdersList")),
                                  "positionViewAtEnd");
        return listedOf(shown).of.size() == shown.size() && listIdle();
    })) << listedOf(shown).count;

    // An order booked elsewhere shows once the list is pulled down at its top.
    ASSERT_NO_FATAL_FAILURE(bookDeliveryAt(QStringLiteral("1")));
    // The 22 ids now at the service less the 21 known before leave the one new order.
    const QSet<QString> booked = deliveryOrdersOf(QStringLiteral("1")) - shown;
    ASSERT_EQ(booked.size(), 1);
    scene->pullDown(QStringLiteral("deliveryOrdersList"));
    // Only the new order is looked for, because a reload from the top need not bring back the
    // cards of the second page.
    EXPECT_TRUE(TestWait::until([&] { return listedOf(booked).of == booked; }));
}
