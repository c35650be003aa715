// Reading the reports answer and what the cards make of it.
#include "core/utils/json_reader.h"
#include "features/reports/data/models/shop_reports_model.h"
#include "features/reports/presentation/widgets/reports_figures.h"
#include "features/reports/presentation/widgets/reports_rows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Malformed text gives a null document whose object() is empty, and the reader accepts an empty
// object. A typo in a literal therefore shows up later as missing figures, not as a parse error
// here.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// One answer mixes good entries with absent, null and wrongly shaped ones, so each fallback is
// checked beside figures that must survive it.
TEST(ShopReportsModel, ReadsLenientlyWhereAFigureCanStandEmpty)
{
    const ShopReports reports = ShopReportsModel::fromJson(json(R"({
        "shops": [{"shopId": 7, "shopName": "Baner"}, {"name": "no id"}, 3],
        "summaryCards": {"revenue": {"value": 1500, "trend": "+2%", "trendDirection": "up"},
                         "orders": "not an object"},
        "salesTrend": {"totalRevenue": "₹10", "totalOrders": 4,
                       "peak": {"time": "6 PM - 8 PM"},
                       "chartData": [{"timeLabel": "Mon", "revenue": 1500, "orders": 2,
                                      "valueRatio": 1},
                                     {"timeLabel": "Tue", "valueRatio": 0.5}]},
        "revenueByShop": [{"shopId": "2", "name": "B", "orders": null}, "odd"],
        "deliveryOrders": {"totalOrders": 3, "statusBreakdown": []},
        "salesBySeller": [{"name": "Amit"}, {"name": "Priya", "role": null},
                          {"name": "Rajesh", "role": "Owner"}]
    })"));
    // Three entries go in and one comes out: the entry without a shopId and the bare number 3 are
    // left out. The numeric id 7 becomes the text "7".
    ASSERT_EQ(reports.shops.size(), 1);
    EXPECT_EQ(reports.shops.first(), (ReportShopOption{"7", "Baner", ""}));
    EXPECT_EQ(reports.summaryCards.revenue.value, QStringLiteral("1500"));
    EXPECT_EQ(reports.summaryCards.revenue.trendDirection, QStringLiteral("up"));
    // A card that is not an object reads as an empty card and leaves its neighbour, the revenue
    // card, intact.
    EXPECT_EQ(reports.summaryCards.orders, SummaryCardData());
    EXPECT_EQ(reports.salesTrend.peak.time, QStringLiteral("6 PM - 8 PM"));
    ASSERT_EQ(reports.salesTrend.chartData.size(), 2);
    // The amount arrives as a number but is kept as text, the same as the card value above.
    EXPECT_EQ(reports.salesTrend.chartData[0].revenue, QStringLiteral("1500"));
    EXPECT_DOUBLE_EQ(reports.salesTrend.chartData[0].valueRatio, 1);
    EXPECT_DOUBLE_EQ(reports.salesTrend.chartData[1].valueRatio, 0.5);
    ASSERT_EQ(reports.revenueByShop.size(), 2);
    EXPECT_EQ(reports.revenueByShop[0].id, QStringLiteral("2"));
    // Unlike an odd entry in shops, an odd one here keeps its place as a default row, so the list
    // still has two rows.
    EXPECT_EQ(reports.revenueByShop[1], ReportShopRevenue());
    EXPECT_EQ(reports.deliveryOrders.totalOrders, 3);
    // A list where an object belongs falls back to the default counts, while totalOrders beside it
    // is still read as 3.
    EXPECT_EQ(reports.deliveryOrders.statusBreakdown, ReportDeliveryStatusBreakdown());
    ASSERT_EQ(reports.salesBySeller.size(), 3);
    // An absent role and a null one both fall back to Seller; only a given text replaces it.
    EXPECT_EQ(reports.salesBySeller[0].role, QStringLiteral("Seller"));
    EXPECT_EQ(reports.salesBySeller[1].role, QStringLiteral("Seller"));
    EXPECT_EQ(reports.salesBySeller[2].role, QStringLiteral("Owner"));

    EXPECT_EQ(ShopReportsModel::fromJson(QJsonObject()), ShopReports());
}

// Each answer holds one wrong type in a place where the reader has no fallback. Lists must be
// lists, chart points and sellers must be objects, counts must be whole numbers and ratios must be
// numbers, so neither 2.5 orders nor the text "12" passes.
TEST(ShopReportsModel, RefusesAnAnswerItCannotShow)
{
    const char *answers[] = {
        R"({"revenueByShop": {}})",
        R"({"salesBySeller": "Amit"})",
        R"({"salesBySeller": ["Amit"]})",
        R"({"salesTrend": {"chartData": ["Mon"]}})",
        R"({"salesTrend": {"chartData": {}}})",
        R"({"salesTrend": {"chartData": [{"orders": 2.5}]}})",
        R"({"salesTrend": {"chartData": [{"valueRatio": "1"}]}})",
        R"({"revenueByShop": [{"orders": "12"}]})",
        R"({"salesBySeller": [{"progressRatio": true}]})",
        R"({"deliveryOrders": {"totalOrders": "3"}})",
    };
    for (const char *answer : answers) {
        SCOPED_TRACE(answer);
        EXPECT_THROW(ShopReportsModel::fromJson(json(answer)), JsonTypeError);
    }
}

TEST(ReportsFigures, InsightsAndRowBadges)
{
    // The share is taken of the sum of the four counts: 4 of 2 + 1 + 4 + 0 = 7 is 57.14, written
    // as 57%. With all counts at zero there is no share to give and the text is empty.
    EXPECT_EQ(ReportsFigures::deliveryInsight({2, 1, 4, 0}),
              QStringLiteral("57% delivered · 1 in transit"));
    EXPECT_EQ(ReportsFigures::deliveryInsight({1, 0, 1, 0}),
              QStringLiteral("50% delivered · 0 in transit"));
    EXPECT_EQ(ReportsFigures::deliveryInsight({}), QString());

    // The line names the first entry, and the blank second one adds nothing to it.
    EXPECT_EQ(ReportsFigures::shopInsight({{.name = "Baner", .revenue = "₹2.5L"}, {}}),
              QStringLiteral("Baner leads with ₹2.5L"));
    EXPECT_EQ(ReportsFigures::sellerInsight({{.name = "Amit", .revenue = "₹900", .orders = 4}}),
              QStringLiteral("Amit · ₹900 (4 orders)"));
    EXPECT_EQ(ReportsFigures::shopInsight({}), QString());
    EXPECT_EQ(ReportsFigures::sellerInsight({}), QString());

    // The row's own direction is not read: the sign of the text decides.
    const QList<ReportsRankRow> rows =
        ReportsRankRow::shopsOf({{.trend = "-4%", .trendDirection = "up", .progressRatio = 2},
                                 {.trend = "4%", .trendDirection = "down", .progressRatio = -1}});
    // A role's number is its position in roleNames(), so values are looked up by name. A name
    // missing from the list gives -1.
    const auto role = [](const ReportsRankRow &row, const char *name) {
        return row.roleValue(int(ReportsRankRow::roleNames().indexOf(name)));
    };
    EXPECT_FALSE(role(rows[0], "rises").toBool());
    EXPECT_TRUE(role(rows[1], "rises").toBool());
    // Ratios outside 0 to 1 are held to the nearest end: 2 becomes 1 and -1 becomes 0.
    EXPECT_DOUBLE_EQ(role(rows[0], "progress").toDouble(), 1);
    EXPECT_DOUBLE_EQ(role(rows[1], "progress").toDouble(), 0);
    // Ranks count from one, so the second row is 2.
    EXPECT_EQ(role(rows[1], "rank").toInt(), 2);

    EXPECT_EQ(ReportsFigures::avatarLetter("amit"), QStringLiteral("A"));
    EXPECT_EQ(ReportsFigures::avatarLetter(""), QStringLiteral("?"));
}

TEST(ReportsFigures, ThePeakShowsOnlyWhenItHasATimeAndARevenue)
{
    // Joins both texts with a bar so one comparison covers the pair. A lone bar means that both
    // are blank, which is what half a peak must give.
    const auto peakOf = [](ReportPeak peak) {
        const ReportsSalesTrendView trend = ReportsFigures::trendOf({.peak = peak});
        return trend.peakTime + "|" + trend.peakRevenue;
    };
    EXPECT_EQ(peakOf({"6 PM - 8 PM", "₹900"}), QStringLiteral("6 PM - 8 PM|₹900"));
    EXPECT_EQ(peakOf({"6 PM - 8 PM", ""}), QStringLiteral("|"));
    EXPECT_EQ(peakOf({"", "₹900"}), QStringLiteral("|"));
}

} // namespace
