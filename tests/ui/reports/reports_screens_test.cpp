// The reports tab and the selling list driven by clicks through the root view and the router,
// signed in as the demo owner against the in-process stand-in service, after sales booked in
// the test: the figures and quantities shown are those of the sales, in each order and date
// range, a custom range included up to its last day.
#include "core/router/app_router.h"
#include "core/utils/shop_time.h"
#include "orders/order_ledger.h"
#include "platform/testing/test_wait.h"
#include "reports/shop_report.h"
#include "ui/auth/auth_ui_environment.h"
#include "ui/kit/kit_scene.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Books sales directly in the service's store and compares what the selling list and the reports
// tab show with them. SetUp opens the app, signs in and books three orders of three products whose
// quantities, revenues, order counts and names rank differently, so that the sort orders can be
// told apart. sell() also adds up the totals the ledger returns, and the report test checks the
// screen against that sum. Sales booked while a list is open appear after a reload, so tests sell
// first and then open the list, or pull it down.
struct SoldLine
{
    // Not owned: the text has to outlive the sell() call, as string literals do and as the
    // QByteArray in the paging test does.
    const char *productId;
    double quantity;
    double price;
};

// The app is opened before the sales are booked, but on neither of the screens under test; each
// test goes there itself and so loads figures that include the sales.
class ReportsScreens : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scene = std::make_unique<KitScene>(QStringLiteral("QuilloApp { anchors.fill: parent }"),
                                           1280, 720);
        ASSERT_NE(scene->window(), nullptr) << scene->warnings().toStdString();
        ASSERT_TRUE(env.signInDemoOwner());
        // Rice 2.5 kg (₹155); Basmati 1 + 3 in two orders (₹320); Poha 1 + 2 in two orders (₹90),
        // one of them by the seller.
        sell(QStringLiteral("1"), {{"1", 2.5, 62}, {"2", 1, 80}});
        sell(QStringLiteral("1"), {{"2", 3, 80}, {"3", 1, 30}});
        sell(QStringLiteral("3"), {{"3", 2, 30}});
    }

    void TearDown() override
    {
        EXPECT_TRUE(scene->qmlWarnings().isEmpty()) << scene->qmlWarnings().toStdString();
        scene.reset();
    }

    // Books one order in shop 1 for the given user, past the screens. The counter gives each order
    // its own key, report-sale-1, report-sale-2 and so on, so that no two are taken for the same
    // sale.
    void sell(const QString &userId, std::initializer_list<SoldLine> lines)
    {
        QJsonArray products;
        for (const SoldLine &line : lines)
            products.append(QJsonObject{
                {"id", line.productId}, {"amount", line.price}, {"quantity", line.quantity}});
        // The amount received, 100000, is far more than the orders here come to, so payment never
        // falls short.
        const DevResponse booked =
            OrderLedger::place(env.server().store(), QStringLiteral("1"), userId,
                               QStringLiteral("report-sale-%1").arg(++sales),
                               QJsonObject{{"product", products},
                                           {"paymentType", "cash"},
                                           {"recievedAmount", 1e5},
                                           {"orderType", "DINE_IN"}});
        // A refused order ends the helper here and leaves the running total as it was.
        ASSERT_EQ(booked.status, 201);
        // Taken from the ledger's reply and not worked out as quantity times price, so the
        // expected revenue is the total the service itself booked.
        sold += booked.body.value("data").toObject().value("grandTotal").toDouble();
    }

    // The type in the path's query picks the best or the least selling list; without one the list
    // opens in the same order as with type=top.
    void openSellingList(const QString &path)
    {
        env.router().push(path);
        ASSERT_TRUE(scene->waitShown(QStringLiteral("sellingListPage")));
        ASSERT_TRUE(env.waitUntilSettled(*scene));
    }

    // Waits until the list shows exactly these products, best ranked first.
    bool showsInOrder(const QStringList &productIds) const
    {
        // Polled as a whole, because the cards and the count may still show the previous list just
        // after a click.
        return TestWait::until([&] {
            for (int i = 0; i < productIds.size(); ++i) {
                const QString rank = scene->text(QStringLiteral("sellingRank_") + productIds[i]);
                // The first card may carry a medal in place of its number, so an empty rank is
                // accepted there, provided the card itself is on screen.
                const bool medal = i == 0 && scene->shown(QStringLiteral("sellingCard_") +
                                                          productIds[i]) != nullptr;
                // For basmati, poha, rice: poha must read 2 and rice 3, while basmati may read 1
                // or be blank with its card shown.
                if (rank != QString::number(i + 1) && !(medal && rank.isEmpty()))
                    return false;
            }
            // The ranks alone would not notice an extra product after the expected ones; the count
            // does, as three ids need "3 results".
            return scene->text(QStringLiteral("sellingResultCount")) ==
                   QStringLiteral("%1 results").arg(productIds.size());
        });
    }

    // Waits for the notice of an empty list, which must replace the earlier results.
    bool showsEmpty() const
    {
        return TestWait::until([&] { return scene->shown(QStringLiteral("sellingEmpty")); });
    }

    AuthUiEnvironment env;
    std::unique_ptr<KitScene> scene;
    // Number of sell() calls so far, used to make the order keys distinct.
    int sales = 0;
    // Sum of the grand totals of the orders booked so far, in rupees.
    double sold = 0;
};

const QString rice = QStringLiteral("1");
const QString basmati = QStringLiteral("2");
const QString poha = QStringLiteral("3");

TEST_F(ReportsScreens, TheSellingListShowsTheSalesInEveryOrder)
{
    openSellingList(QStringLiteral("/selling-list?type=top"));
    ASSERT_TRUE(showsInOrder({basmati, poha, rice}));
    // 2.5 kg at ₹62 makes ₹155. A product sold by weight shows two decimals, while the pieces and
    // packs below are whole numbers.
    EXPECT_EQ(scene->text("sellingQuantity_1"), QStringLiteral("2.50 kg"));
    EXPECT_EQ(scene->text("sellingRevenue_1"), QStringLiteral("₹155"));
    EXPECT_EQ(scene->text("sellingOrders_1"), QStringLiteral("1 order"));
    EXPECT_EQ(scene->text("sellingQuantity_2"), QStringLiteral("4 pcs"));
    EXPECT_EQ(scene->text("sellingRevenue_2"), QStringLiteral("₹320"));
    EXPECT_EQ(scene->text("sellingOrders_2"), QStringLiteral("2 orders"));
    EXPECT_EQ(scene->text("sellingQuantity_3"), QStringLiteral("3 pack"));
    EXPECT_EQ(scene->text("sellingHeaderSubtitle"), QStringLiteral("3 products"));

    struct Case
    {
        // The ending of the sort option's object name, also used to label a failure.
        const char *sort;
        QStringList order;
    };
    // Quantities are 4, 3 and 2.5 and revenues 320, 90 and 155 for basmati, poha and rice. Basmati
    // and poha tie at two orders each, and the tie puts basmati first in both directions, so
    // ordersAsc is not simply ordersDesc reversed. Each case expects another order than the one
    // before it, so a click that changed nothing would fail.
    const Case cases[] = {
        {"qtyAsc", {rice, poha, basmati}},     {"revenueDesc", {basmati, rice, poha}},
        {"revenueAsc", {poha, rice, basmati}}, {"ordersDesc", {basmati, poha, rice}},
        {"ordersAsc", {rice, basmati, poha}},  {"nameAsc", {basmati, poha, rice}},
        {"nameDesc", {rice, poha, basmati}},   {"qtyDesc", {basmati, poha, rice}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sort);
        scene->click(QStringLiteral("sellingSortButton"));
        // The menu is opened anew for each case, as its options are reached through the button.
        scene->click(QStringLiteral("sellingSortOption_") + QLatin1String(c.sort));
        EXPECT_TRUE(showsInOrder(c.order));
    }
}

TEST_F(ReportsScreens, EachDateRangeShowsTheSalesInsideIt)
{
    openSellingList(QStringLiteral("/selling-list"));
    ASSERT_TRUE(showsInOrder({basmati, poha, rice}));
    struct Case
    {
        const char *preset;
        // Whether the range takes in today, the day on which the sales of this test are booked.
        bool sold;
    };
    for (const Case &c : {Case{"today", true}, Case{"yesterday", false}, Case{"thisWeek", true},
                          Case{"thisMonth", true}, Case{"lastMonth", false}, Case{"thisYear", true},
                          Case{"allTime", true}}) {
        SCOPED_TRACE(c.preset);
        scene->click(QStringLiteral("sellingPreset_") + QLatin1String(c.preset));
        // The ranges without today must show the empty notice, not the products left over from the
        // range before.
        EXPECT_TRUE(c.sold ? showsInOrder({basmati, poha, rice}) : showsEmpty());
    }

    // A range of days that ends today holds today's sales: pick today as its first and last day.
    const QString today = QStringLiteral("sellingRangeDay_%1").arg(ShopTime::today().day());
    // Empties the list first, so the products seen after Apply can come only from the custom range
    // and not from an earlier one.
    scene->click(QStringLiteral("sellingPreset_yesterday"));
    ASSERT_TRUE(showsEmpty());
    scene->click(QStringLiteral("sellingPreset_custom"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("sellingRangeApply")));
    scene->click(today);
    scene->click(today);
    scene->click(QStringLiteral("sellingRangeApply"));
    EXPECT_TRUE(showsInOrder({basmati, poha, rice}));
    // The custom chip has to be marked as the chosen one after the range is applied.
    EXPECT_TRUE(scene->find(QStringLiteral("sellingPreset_custom"))->property("current").toBool());
}

TEST_F(ReportsScreens, TheLeastListAndTheSearch)
{
    openSellingList(QStringLiteral("/selling-list?type=least"));
    // Nothing here sells product 4, so its card shows that the least selling list takes in
    // products without a sale.
    ASSERT_TRUE(TestWait::until([&] {
        return scene->text(QStringLiteral("sellingHeaderTitle")) ==
                   QStringLiteral("Least Selling Items") &&
               scene->shown(QStringLiteral("sellingCard_4")) != nullptr;
    }));
    // The search matches rice and basmati and drops poha. Rice comes first with 2.5 against 4.
    scene->typeInto(QStringLiteral("sellingSearchField"), QStringLiteral("rice"));
    EXPECT_TRUE(showsInOrder({rice, basmati})); // the least list starts at the lowest quantities
    scene->click(QStringLiteral("sellingSearchClear"));
    // Clearing has to do both things: empty the field and bring back a product the search had
    // hidden.
    EXPECT_TRUE(TestWait::until([&] {
        return scene->text(QStringLiteral("sellingSearchField")).isEmpty() &&
               scene->shown(QStringLiteral("sellingCard_4")) != nullptr;
    }));
}

TEST_F(ReportsScreens, TheSellingListPagesAsItScrollsAndReloadsWhenPulled)
{
    // Seventeen more products sold (not the 10th, which has no stock): twenty in all, a page of
    // fifteen and then the rest, which the grid asks for as it shows its last cards.
    for (int product = 4; product <= 21; ++product) {
        if (product == 10)
            continue;
        // Kept in a variable because SoldLine stores just the pointer, which must stay valid
        // during the call.
        const QByteArray id = QByteArray::number(product);
        sell(QStringLiteral("1"), {{id.constData(), 1, 10}});
    }
    openSellingList(QStringLiteral("/selling-list"));
    // The jump to the end is repeated on each try: the grid grows when the second page arrives,
    // and an earlier jump may have come before the first cards were laid out.
    ASSERT_TRUE(TestWait::until([&] {
        QMetaObject::invokeMethod(scene->shown(QStringLiteral("sellingList")), "positionViewAtEnd");
        return scene->text(QStringLiteral("sellingResultCount")) == QStringLiteral("20 results");
    }));
    // The reload below should start with no page still on its way.
    ASSERT_TRUE(scene->waitGone(QStringLiteral("sellingLoadingMore")));

    // A second order of the rice, booked elsewhere, shows once the list is pulled down.
    EXPECT_EQ(scene->text(QStringLiteral("sellingOrders_1")), QStringLiteral("1 order"));
    sell(QStringLiteral("1"), {{"1", 1, 62}});
    scene->pullDown(QStringLiteral("sellingList"));
    EXPECT_TRUE(scene->waitText(QStringLiteral("sellingOrders_1"), QStringLiteral("2 orders")));
}

TEST_F(ReportsScreens, TheReportShowsTheSalesFigures)
{
    env.router().go(QStringLiteral("/dashboard?tab=reports"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("reportsSummaryValue_0")));
    // Formatted with the report's own function, so the test compares amounts and does not fix the
    // rounding by hand.
    const QString soldText = ShopReport::rupees(sold);
    EXPECT_TRUE(TestWait::until(
        [&] { return scene->text(QStringLiteral("reportsSummaryValue_0")) == soldText; }));
    // Read without waiting, once the first figure has shown that the report is there.
    EXPECT_EQ(scene->text(QStringLiteral("reportsSummaryValue_1")), QStringLiteral("3"));
    EXPECT_EQ(scene->text(QStringLiteral("reportsSummaryValue_2")), soldText);
    EXPECT_EQ(scene->text(QStringLiteral("reportsSummaryValue_3")), QStringLiteral("3"));
    EXPECT_EQ(scene->text(QStringLiteral("reportsTrendTotal")), soldText);
    EXPECT_EQ(scene->text(QStringLiteral("reportsTrendOrders")), QStringLiteral("3 orders"));
    // A pressed bar's tooltip tells that point's revenue and orders: today's is the last.
    QQuickItem *chart = scene->find(QStringLiteral("reportsSalesChartCard"));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(scene->shown(QStringLiteral("reportsChartTooltip")), nullptr);
    // Sets the chart's property directly in place of a pointer press. Points count from 0, so 6 is
    // the last of seven.
    chart->setProperty("hovered", 6);
    ASSERT_TRUE(scene->waitText(QStringLiteral("reportsChartTooltipRevenue"), soldText));
    EXPECT_TRUE(
        scene->text(QStringLiteral("reportsChartTooltipText")).contains(QStringLiteral("3 orders")))
        << scene->text(QStringLiteral("reportsChartTooltipText")).toStdString();
    chart->setProperty("hovered", 7); // past the last point: none
    EXPECT_TRUE(scene->waitGone(QStringLiteral("reportsChartTooltip")));
    // sell() books in shop 1 alone, so that shop has the full sum and shop 2 has nothing.
    EXPECT_EQ(scene->text(QStringLiteral("reportsShopRevenue_1")), soldText);
    EXPECT_EQ(scene->text(QStringLiteral("reportsShopRevenue_2")), QStringLiteral("₹0"));
    // The seller's figure is compared with one order's total, that of the first order the ledger
    // lists for the shop.
    EXPECT_EQ(scene->text(QStringLiteral("reportsSellerRevenue_1")),
              ShopReport::rupees(OrderLedger::ordersOfShop(env.server().store(), "1")
                                     .first()
                                     .toObject()
                                     .value("grandTotal")
                                     .toDouble()));

    // Another shop from its row: its own figures, none of the first shop's.
    scene->click(QStringLiteral("reportsShopRow_2"));
    // Name and figure are awaited together, since the name may change before the new shop's report
    // has arrived.
    EXPECT_TRUE(TestWait::until([&] {
        return scene->text(QStringLiteral("reportsShopSelectorName")) ==
                   QStringLiteral("Annapurna Mart Baner") &&
               scene->text(QStringLiteral("reportsSummaryValue_3")) == QStringLiteral("0");
    }));

    // Back to the first shop from the selector's menu, which closes on the choice.
    scene->click(QStringLiteral("reportsShopSelector"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("reportsShopEntry_1")));
    scene->click(QStringLiteral("reportsShopEntry_1"));
    // The total must be the first shop's again, which shows that its report was loaded and not
    // just its name restored.
    EXPECT_TRUE(TestWait::until([&] {
        return scene->text(QStringLiteral("reportsShopSelectorName")) ==
                   QStringLiteral("Annapurna Kirana Store") &&
               scene->text(QStringLiteral("reportsSummaryValue_0")) == soldText &&
               scene->shown(QStringLiteral("reportsShopEntry_1")) == nullptr;
    }));
}

TEST_F(ReportsScreens, AFailedReportIsAnErrorWithRetry)
{
    // Set before the tab opens, so the first load meets it. The test never removes the fault, yet
    // expects the retry to succeed, so it counts on the fault being used up by that load.
    env.server().server().injectFault(QStringLiteral("/reports"), Fault{.status = 500});
    env.router().go(QStringLiteral("/dashboard?tab=reports"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("reportsRetry")));
    // The error takes the place of the figures; no summary card may stand beside it.
    EXPECT_EQ(scene->shown(QStringLiteral("reportsSummaryValue_0")), nullptr);
    scene->click(QStringLiteral("reportsRetry"));
    EXPECT_TRUE(TestWait::until([&] {
        return scene->text(QStringLiteral("reportsSummaryValue_1")) == QStringLiteral("3");
    }));
}

} // namespace
