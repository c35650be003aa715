/*
 * Checks how dashboard statistics turn into the texts, list rows and chart series that the home
 * screen shows. The tests hand a statistics object straight to DashboardFigures and read its
 * values back, so no data cubit or service takes part. The chosen period and the language also
 * shape the result, and both can change after the statistics were shown. The last test covers the
 * shop selector, which picks its list and its selected entry from the session or the statistics.
 */
#include "core/localization/app_language.h"
#include "core/localization/language_cubit.h"
#include "features/dashboard/presentation/home/dashboard_figures.h"
#include "features/dashboard/presentation/home/dashboard_home_model.h"
#include "platform/testing/test_wait.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
// One set of statistics shared by the tests, with values picked to hit the edges. Peak hours are
// empty, the monthly series is left out, and one low stock item has a reorder level of 0. Tests
// that need something else change their own copy.
DashboardStats sampleStats()
{
    DashboardStats stats;
    stats.revenue = {.todayAmount = 99'999.99,
                     .todayChange = -3.2,
                     .weeklyAmount = 250'000,
                     .weeklyChange = 0,
                     .monthlyAmount = 12'000'000,
                     .monthlyChange = 0,
                     .lifetimeAmount = 0,
                     .lifetimeChange = 0};
    stats.orders = {.total = 42, .peakHours = QString(), .peakSales = 1'500};
    stats.customers = {.total = 7, .growth = 0};
    stats.summaryCards.topSelling = {
        {.shopId = std::nullopt,
         .shopName = {},
         .name = "Tea",
         .category = "Drinks",
         .unitsSold = 10,
         .revenue = 500,
         .hasAlert = false},
        {.shopId = 2,
         .shopName = "North",
         .name = "Rice",
         .category = "Grocery",
         .unitsSold = 4,
         .revenue = 250,
         .hasAlert = true},
    };
    // Salt is marked critical although 15 is above its reorder level of 10, and Milk is not
    // although it is down to 3. That separates the service's mark from the stock ratio.
    stats.summaryCards.lowStock = {
        {.shopId = std::nullopt,
         .shopName = {},
         .name = "Milk",
         .currentQty = 3,
         .reorderLevel = 10,
         .isCritical = false},
        {.shopId = std::nullopt,
         .shopName = {},
         .name = "Salt",
         .currentQty = 15,
         .reorderLevel = 10,
         .isCritical = true},
        {.shopId = std::nullopt,
         .shopName = {},
         .name = "Oil",
         .currentQty = 2,
         .reorderLevel = 0,
         .isCritical = false},
    };
    stats.salesByCategory = {{.shopId = std::nullopt,
                              .shopName = {},
                              .name = "Dairy",
                              .percentage = 33.9,
                              .revenue = 2'500,
                              .revenueLabel = "₹2.5K"}};
    stats.charts.hourlySales = {{"9 AM", 10}, {"11 AM", 20}};
    stats.charts.weeklySales = {{"Mon", 1}, {"Tue", 2}, {"Wed", 3}};
    return stats;
}
} // namespace

// The same object is shown two sets of statistics in turn, so the second half also proves that no
// text of the first set stays behind.
TEST(DashboardFigures, StatCardsFollowTheStatistics)
{
    DashboardFigures figures{std::shared_ptr<DashboardDataCubit>()};
    figures.showStats(sampleStats());
    EXPECT_EQ(figures.salesValue(), QString::fromUtf8("₹99,999"));
    EXPECT_EQ(figures.salesTrendText(), "3.2%");
    EXPECT_LT(figures.salesTrend(), 0);
    EXPECT_EQ(figures.ordersValue(), "42");
    EXPECT_EQ(figures.ordersSubtitle(), "Billing receipts");
    EXPECT_EQ(figures.customersTrendText(), "0.0%");
    // The value counts all low stock items, while the line below it counts just those marked
    // critical, here Salt.
    EXPECT_EQ(figures.lowStockValue(), "3");
    EXPECT_EQ(figures.lowStockSubtitle(), "1 Critical");
    EXPECT_EQ(figures.peakAmount(), QString::fromUtf8("₹1.5K"));

    DashboardStats busy = sampleStats();
    busy.orders.peakHours = "6-8 PM";
    busy.summaryCards.lowStock.clear();
    figures.showStats(busy);
    EXPECT_EQ(figures.ordersSubtitle(), "Peak: 6-8 PM");
    EXPECT_EQ(figures.lowStockValue(), "0");
    EXPECT_EQ(figures.lowStockSubtitle(), "Catalog well stocked");
}

TEST(DashboardFigures, StatCardLinesAreInTheLanguageShownAndFollowASwitch)
{
    DashboardFigures figures{std::shared_ptr<DashboardDataCubit>()};
    DashboardStats busy = sampleStats();
    busy.orders.peakHours = "6-8 PM";
    figures.showStats(busy);
    // Created after the first showStats, so that the signals counted come from the language switch
    // alone.
    QSignalSpy told(&figures, &DashboardFigures::figuresChanged);

    LanguageCubit language;
    AppLanguage::instance().follow(&language);
    language.setLanguage(QStringLiteral("hi"));
    // The switch is waited for and not read at once, as it need not have reached AppLanguage when
    // setLanguage returns.
    ASSERT_TRUE(TestWait::until([] { return AppLanguage::currentCode() == u"hi"; }));
    EXPECT_GT(told.count(), 0);
    // No statistics were shown since the switch, so the figures must have rebuilt or looked up
    // their lines by themselves. The peak hours come from the service and stay as they are.
    EXPECT_EQ(figures.ordersSubtitle(), QString::fromUtf8("सबसे व्यस्त: 6-8 PM"));
    EXPECT_EQ(figures.lowStockSubtitle(), QString::fromUtf8("1 गंभीर"));
    busy.orders.peakHours.clear();
    busy.summaryCards.lowStock.clear();
    figures.showStats(busy);
    EXPECT_EQ(figures.ordersSubtitle(), QString::fromUtf8("बिलिंग रसीदें"));
    EXPECT_EQ(figures.lowStockSubtitle(), QString::fromUtf8("कैटलॉग में पूरा स्टॉक"));
    // AppLanguage is shared by the whole process while the cubit is local to this test, so it must
    // stop following before the cubit is destroyed.
    AppLanguage::instance().follow(nullptr);
}

// Statistics are shown first and then taken away, which tests the clearing and not merely the
// state of a new object.
TEST(DashboardFigures, NoStatisticsShowZerosAndEmptyLists)
{
    DashboardFigures figures{std::shared_ptr<DashboardDataCubit>()};
    figures.showStats(sampleStats());
    figures.showStats(std::nullopt);
    EXPECT_FALSE(figures.hasStats());
    EXPECT_EQ(figures.salesValue(), QString::fromUtf8("₹0"));
    EXPECT_EQ(figures.revenueText(), QString::fromUtf8("₹0"));
    EXPECT_TRUE(figures.seriesValues().isEmpty());
    EXPECT_EQ(figures.topSelling()->count(), 0);
    EXPECT_EQ(figures.categories()->count(), 0);
    EXPECT_FALSE(figures.hasCategoryShares());
}

// Granularity 0 is today, 1 the week, which is also the start value, and 2 the month. It selects
// the revenue amount and the chart series together.
TEST(DashboardFigures, PeriodSwitchShowsThatPeriodsRevenueAndSeries)
{
    DashboardFigures figures{std::shared_ptr<DashboardDataCubit>()};
    figures.showStats(sampleStats());
    EXPECT_EQ(figures.granularity(), 1);
    EXPECT_EQ(figures.revenueText(), QString::fromUtf8("₹2.5L"));
    EXPECT_EQ(figures.seriesLabels(), QStringList({"Mon", "Tue", "Wed"}));

    figures.setGranularity(0);
    // The same 99,999.99 reads ₹99,999 on the sales card, because the card cuts it while this text
    // rounds to thousands.
    EXPECT_EQ(figures.revenueText(), QString::fromUtf8("₹100K"));
    EXPECT_EQ(figures.seriesValues(), QList<double>({10, 20}));
    // Today's series has two points and the last one is active, hence index 1.
    EXPECT_EQ(figures.defaultActiveIndex(), 1);

    figures.setGranularity(2);
    EXPECT_EQ(figures.revenueText(), QString::fromUtf8("₹1.2Cr"));
    // The sample has no monthly series: the chart gets an empty list and keeps nothing of the
    // hourly points.
    EXPECT_TRUE(figures.seriesValues().isEmpty());
    // The period survives new statistics.
    figures.showStats(DashboardStats{});
    EXPECT_EQ(figures.granularity(), 2);
}

// Bars are relative to the best seller's revenue: 250 of 500 is 0.5, where units sold would give
// 0.4. The shop name joins the subtitle only for the row that has one.
TEST(DashboardFigures, ListRowsCarryBarsRatiosAndLabels)
{
    DashboardFigures figures{std::shared_ptr<DashboardDataCubit>()};
    figures.showStats(sampleStats());
    const auto &top = figures.topSelling()->rows();
    ASSERT_EQ(top.size(), 2);
    EXPECT_DOUBLE_EQ(top[0].bar, 1);
    EXPECT_DOUBLE_EQ(top[1].bar, 0.5);
    EXPECT_EQ(top[0].subtitle, "Drinks");
    EXPECT_EQ(top[1].subtitle, QString::fromUtf8("Grocery · North"));
    EXPECT_EQ(top[0].priceText, QString::fromUtf8("₹500"));
    EXPECT_TRUE(top[1].hasAlert);

    const auto &low = figures.lowStock()->rows();
    ASSERT_EQ(low.size(), 3);
    // Milk has 3 of 10 left, so 30 percent. Salt with 15 of 10 is capped at 100, and Oil, whose
    // reorder level is 0, gets 0 without a division.
    EXPECT_EQ(low[0].percentLeft, 30);
    EXPECT_FALSE(low[0].critical);
    EXPECT_EQ(low[1].percentLeft, 100);
    EXPECT_TRUE(low[1].critical); // as the service marks it, whatever the ratio
    EXPECT_EQ(low[2].percentLeft, 0);
    EXPECT_DOUBLE_EQ(low[2].ratio, 0);

    EXPECT_EQ(figures.categories()->rows().at(0).percent, 33);
    EXPECT_EQ(figures.categoryRevenueLabel(0), QString::fromUtf8("₹2.5K"));
    // An index past the end gives an empty text, so a caller may ask for a category that is no
    // longer in the list.
    EXPECT_EQ(figures.categoryRevenueLabel(3), QString());
    EXPECT_TRUE(figures.hasCategoryShares());

    // The list still has a row here, but its share is 0. A donut needs more than a non-empty list,
    // since shares that add up to 0 give no slices.
    DashboardStats unsold = sampleStats();
    unsold.salesByCategory = {{.shopId = std::nullopt,
                               .shopName = {},
                               .name = "Dairy",
                               .percentage = 0,
                               .revenue = 0,
                               .revenueLabel = {}}};
    figures.showStats(unsold);
    EXPECT_FALSE(figures.hasCategoryShares());
}

// The count does not simply grow with the width: it goes from 2 to 4 at 600, is back to 2 by 1024
// and returns to 4 at 1334. The pairs 599/600 and 1333/1334 pin two of these steps exactly.
TEST(DashboardFigures, StatCardColumnsFollowTheWindow)
{
    const std::pair<double, int> cases[] = {{400, 2},  {599, 2},  {600, 4},  {1000, 4}, {1024, 2},
                                            {1300, 2}, {1333, 2}, {1334, 4}, {1400, 4}};
    for (const auto &[width, columns] : cases)
        EXPECT_EQ(DashboardFigures::statCardColumns(width), columns) << width;
}

TEST(DashboardHomeModel, SelectorListsTheSessionsShopsElseTheStatisticsStores)
{
    const QList<DashboardShopOption> session = {{"1", "Main"}};
    DashboardStats stats;
    stats.stores = {{"7", "North"}, {"8", "South"}};

    // A session list that is not empty is used alone and the stores are not merged into it; they
    // serve only when the session has no shops.
    EXPECT_EQ(DashboardHomeModel::shopsForSelector(session, stats), session);
    EXPECT_EQ(DashboardHomeModel::shopsForSelector({}, stats), stats.stores);
    EXPECT_TRUE(DashboardHomeModel::shopsForSelector({}, std::nullopt).isEmpty());

    using Option = std::optional<DashboardShopOption>;
    EXPECT_EQ(DashboardHomeModel::selectedShop(stats.stores, QString("8")),
              Option(DashboardShopOption{"8", "South"}));
    // A filter shop that is not in the list shows the first one.
    EXPECT_EQ(DashboardHomeModel::selectedShop(stats.stores, QString("99")),
              Option(DashboardShopOption{"7", "North"}));
    EXPECT_EQ(DashboardHomeModel::selectedShop(stats.stores, std::nullopt),
              Option(DashboardShopOption{"7", "North"}));
    // With an empty list there is no first shop to fall back on, so the result is empty even
    // though a filter is set.
    EXPECT_EQ(DashboardHomeModel::selectedShop({}, QString("8")), std::nullopt);
}
