// The per-shop category ranking: ordering, what checkouts and the seeds add, and the stored
// table.
#include "core/shop_figures/dashboard_stats.h"
#include "features/products/data/local/shop_category_stats_local_data_source.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

ProductCategory categoryOf(const QString &id, const QString &name)
{
    return ProductCategory{.id = id, .name = name};
}

QStringList idsOf(const QList<ProductCategory> &categories)
{
    QStringList ids;
    for (const ProductCategory &c : categories)
        ids.append(c.id);
    return ids;
}

// The price comes before the quantity here, the reverse of the field order below: sold("2", 80,
// 0.25) is a quarter unit at 80 each, so 20 of revenue.
SoldLine sold(const QString &categoryId, double price, double quantity)
{
    return {.categoryId = categoryId, .quantity = quantity, .unitPrice = price};
}

// Each open() builds a new data source over the same preferences file, so figures pass from one to
// the next only through what was stored. That is how the tests imitate a restart.
struct RankingTest : ::testing::Test
{
    QTemporaryDir dir;
    QString path = QDir(dir.path()).filePath("prefs.json");
    std::optional<QJsonObject> statsAnswer;

    // Both callbacks capture the fixture, so the data source must not be used after the test ends.
    // init() is waited for here, so tests start from a finished load.
    std::shared_ptr<ShopCategoryStatsLocalDataSource> open()
    {
        auto ranking = std::make_shared<ShopCategoryStatsLocalDataSource>(
            [this]() -> QCoro::Task<std::shared_ptr<PreferencesStore>> {
                co_return PreferencesStore::open(path);
            },
            [this](QString) -> QCoro::Task<ApiResponse<QJsonObject>> {
                // `statsAnswer` is looked up on each call, so a test can change it after open().
                // Without an answer the exception is kept in the task and reaches the data source
                // when it awaits the call.
                if (!statsAnswer)
                    throw std::runtime_error("offline");
                HttpResponse response;
                response.statusCode = 200;
                response.data = *statsAnswer;
                co_return ApiResponse<QJsonObject>::success(response);
            });
        QCoro::waitFor(ranking->init());
        return ranking;
    }

    // Neither the id order nor the given order matches the name order, so a ranking that falls
    // back to the wrong one shows up. In a case-sensitive sort "snacks" comes last, after Atta,
    // Beverages and Dairy.
    const QList<ProductCategory> categories{categoryOf("1", "snacks"), categoryOf("2", "Dairy"),
                                            categoryOf("3", "Atta"), categoryOf("4", "Beverages")};
};

} // namespace

TEST_F(RankingTest, WithoutSalesTheGivenOrderStays)
{
    const auto ranking = open();
    EXPECT_TRUE(ranking->getSortedCategories({}, "1").isEmpty());
    EXPECT_EQ(ranking->getSortedCategories(categories, "1"), categories);
}

TEST_F(RankingTest, CheckoutsRankTheShopAndUnrankedCategoriesFollowByName)
{
    const auto ranking = open();
    // 0.25 at 80 makes the revenue of 20 checked below. The line without a category must leave no
    // row, which is why two rows are expected after both checkouts.
    QCoro::waitFor(ranking->recordOrderCheckout({sold("2", 80, 0.25), sold("", 10, 5)}, "1"));
    QCoro::waitFor(ranking->recordOrderCheckout({sold("4", 10, 3)}, "1"));
    const QList<ShopCategoryStats> rows = ranking->rowsOf("1");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].salesVolume, 1); // 0.25 kg counts one unit
    EXPECT_DOUBLE_EQ(rows[0].revenue, 20);
    // Beverages (3 units) first, Dairy (1), then the rest by name, upper case first.
    EXPECT_EQ(idsOf(ranking->getSortedCategories(categories, "1")),
              (QStringList{"4", "2", "3", "1"}));
    // Another shop without sales of its own follows the volumes of all shops.
    EXPECT_EQ(idsOf(ranking->getSortedCategories(categories, "9")),
              (QStringList{"4", "2", "3", "1"}));

    // The table survives a restart; a row stored with a fractional volume is dropped.
    const auto reopened = open();
    EXPECT_EQ(reopened->rowsOf("1"), ranking->rowsOf("1"));
    auto store = PreferencesStore::open(path);
    // The number keeps its value of 1, and only its spelling in the stored text changes to 1.0.
    // Both replacements are tried because the text may or may not have a blank after the colon; at
    // most one of them matches a given spelling.
    QStringList texts = store->stringList("shop_category_stats_table_v1").value_or(QStringList());
    texts.first().replace(QStringLiteral("\"salesVolume\": 1"),
                          QStringLiteral("\"salesVolume\": 1.0"));
    texts.first().replace(QStringLiteral("\"salesVolume\":1"),
                          QStringLiteral("\"salesVolume\":1.0"));
    // Written back before the next open(), which has to load the edited text. Of the two rows,
    // only the one for category 4 is then left.
    ASSERT_TRUE(QCoro::waitFor(store->setStringList("shop_category_stats_table_v1", texts)));
    EXPECT_EQ(open()->rowsOf("1").size(), 1);
}

TEST_F(RankingTest, ServerFiguresOnlyRaiseRowsAndCountAProductOnce)
{
    const auto ranking = open();
    // Names match whatever their case and surrounding blanks, so "  DAIRY " belongs to category 2.
    // Milk stands in both product lists but counts once: 12 + 3 = 15, not 27. "Unknown" matches no
    // category and adds no row.
    statsAnswer = QJsonObject{
        {"salesByCategory", QJsonArray{QJsonObject{{"name", "  DAIRY "}, {"revenue", "500"}},
                                       QJsonObject{{"name", "Atta"}, {"revenue", 900}},
                                       QJsonObject{{"name", "Unknown"}, {"revenue", 50}}}},
        {"topSelling",
         QJsonArray{QJsonObject{{"name", "Milk"}, {"category", "dairy"}, {"unitsSold", 12}}}},
        {"leastSelling",
         QJsonArray{QJsonObject{{"name", "Milk"}, {"category", "Dairy"}, {"unitsSold", 12}},
                    QJsonObject{{"name", "Curd"}, {"category", "Dairy"}, {"unitsSold", "3"}},
                    QJsonObject{{"name", "Atta"}, {"category", "Atta"}, {"unitsSold", 2.5}}}}};
    QCoro::waitFor(ranking->seedStatsFromCategoryStatsApi(categories, "1"));
    QList<ShopCategoryStats> rows = ranking->rowsOf("1");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].categoryId, QStringLiteral("2"));
    EXPECT_EQ(rows[0].salesVolume, 15);
    EXPECT_EQ(rows[1].salesVolume, 0); // a fractional count reads 0
    EXPECT_EQ(rows[0].rank, 1);

    // Lower figures change nothing; a failed call changes nothing.
    statsAnswer.reset();
    // With the answer reset the call throws. The data source has to absorb that, as an exception
    // leaving waitFor() would fail the test.
    QCoro::waitFor(ranking->seedStatsFromCategoryStatsApi(categories, "1"));
    DashboardStats lower;
    lower.salesByCategory = {CategorySale{.name = "Dairy", .revenue = 10}};
    QCoro::waitFor(ranking->seedStatsFromDashboardStats(categories, "1", lower));
    EXPECT_EQ(ranking->rowsOf("1"), rows);

    // Lifetime product figures raise a row whose volume is lower.
    QCoro::waitFor(ranking->seedStatsFromProducts(
        {Product{.id = "a", .categoryId = "3", .totalSold = 40, .revenueGenerated = 800},
         Product{.id = "b", .categoryId = "", .totalSold = 99}},
        "1"));
    // Product "b" has no category, so its 99 goes nowhere. Atta rises from 0 to 40 and shows the
    // product's revenue of 800. It is still rows[1] although it now sells most, so rowsOf() is not
    // in order of volume.
    rows = ranking->rowsOf("1");
    EXPECT_EQ(rows[1].salesVolume, 40);
    EXPECT_DOUBLE_EQ(rows[1].revenue, 800);
    // Atta has 40 and Dairy 15; Beverages and snacks have no sales and follow by name.
    EXPECT_EQ(idsOf(ranking->getSortedCategories(categories, "1")),
              (QStringList{"3", "2", "4", "1"}));
}

using RankingFiguresOutOfRange = RankingTest;

// A count that would pass the largest 64-bit number stops there instead of wrapping, whether it
// comes from a checkout, the stored table, the products' lifetime figures or the service.
TEST_F(RankingFiguresOutOfRange, CountsStopAtTheLargest64BitNumber)
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    using Ranking = ShopCategoryStatsLocalDataSource;
    const QJsonObject hugeSeller{
        {"name", "Milk"}, {"category", "Dairy"}, {"unitsSold", "9223372036854775807"}};
    // Named differently from the other seller on purpose: a repeated product would be counted
    // once, and the sum would not pass the limit.
    const QJsonObject otherHugeSeller{
        {"name", "Curd"}, {"category", "Dairy"}, {"unitsSold", "9223372036854775807"}};
    // `feed` also receives the fixture, because some cases write the preferences file or set the
    // service's answer rather than just call the data source.
    const struct
    {
        const char *input;
        std::function<void(RankingTest &, Ranking &)> feed;
    } cases[] = {
        {"a checkout quantity of 1e19",
         [](RankingTest &, Ranking &ranking) {
             // 1e19 is above the largest qint64, about 9.22e18, so a plain conversion from double
             // would be undefined behaviour.
             QCoro::waitFor(ranking.recordOrderCheckout({sold("2", 1, 1e19)}, "1"));
         }},
        {"the largest count plus one checkout",
         [](RankingTest &, Ranking &ranking) {
             QCoro::waitFor(ranking.recordOrderCheckout({sold("2", 1, 1e19)}, "1"));
             QCoro::waitFor(ranking.recordOrderCheckout({sold("2", 1, 1)}, "1"));
         }},
        {"a stored count near the largest plus one checkout",
         [](RankingTest &test, Ranking &) {
             // The data source passed in has loaded its table already, so this case writes the
             // file and opens another one to read it. The stored count is 1023 below the largest,
             // so adding 2000 would pass the end by 977.
             auto store = PreferencesStore::open(test.path);
             ASSERT_TRUE(QCoro::waitFor(store->setStringList(
                 "shop_category_stats_table_v1",
                 {R"({"shopId":"1","categoryId":"2","salesVolume":9223372036854774784,)"
                  R"("revenue":5,"rank":1,"lastSaleAt":"2026-01-02T10:00:00.000",)"
                  R"("updatedAt":"2026-01-02T10:00:00.000"})"})));
             const auto reopened = test.open();
             QCoro::waitFor(reopened->recordOrderCheckout({sold("2", 1, 2000)}, "1"));
         }},
        {"products whose totalSold sum past the largest",
         [](RankingTest &, Ranking &ranking) {
             QCoro::waitFor(ranking.seedStatsFromProducts(
                 {Product{.id = "a", .categoryId = "2", .totalSold = largest},
                  Product{.id = "b", .categoryId = "2", .totalSold = largest}},
                 "1"));
         }},
        {"service unitsSold that sum past the largest",
         [&](RankingTest &test, Ranking &ranking) {
             test.statsAnswer = QJsonObject{
                 {"salesByCategory", QJsonArray{QJsonObject{{"name", "Dairy"}, {"revenue", 1}}}},
                 {"topSelling", QJsonArray{hugeSeller}},
                 {"leastSelling", QJsonArray{otherHugeSeller}}};
             QCoro::waitFor(ranking.seedStatsFromCategoryStatsApi(test.categories, "1"));
         }},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.input);
        // Without the file and the previous answer, every case starts from an empty table;
        // otherwise the count left by an earlier case could make a later one pass.
        QFile::remove(path);
        statsAnswer.reset();
        // The temporary data source lives until the end of this statement, which covers the whole
        // feed. The rows are then read through a new one, so the capped count must also survive
        // being stored.
        testCase.feed(*this, *open());
        const QList<ShopCategoryStats> rows = open()->rowsOf("1");
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].salesVolume, largest);
        // The totals of all shops stop at the same end.
        QCoro::waitFor(open()->recordOrderCheckout({sold("2", 1, 1e19)}, "9"));
        // Shop 5 has no sales and follows the totals of all shops. Shops 1 and 9 both hold the
        // largest count for category 2; a wrapped sum would be -2 and would no longer put it
        // first.
        EXPECT_EQ(idsOf(open()->getSortedCategories(categories, "5")).first(), QStringLiteral("2"));
    }
}
