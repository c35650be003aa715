/*
 * Checks how the dashboard answer is turned from JSON into statistics. Single values are read
 * leniently: numbers may come as text, and what cannot be read becomes zero, false or no value.
 * The sections around them are strict, so a section of the wrong kind fails the whole parse, while
 * a missing or null one counts as empty. The reader tables come first, because the test of the
 * full document relies on the same rules.
 */
#include "core/utils/json_reader.h"
#include "features/dashboard/data/models/dashboard_response_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Text that does not parse gives an undefined value and no error, so a mistyped case would look
// like a missing value.
QJsonValue dashboardJsonValue(const char *json)
{
    // Wrapped in a list so that bare values (numbers, text, null) parse too.
    const QByteArray wrapped = QByteArrayLiteral("[") + json + QByteArrayLiteral("]");
    return QJsonDocument::fromJson(wrapped).array().at(0);
}

QJsonObject dashboardJsonObject(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

// One JSON value with the result expected from each reader. An empty asInt means that no whole
// number can be read, which is different from reading 0.
struct ReaderCase
{
    const char *json; // "" stands for an absent value
    double asDouble;
    std::optional<int> asInt;
    bool asBool;
};

TEST(DashboardValueReaders, ReadLooselyTypedValues)
{
    // Numbers lose their fraction toward zero as integers: 12.9 gives 12 and -2.5 gives -2. Text
    // is stricter, so "12.5" is a double but no integer. As a flag, any number here other than 0
    // is true, but of the texts only "1" and "TRUE" are, the latter with spaces around it ignored;
    // "12" is false. A real true or false is not a number.
    const ReaderCase cases[] = {
        {"", 0, std::nullopt, false},
        {"null", 0, std::nullopt, false},
        {"12", 12, 12, true},
        {"12.9", 12.9, 12, true},
        {"-2.5", -2.5, -2, true},
        {"0", 0, 0, false},
        {"2", 2, 2, true},
        {"\"12\"", 12, 12, false},
        {"\"12.5\"", 12.5, std::nullopt, false},
        {"\"  1500.50 \"", 1500.5, std::nullopt, false},
        {"\"\"", 0, std::nullopt, false},
        {"\"abc\"", 0, std::nullopt, false},
        {"\" TRUE \"", 0, std::nullopt, true},
        {"\"1\"", 1, 1, true},
        {"\"yes\"", 0, std::nullopt, false},
        {"true", 0, std::nullopt, true},
        {"false", 0, std::nullopt, false},
        {"[1]", 0, std::nullopt, false},
        {"{\"a\": 1}", 0, std::nullopt, false},
        {"1e12", 1e12, std::nullopt, true}, // beyond the int range
    };
    for (const ReaderCase &c : cases) {
        const QJsonValue value = *c.json ? dashboardJsonValue(c.json) : QJsonValue();
        SCOPED_TRACE(c.json);
        EXPECT_DOUBLE_EQ(parseDashboardDouble(value), c.asDouble);
        EXPECT_EQ(parseDashboardInt(value), c.asInt);
        // The same reading as the integer one, with 0 in place of no value.
        EXPECT_EQ(parseDashboardIntOrZero(value), c.asInt.value_or(0));
        EXPECT_EQ(parseDashboardBool(value), c.asBool);
    }
}

// Units start at 1,000 (K), 100,000 (L) and 10,000,000 (Cr), with at most two decimals and no
// trailing zeros. The unit is chosen before rounding, so 99,999 becomes 99.999 and then 100K, not
// 1L. Below 1,000 the fraction is cut off instead: 999.9 gives 999 and -12.7 gives -12.
TEST(DashboardRevenueLabel, CompactsRupeeAmounts)
{
    const std::pair<double, const char *> cases[] = {
        {100'000'000, "₹10Cr"}, {15'000'000, "₹1.5Cr"}, {12'300'000, "₹1.23Cr"},
        {10'000'000, "₹1Cr"},   {250'000, "₹2.5L"},     {1'000'000, "₹10L"},
        {100'000, "₹1L"},       {1'500, "₹1.5K"},       {1'000, "₹1K"},
        {9'999, "₹10K"},        {15'000, "₹15K"},       {99'999, "₹100K"},
        {2'500, "₹2.5K"},       {999.9, "₹999"},        {0, "₹0"},
        {-12.7, "₹-12"},
    };
    for (const auto &[amount, label] : cases)
        EXPECT_EQ(formatDashboardRevenueLabel(amount), QString::fromUtf8(label)) << amount;
}

// Null is tried at the section level and one level further in. Both must give the same statistics
// as a document with nothing in it.
TEST(DashboardResponseModel, EmptyOrNullSectionsReadAsZeroAndEmpty)
{
    for (const char *json : {"{}", R"({"sales": null, "orders": {"peak": null},
                                       "products": {"topSelling": null}, "stores": null})"}) {
        SCOPED_TRACE(json);
        EXPECT_EQ(DashboardResponseModel::fromJson(dashboardJsonObject(json)).toEntity(),
                  DashboardStats{});
    }
}

// Each case has one container of the wrong kind: text or a number for an object, an object for a
// list, a list for an object, or a list with numbers where objects belong. None may be skipped
// quietly, as the dashboard would then show zeros for data it failed to read.
TEST(DashboardResponseModel, WrongKindOfSectionFailsTheWholeParse)
{
    const char *cases[] = {
        R"({"sales": "lots"})",
        R"({"sales": {"today": 5}})",
        R"({"orders": {"peak": {"hours": 18}}})",
        R"({"products": {"topSelling": {"name": "Rice"}}})",
        R"({"inventory": {"lowStock": [1, 2]}})",
        R"({"analytics": {"charts": []}})",
        R"({"stores": "1,2"})",
    };
    for (const char *json : cases) {
        SCOPED_TRACE(json);
        EXPECT_THROW(DashboardResponseModel::fromJson(dashboardJsonObject(json)), JsonTypeError);
    }
}

TEST(DashboardResponseModel, ReadsEveryFieldIntoTheEntity)
{
    const DashboardStats stats = DashboardResponseModel::fromJson(dashboardJsonObject(R"({
        "sales": {"today": {"amount": " 1500.50 ", "change": 4},
                  "weekly": {"amount": "abc", "change": -2.5},
                  "monthly": {"amount": true},
                  "lifetime": {"amount": 900000, "change": "1.5"}},
        "orders": {"total": 12.9, "peak": {"hours": "6 PM - 8 PM", "sales": 700}},
        "customers": {"total": "12.5", "growth": 3},
        "products": {
            "topSelling": [{"shopId": "3", "shopName": "North", "name": "Rice", "category": "Grains",
                            "unitsSold": "40", "revenue": 2400, "alert": null, "hasAlert": 1}],
            "leastSelling": [{"name": "Salt", "alert": "yes", "hasAlert": true}]},
        "inventory": {"lowStock": [
            {"name": "Oil", "currentQty": 2, "reorderLevel": 10, "critical": null, "isCritical": " TRUE "},
            {"name": "Dal", "critical": "yes"},
            {"name": "Tea", "critical": 2}]},
        "stores": [{"shopId": 12, "shopName": "Main"}, {"id": "a", "shopId": 5, "name": 7}, {}],
        "analytics": {
            "salesByCategory": [{"name": "Dairy", "revenue": 2500},
                                {"name": "Bakery", "revenue": 0},
                                {"name": "Fruit", "revenue": 2500, "revenueLabel": ""},
                                {"name": "Tea", "revenue": 10, "revenueLabel": "about ten", "shopName": "North"}],
            "charts": {"hourlySales": [{"label": "9 AM", "value": "12"}, {"label": "10 AM", "value": 3}],
                       "monthlySales": [{"label": "W1"}]}}
    })"))
                                     .toEntity();

    // The text " 1500.50 " is trimmed and read as 1500.5. The weekly "abc" and the monthly true
    // are not numbers and give 0, as does the missing monthly change.
    EXPECT_EQ(stats.revenue, (RevenueMetrics{.todayAmount = 1500.5,
                                             .todayChange = 4,
                                             .weeklyAmount = 0,
                                             .weeklyChange = -2.5,
                                             .monthlyAmount = 0,
                                             .monthlyChange = 0,
                                             .lifetimeAmount = 900000,
                                             .lifetimeChange = 1.5}));
    EXPECT_EQ(
        stats.orders,
        (OrderMetrics{.total = 12, .peakHours = QStringLiteral("6 PM - 8 PM"), .peakSales = 700}));
    // The total arrives as the text "12.5", which is no integer and becomes 0, whereas the plain
    // number 12.9 in the orders above is cut to 12.
    EXPECT_EQ(stats.customers, (CustomerMetrics{.total = 0, .growth = 3}));

    ASSERT_EQ(stats.summaryCards.topSelling.size(), 1);
    // The alert is null here, so hasAlert decides, and its 1 reads as true. The shop id and the
    // units sold arrive as text and become numbers.
    EXPECT_EQ(stats.summaryCards.topSelling.first(),
              (ProductStat{.shopId = 3,
                           .shopName = QStringLiteral("North"),
                           .name = QStringLiteral("Rice"),
                           .category = QStringLiteral("Grains"),
                           .unitsSold = 40,
                           .revenue = 2400,
                           .hasAlert = true}));
    ASSERT_EQ(stats.summaryCards.leastSelling.size(), 1);
    EXPECT_FALSE(stats.summaryCards.leastSelling.first().hasAlert); // "alert" wins when present

    // Oil has a null critical, so its isCritical text " TRUE " is used. Dal's "yes" is not a true
    // text, and Tea's 2 is a number other than zero.
    QList<bool> critical;
    for (const LowStockItem &item : stats.summaryCards.lowStock)
        critical.append(item.isCritical);
    EXPECT_EQ(critical, (QList<bool>{true, false, true}));

    // The id is preferred to shopId, so the second shop is "a" and not 5. Its name 7 becomes text,
    // and the empty object stays in the list as a shop with empty fields.
    EXPECT_EQ(stats.stores,
              (QList<DashboardShopOption>{{QStringLiteral("12"), QStringLiteral("Main")},
                                          {QStringLiteral("a"), QStringLiteral("7")},
                                          {QString(), QString()}}));

    // A label is made from the revenue only when none was sent and the revenue is not zero: 2500
    // gives ₹2.5K, while Bakery's 0 gives none. Fruit's empty label was sent, so it stays empty.
    // The display name adds the shop only where one is given.
    QStringList labels;
    QStringList names;
    for (const CategorySale &sale : stats.salesByCategory) {
        labels.append(sale.revenueLabel);
        names.append(sale.displayName());
    }
    EXPECT_EQ(labels, (QStringList{QStringLiteral("₹2.5K"), QString(), QString(),
                                   QStringLiteral("about ten")}));
    EXPECT_EQ(names, (QStringList{QStringLiteral("Dairy"), QStringLiteral("Bakery"),
                                  QStringLiteral("Fruit"), QStringLiteral("Tea · North")}));

    EXPECT_EQ(stats.charts.hourlySales, (QList<ChartSeriesPoint>{{QStringLiteral("9 AM"), 12},
                                                                 {QStringLiteral("10 AM"), 3}}));
    EXPECT_TRUE(stats.charts.weeklySales.isEmpty());
    // A point without a value is kept and counts as 0, so its label stays on the chart.
    EXPECT_EQ(stats.charts.monthlySales, (QList<ChartSeriesPoint>{{QStringLiteral("W1"), 0}}));
}

} // namespace

// Both amounts lie below the smallest 64-bit integer, and converting such a double directly is
// undefined in C++. The label stops at that smallest value instead. Large negative amounts also
// get no K, L or Cr.
TEST(DashboardModelsOutOfRange, RevenueLabelsStopAtThe64BitEnd)
{
    EXPECT_EQ(formatDashboardRevenueLabel(-1e308), QStringLiteral("₹-9223372036854775808"));
    EXPECT_EQ(formatDashboardRevenueLabel(-1e19), QStringLiteral("₹-9223372036854775808"));
}
