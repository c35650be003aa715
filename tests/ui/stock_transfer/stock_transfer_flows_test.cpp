// Stock transfers driven by clicks through the root view and the router, signed in as the demo
// owner of two shops against the in-process stand-in service: a transfer with a fractional
// kilogram line requested, approved and dispatched at the source, received at the destination
// once and refused a second time, each shop's lists showing only its side, and a failed load.
#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/router/app_router.h"
#include "core/session/active_shop_switch.h"
#include "core/session/auth_status_cubit.h"
#include "core/session/dashboard_filter_cubit.h"
#include "core/storage/auth_local_provider.h"
#include "features/stock_transfer/presentation/cubits/stock_transfer_summary_cubit.h"
#include "features/stock_transfer/shared_products.h"
#include "platform/state/keyed_list_model.h"
#include "platform/testing/test_wait.h"
#include "transfers/transfer_book.h"
#include "ui/auth/auth_ui_environment.h"
#include "ui/kit/kit_scene.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Runs the stock transfer screens end to end: each test signs in, opens a route in one shared
// scene, clicks items by object name, and then checks both what the screen shows and what the
// service's store holds. The fixture's helpers split that work: navigation and clicking go through
// the scene and router, while stock and status are read straight from the store, so a screen
// cannot vouch for itself. The scene is made by the first open(), so that call must come before
// any other helper that touches the screen. Results arrive asynchronously, so steps are followed
// by a wait before plain expectations are made.
class StockTransferFlows : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs signed out.
    void SetUp() override { ASSERT_TRUE(env.signInDemoOwner()); }

    void TearDown() override
    {
        // The warnings live in the scene, so they are read before it is reset. A test that passed
        // every expectation still fails here if the QML engine warned along the way. With no scene
        // there is nothing to check.
        if (scene) {
            EXPECT_EQ(scene->qmlWarnings().toStdString(), std::string())
                << scene->warnings().toStdString();
        }
        scene.reset();
    }

    // Goes to a route and waits for the screen to settle. The width and height count only on the
    // first call of a test; later calls keep the existing scene, so cubits and pages react to
    // navigation as they would in a running app.
    void open(const QString &location, int width = 1280, int height = 720)
    {
        if (!scene) {
            scene = std::make_unique<KitScene>(QStringLiteral("QuilloApp { anchors.fill: parent }"),
                                               width, height);
            ASSERT_NE(scene->window(), nullptr) << scene->warnings().toStdString();
        }
        env.router().go(location);
        ASSERT_TRUE(env.waitUntilSettled(*scene));
    }

    // Puts a page on top of the current one instead of replacing it as open() does, so closing it
    // brings back the page below. It uses the scene without a check, so open() must have run.
    void push(const QString &location)
    {
        env.router().push(location);
        ASSERT_TRUE(env.waitUntilSettled(*scene));
    }

    // Clicks a step's button and confirms it in its dialog.
    void takeStep(const QString &step)
    {
        // Nothing here checks the outcome of the step. Callers wait for the new status in the
        // store or for a toast before they go on.
        scene->click(QStringLiteral("transferStep_") + step);
        scene->click(QStringLiteral("transferStepDialogConfirm"));
    }

    // The dropdown's name is a prefix for its parts: "transferFromShop" with shop "1" clicks
    // "transferFromShopBox" to open it, then "transferFromShopOption_1".
    void chooseShop(const QString &dropdown, const QString &shopId)
    {
        scene->click(dropdown + QStringLiteral("Box"));
        scene->click(dropdown + QStringLiteral("Option_") + shopId);
    }

    // Adds one product line to the transfer form through the product dialog. The quantity is typed
    // only after the stock text appears, which shows that the row click has selected a product.
    // The last wait is for the line on the form, so a caller can read it or add another straight
    // away.
    void pickProduct(const QString &search, const QString &productId, const QString &quantity)
    {
        scene->click(QStringLiteral("transferAddItem"));
        ASSERT_TRUE(scene->waitShown(QStringLiteral("transferProductAdd")));
        scene->typeInto(QStringLiteral("transferProductInput_search"), search);
        scene->click(QStringLiteral("transferProductRow_") + productId);
        ASSERT_TRUE(scene->waitShown(QStringLiteral("transferProductCurrentStock")));
        scene->typeInto(QStringLiteral("transferProductInput_quantity"), quantity);
        scene->click(QStringLiteral("transferProductAdd"));
        ASSERT_TRUE(scene->waitShown(QStringLiteral("transferLine_") + productId));
    }

    // Reads the stock from the service's store, not from the screen. The record is dereferenced
    // unchecked, so the product must exist there.
    double stockOf(const QString &productId)
    {
        return env.server()
            .store()
            .get(QStringLiteral("products"), productId)
            ->value(u"currentStock")
            .toDouble();
    }

    // Also dereferences the record unchecked, so it takes only the id of a transfer already in the
    // store. It reads afresh on each call, which lets it serve as a polled condition.
    QString statusOf(const QString &transferId)
    {
        return env.server()
            .store()
            .get(TransferBook::collection, transferId)
            ->value(u"status")
            .toString();
    }

    // Whether the transfer list on screen holds the transfer.
    bool listed(const QString &transferId) const
    {
        // Asks the grid's model, not its cards, so a transfer scrolled out of view still counts.
        // The answer is also false when no grid is shown; a test that expects false must therefore
        // first wait for a sign that the list has loaded.
        const QQuickItem *grid = scene->shown(QStringLiteral("transfersGrid"));
        const KeyedListModel *list =
            grid ? grid->property("model").value<KeyedListModel *>() : nullptr;
        return list && list->indexOfKey(transferId) >= 0;
    }

    // Changes the active shop without navigating, so the page on screen stays open and has to
    // follow the change. Returns once the stored session names the new shop; lists may still be
    // loading then, so callers wait for their content.
    void switchShop(const char *shopId, const char *name)
    {
        switchActiveShop(sl<DashboardFilterCubit>(), sl<AuthStatusCubit>(),
                         QString::fromLatin1(shopId), QString::fromLatin1(name));
        ASSERT_TRUE(TestWait::until(
            [&] { return sl<AuthLocalProvider>()->activeShopId() == QLatin1String(shopId); }));
    }

    // Declared before the scene so that it is destroyed after it: members go in reverse order, and
    // the scene's pages use what the environment provides.
    AuthUiEnvironment env;
    std::unique_ptr<KitScene> scene;
};

} // namespace

TEST_F(StockTransferFlows, AFractionalTransferMovesStockOnceFromOneShopToTheOther)
{
    open(QStringLiteral("/stock-transfers"));
    ASSERT_TRUE(scene->waitText(QStringLiteral("transfersMessageTitle"),
                                QStringLiteral("No transfers found")));

    // The form: both shops, a weighed line of 2.75 kg and three packets counted whole.
    scene->click(QStringLiteral("transfersAddButton"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("addStockTransferPage")));
    ASSERT_TRUE(env.waitUntilSettled(*scene));
    // Reviewing with no shop chosen must leave the form open with a message; the choices below
    // carry on in that same form.
    scene->click(QStringLiteral("transferReview"));
    ASSERT_TRUE(AuthUiEnvironment::waitForToast(
        QStringLiteral("Please select both Source and Destination shops.")));
    chooseShop(QStringLiteral("transferFromShop"), QStringLiteral("1"));
    chooseShop(QStringLiteral("transferToShop"), QStringLiteral("2"));
    pickProduct(QStringLiteral("Sona"), riceAtShop1, QStringLiteral("2.75"));
    pickProduct(QStringLiteral("Basmati"), basmatiAtShop1, QStringLiteral("3"));
    EXPECT_EQ(scene->text(QStringLiteral("transferLineQuantity_") + riceAtShop1), u"2.75");
    // The weighed line and the counted line show their amounts in differently named items. The
    // form writes "3 pcs" where the review below writes "3.0 pcs", so the two texts are checked
    // separately.
    EXPECT_EQ(scene->text(QStringLiteral("transferLineCount_") + basmatiAtShop1), u"3 pcs");

    // The review shows what is sent, and a double tap sends it once.
    scene->click(QStringLiteral("transferReview"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("reviewTransferPage")));
    ASSERT_TRUE(env.waitUntilSettled(*scene));
    EXPECT_EQ(scene->text(QStringLiteral("reviewLineQuantity_") + riceAtShop1), u"2.75 kg");
    EXPECT_EQ(scene->text(QStringLiteral("reviewLineQuantity_") + basmatiAtShop1), u"3.0 pcs");
    scene->click(QStringLiteral("reviewConfirm"));
    scene->click(QStringLiteral("reviewConfirm"));
    // Waits for the form, not just the review above it, to go: a successful confirm closes both
    // pages.
    ASSERT_TRUE(scene->waitGone(QStringLiteral("addStockTransferPage")));
    ASSERT_TRUE(env.waitUntilSettled(*scene));
    ASSERT_TRUE(TestWait::until(
        [&] { return env.server().store().list(TransferBook::collection).size() == 1; }));
    // The id is given out by the service, so it is taken from the stored record. The first item is
    // the rice because it was added first.
    const QJsonObject created =
        env.server().store().list(TransferBook::collection).first().toObject();
    const QString id = DemoStore::idText(created.value(u"id"));
    EXPECT_DOUBLE_EQ(
        created.value(u"items").toArray().first().toObject().value(u"requestedQty").toDouble(),
        2.75);
    ASSERT_TRUE(TestWait::until([&] { return listed(id); }));
    TestWait::quietWindow(); // a second request would have arrived by now
    EXPECT_EQ(env.server().store().list(TransferBook::collection).size(), 1);

    // The source approves and dispatches: its stock falls, the destination's does not move yet.
    scene->click(QStringLiteral("transferCard_") + id);
    ASSERT_TRUE(scene->waitShown(QStringLiteral("transferDetailPage")));
    ASSERT_TRUE(env.waitUntilSettled(*scene));
    // The total adds the lines up whatever their unit: 2.75 kg and 3 packets give 5.75.
    ASSERT_TRUE(
        scene->waitText(QStringLiteral("transferDetailTotal"), QStringLiteral("5.75 Total Qty")));
    takeStep(QStringLiteral("approve"));
    ASSERT_TRUE(TestWait::until([&] { return statusOf(id) == u"APPROVED"; }));
    // The dispatch button appears only after the approval has reached the screen, which can be
    // later than the store's new status.
    ASSERT_TRUE(scene->waitShown(QStringLiteral("transferStep_dispatch")));
    takeStep(QStringLiteral("dispatch"));
    ASSERT_TRUE(TestWait::until([&] { return statusOf(id) == u"IN_TRANSIT"; }));
    // Dispatch takes the sent amounts off the source: rice falls from 85.5 to 82.75 and basmati
    // from 40 to 37. The destination keeps its 40 until it receives.
    EXPECT_DOUBLE_EQ(stockOf(riceAtShop1), 82.75);
    EXPECT_DOUBLE_EQ(stockOf(basmatiAtShop1), 37);
    EXPECT_DOUBLE_EQ(stockOf(riceAtShop2), 40);
    ASSERT_TRUE(scene->waitGone(QStringLiteral("transferDetailActions")))
        << "the source cannot receive";

    // The source's received list holds nothing: the transfer goes out from it.
    open(QStringLiteral("/stock-received"));
    ASSERT_TRUE(scene->waitText(QStringLiteral("transfersMessageTitle"),
                                QStringLiteral("No received stock found")));

    // Switched to the destination, the open list shows what comes in to it; the detail is open
    // twice, as on two screens.
    switchShop("2", "Annapurna Mart Baner");
    ASSERT_TRUE(TestWait::until([&] { return listed(id); }));
    push(QStringLiteral("/stock-received-details?id=") + id);
    ASSERT_TRUE(scene->waitShown(QStringLiteral("transferStep_receive")));
    push(QStringLiteral("/stock-received-details?id=") + id);
    ASSERT_TRUE(scene->waitShown(QStringLiteral("transferStep_receive")));
    takeStep(QStringLiteral("receive"));
    ASSERT_TRUE(AuthUiEnvironment::waitForToast(QStringLiteral("Stock received successfully")));
    ASSERT_TRUE(TestWait::until([&] { return statusOf(id) == u"RECEIVED"; }));
    // Receipt adds the same amounts at the destination: 40 + 2.75 is 42.75 for rice, and basmati
    // goes from 10 to 13.
    EXPECT_DOUBLE_EQ(stockOf(riceAtShop2), 42.75);
    EXPECT_DOUBLE_EQ(stockOf(basmatiAtShop2), 13);

    // The screen closed; the one under it still offers the receive, which is refused.
    ASSERT_TRUE(env.waitUntilSettled(*scene));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("transferStep_receive")));
    // Clears the success message first, so that the next toast waited for belongs to the second
    // attempt.
    KitScene::dismissToast();
    takeStep(QStringLiteral("receive"));
    ASSERT_TRUE(AuthUiEnvironment::waitForToast(
        QStringLiteral("This transfer has already been received.")));
    // A receipt counted twice would have made this 45.5.
    EXPECT_DOUBLE_EQ(stockOf(riceAtShop2), 42.75);
}

// The transfer form after the service said an earlier attempt went through: that transfer is
// settled, so the next confirm is a transfer of its own. Its confirm that gets no verdict keeps
// its new key, and the unchanged retry creates it once.
TEST_F(StockTransferFlows, ATransferConfirmedAfterTheEarlierAttemptWentThroughIsCreatedAnew)
{
    open(QStringLiteral("/stock-transfers"));
    scene->click(QStringLiteral("transfersAddButton"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("addStockTransferPage")));
    ASSERT_TRUE(env.waitUntilSettled(*scene));
    chooseShop(QStringLiteral("transferFromShop"), QStringLiteral("1"));
    chooseShop(QStringLiteral("transferToShop"), QStringLiteral("2"));
    pickProduct(QStringLiteral("Basmati"), basmatiAtShop1, QStringLiteral("3"));
    const QString mayBeSaved = AppLocalizations::tr(QStringLiteral("transfer_create_may_be_saved"));
    // Goes from the form through the review to the confirm click, and leaves waiting for the
    // outcome to the caller. The fault is set only once the review has settled, just before the
    // click it is meant for; an empty optional lets the save through.
    const auto confirm = [&](const std::optional<Fault> &fault) {
        scene->click(QStringLiteral("transferReview"));
        ASSERT_TRUE(scene->waitShown(QStringLiteral("reviewTransferPage")));
        ASSERT_TRUE(env.waitUntilSettled(*scene));
        if (fault) {
            // It meets the save, not the reads of the list under the form.
            Fault onTheSave = *fault;
            onTheSave.method = "POST";
            env.server().server().injectFault(QStringLiteral("/stock-transfers"), onTheSave);
        }
        scene->click(QStringLiteral("reviewConfirm"));
    };
    // After a confirm that did not succeed the review is still on top, so one pop returns to the
    // form with its shops and lines kept.
    const auto backToTheForm = [&] {
        KitScene::dismissToast();
        env.router().pop();
        ASSERT_TRUE(env.waitUntilSettled(*scene));
        ASSERT_TRUE(scene->waitShown(QStringLiteral("transferReview")));
    };

    // The save is carried out but its answer is held back, so the form cannot tell whether the
    // transfer of 3 exists.
    confirm(Fault{.status = 504, .holdAnswer = true});
    ASSERT_TRUE(AuthUiEnvironment::waitForToast(mayBeSaved));
    backToTheForm();
    scene->click(QStringLiteral("transferLineIncrease_") + basmatiAtShop1);
    ASSERT_TRUE(scene->waitText(QStringLiteral("transferLineCount_") + basmatiAtShop1,
                                QStringLiteral("4 pcs")));
    // The line now says 4, yet the service answers for the earlier attempt of 3 and creates
    // nothing. That answer settles the first transfer and frees the form for a new one.
    confirm(std::nullopt);
    ASSERT_TRUE(AuthUiEnvironment::waitForToast(
        AppLocalizations::tr(QStringLiteral("error_earlier_attempt_done"))));
    backToTheForm();

    // This time the save fails without creating anything, but the form shows the same message
    // because it has no verdict either way.
    confirm(Fault{.status = 503});
    ASSERT_TRUE(AuthUiEnvironment::waitForToast(mayBeSaved));
    backToTheForm();
    confirm(std::nullopt);
    ASSERT_TRUE(TestWait::until([&] {
        return env.router().currentLocation() == QStringLiteral("/stock-transfers");
    })) << "the form closes once the transfer is created";
    const QJsonArray transfers = env.server().store().list(TransferBook::collection);
    // Four confirms leave two transfers: 3 from the first and 4 from the last.
    ASSERT_EQ(transfers.size(), 2) << "the first confirm once, the changed one once";
    QList<double> quantities;
    for (const QJsonValue &transfer : transfers)
        quantities.append(transfer.toObject()
                              .value(u"items")
                              .toArray()
                              .first()
                              .toObject()
                              .value(u"requestedQty")
                              .toDouble());
    // Sorted so that the comparison does not depend on the order in which the store lists them.
    std::sort(quantities.begin(), quantities.end());
    EXPECT_EQ(quantities, (QList<double>{3, 4}));
}

TEST_F(StockTransferFlows, EachShopsListsShowOnlyItsSideAndAFailedLoadOffersRetry)
{
    // Shop 2 sends one transfer to shop 1; the stand-in knows a third shop of the owner with its
    // own transfer to shop 2.
    DemoStore &store = env.server().store();
    const QJsonObject owner = *store.get(QStringLiteral("users"), QStringLiteral("1"));
    // Creates the transfer directly in the service's book, without the form, and returns its id as
    // text for listed() and the routes.
    const auto createFrom = [&](const QString &shop, const QJsonObject &body) {
        const DevResponse answer = TransferBook::create(store, owner, shop, IdempotencyKey(), body);
        EXPECT_EQ(answer.status, 201) << answer.body.value(u"message").toString().toStdString();
        return DemoStore::idText(answer.body.value(u"data").toObject().value(u"id"));
    };
    const QString toShop1 = createFrom(
        QStringLiteral("2"), {{QStringLiteral("fromShopId"), 2},
                              {QStringLiteral("toShopId"), 1},
                              {QStringLiteral("items"),
                               QJsonArray{QJsonObject{{QStringLiteral("productId"), 38},
                                                      {QStringLiteral("requestedQty"), 1.5}}}}});
    const QString toShop2 = createFrom(
        QStringLiteral("1"),
        {{QStringLiteral("fromShopId"), 1},
         {QStringLiteral("toShopId"), 2},
         {QStringLiteral("items"), QJsonArray{QJsonObject{{QStringLiteral("productId"), 7},
                                                          {QStringLiteral("requestedQty"), 2}}}}});

    open(QStringLiteral("/stock-received"));
    ASSERT_TRUE(TestWait::until([&] { return listed(toShop1); }));
    // Means something only because the wait above has shown the list to be loaded.
    EXPECT_FALSE(listed(toShop2));
    open(QStringLiteral("/stock-transfers"));
    // Unlike the received list, this one holds transfers in both directions, so shop 1 sees the
    // one it sends and the one it gets.
    ASSERT_TRUE(TestWait::until([&] { return listed(toShop1) && listed(toShop2); }));

    // The status chips filter the list: neither is approved yet; "all" lists both again.
    scene->click(QStringLiteral("transferStatusChip_approved"));
    ASSERT_TRUE(TestWait::until([&] {
        // Either placeholder will do; waiting for one shows that the filter has taken effect
        // before the absence of both transfers is checked.
        return scene->shown(QStringLiteral("transfersNoMatch")) ||
               scene->shown(QStringLiteral("transfersEmpty"));
    }));
    EXPECT_FALSE(listed(toShop1) || listed(toShop2));
    scene->click(QStringLiteral("transferStatusChip_all"));
    ASSERT_TRUE(TestWait::until([&] { return listed(toShop1) && listed(toShop2); }));

    switchShop("2", "Annapurna Mart Baner");
    open(QStringLiteral("/stock-received"));
    ASSERT_TRUE(TestWait::until([&] { return listed(toShop2); }));
    EXPECT_FALSE(listed(toShop1));

    // A detail of the other direction is not shown as stock coming in.
    push(QStringLiteral("/stock-received-details?id=") + toShop1);
    // Shop 2 is the sender of this transfer, so opening it by id under the received route gives an
    // error instead of its details.
    ASSERT_TRUE(scene->waitText(QStringLiteral("transferDetailErrorText"),
                                QStringLiteral("This transfer is not coming to this shop.")));

    // A list that cannot load says so and offers Retry, which loads it.
    env.server().server().injectFault(QStringLiteral("/stock-transfers"), Fault{.status = 503});
    open(QStringLiteral("/stock-transfers"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("transfersError")));
    EXPECT_EQ(scene->text(QStringLiteral("transfersMessageTitle")), u"Error loading transfers");
    scene->click(QStringLiteral("transfersMessageAction"));
    // The fault is not removed before the retry, so this relies on the failed load having used it
    // up.
    ASSERT_TRUE(TestWait::until([&] { return listed(toShop1) && listed(toShop2); }));
}

TEST_F(StockTransferFlows, TheCountCardsAreMadeOnceTheCountsAreIn)
{
    // Only the counts fail; the fault is set before the page opens so that the first load meets
    // it.
    env.server().server().injectFault(QStringLiteral("/stock-transfers/stats"),
                                      Fault{.status = 503});
    open(QStringLiteral("/stock-transfers"));
    // The cubit belongs to the page's object tree, so it is looked up there by type and can be
    // reloaded directly.
    auto *summary =
        scene->find(QStringLiteral("stockTransferPage"))->findChild<StockTransferSummaryCubit *>();
    ASSERT_NE(summary, nullptr);
    ASSERT_TRUE(TestWait::until([&] { return summary->status() == ActionStatus::Failure; }));
    // Uses find, not shown: the card must not exist at all yet, rather than be merely hidden.
    EXPECT_EQ(scene->find(QStringLiteral("transferSummaryCard_Total")), nullptr);

    summary->reload();
    ASSERT_TRUE(scene->waitShown(QStringLiteral("transferSummaryCard_Total")));
    // Compared with the cubit's own total, so the test does not depend on how many transfers the
    // demo data holds.
    EXPECT_EQ(scene->text(QStringLiteral("transferSummaryValue_Total")),
              QString::number(summary->total()));
}
