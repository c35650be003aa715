// The selling list's filters, its reading of an answer and what its cards say.
#include "core/utils/json_reader.h"
#include "core/utils/shop_time.h"
#include "features/reports/data/models/selling_list_model.h"
#include "features/reports/presentation/widgets/date_range_selection.h"
#include "features/reports/presentation/widgets/selling_list_card_row.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Gives a moment at half past the hour in the shop's time, 15:30 unless told otherwise. Being away
// from midnight, it would expose a range that kept the time of day.
QDateTime at(int year, int month, int day, int hour = 15)
{
    return ShopTime::at(QDate(year, month, day), QTime(hour, 30));
}

// Writes milliseconds so that an end at 23:59:59.999 can be checked exactly, and "none" for an
// open end so that unbounded presets fit the same table.
QString text(const std::optional<QDateTime> &moment)
{
    return moment ? moment->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                  : QStringLiteral("none");
}

TEST(SellingListFilters, PresetsRunFromMidnightToTheEndOfTheirLastDay)
{
    // The current moment is part of each case, so the results do not depend on the day the test
    // runs.
    struct Case
    {
        SellingDatePreset preset;
        QDateTime now;
        const char *start;
        const char *end;
    };
    // Running periods end today and not at the end of the period: this month on 16 December stops
    // on the 16th. The other dates are chosen for calendar edges. The day before 1 March 2026 is
    // 28 February, last month in January 2027 lies in the year before, and last month on 31 March
    // 2028 ends on 29 February because 2028 is a leap year. A custom preset without days stays
    // open like all time.
    const Case cases[] = {
        {SellingDatePreset::today, at(2026, 12, 16), "2026-12-16 00:00:00.000",
         "2026-12-16 23:59:59.999"},
        {SellingDatePreset::yesterday, at(2026, 3, 1), "2026-02-28 00:00:00.000",
         "2026-02-28 23:59:59.999"},
        // Wednesday, Monday and Sunday: weeks start on Monday.
        {SellingDatePreset::thisWeek, at(2026, 12, 16), "2026-12-14 00:00:00.000",
         "2026-12-16 23:59:59.999"},
        {SellingDatePreset::thisWeek, at(2026, 12, 14), "2026-12-14 00:00:00.000",
         "2026-12-14 23:59:59.999"},
        {SellingDatePreset::thisWeek, at(2026, 12, 20), "2026-12-14 00:00:00.000",
         "2026-12-20 23:59:59.999"},
        {SellingDatePreset::thisMonth, at(2026, 12, 16), "2026-12-01 00:00:00.000",
         "2026-12-16 23:59:59.999"},
        {SellingDatePreset::lastMonth, at(2027, 1, 10), "2026-12-01 00:00:00.000",
         "2026-12-31 23:59:59.999"},
        {SellingDatePreset::lastMonth, at(2028, 3, 31), "2028-02-01 00:00:00.000",
         "2028-02-29 23:59:59.999"},
        {SellingDatePreset::thisYear, at(2026, 12, 16), "2026-01-01 00:00:00.000",
         "2026-12-16 23:59:59.999"},
        {SellingDatePreset::allTime, at(2026, 12, 16), "none", "none"},
        {SellingDatePreset::custom, at(2026, 12, 16), "none", "none"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(filterValueOf(c.preset).toStdString() + " " + c.now.toString().toStdString());
        const SellingDateRange range = presetRange(c.preset, c.now);
        EXPECT_EQ(text(range.start), QLatin1String(c.start));
        EXPECT_EQ(text(range.end), QLatin1String(c.end));
    }
}

TEST(SellingListFilters, ACustomRangeHoldsItsWholeLastDay)
{
    // The picker gives days at midnight; the last one counts to its end.
    const SellingListFilters custom =
        SellingListFilters().withCustomDays(QDate(2026, 12, 16), QDate(2026, 12, 10));
    // Giving days also selects the custom preset, with no separate call. The days were passed
    // latest first, and the range below still starts on the 10th.
    EXPECT_EQ(custom.datePreset, SellingDatePreset::custom);
    // The moment passed in lies after the range, which shows that custom days do not move with the
    // current time.
    const SellingDateRange range = custom.effectiveDateRange(at(2027, 1, 1));
    EXPECT_EQ(text(range.start), QStringLiteral("2026-12-10 00:00:00.000"));
    EXPECT_EQ(text(range.end), QStringLiteral("2026-12-16 23:59:59.999"));

    // Another preset drops the custom days.
    const SellingListFilters today = custom.withPreset(SellingDatePreset::today);
    EXPECT_FALSE(today.customFrom || today.customTo);
}

// Two functions split each choice into a key and a direction, and the pair must fit together:
// qtyDesc gives quantitySold and desc.
TEST(SellingListFilters, EachOrderSendsItsOwnKey)
{
    struct Case
    {
        SellingListSortBy sortBy;
        const char *key;
        const char *order;
    };
    const Case cases[] = {
        {SellingListSortBy::qtyDesc, "quantitySold", "desc"},
        {SellingListSortBy::qtyAsc, "quantitySold", "asc"},
        {SellingListSortBy::revenueDesc, "revenue", "desc"},
        {SellingListSortBy::revenueAsc, "revenue", "asc"},
        {SellingListSortBy::ordersDesc, "orderCount", "desc"},
        {SellingListSortBy::ordersAsc, "orderCount", "asc"},
        {SellingListSortBy::nameAsc, "name", "asc"},
        {SellingListSortBy::nameDesc, "name", "desc"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(sortKeyOf(c.sortBy), QLatin1String(c.key)) << c.key << c.order;
        EXPECT_EQ(sortOrderOf(c.sortBy), QLatin1String(c.order)) << c.key << c.order;
    }
    // Only the exact text "least" selects the least selling list. Other letter case, a trailing
    // space or an empty text falls back to top selling.
    EXPECT_EQ(sellingListTypeFromQuery("least"), SellingListType::leastSelling);
    for (const char *other : {"top", "LEAST", "", "least "})
        EXPECT_EQ(sellingListTypeFromQuery(other), SellingListType::topSelling) << other;
}

// Rows are read with fallbacks, while paging depends on the page asked for and the total number of
// pages.
TEST(SellingListModel, ReadsRowsLenientlyAndPagesByTotalPages)
{
    // The first row uses other field names than the next two, such as id for productId, unitsSold
    // for quantitySold and orders for orderCount, and gives some numbers as text. Both spellings
    // must fill the same fields.
    const QJsonObject body = QJsonDocument::fromJson(R"({
        "success": true,
        "data": [
            {"id": 5, "name": "Rice", "categoryName": "Grains", "unitsSold": "2.5", "unit": "kg",
             "revenue": "212.5", "orders": "12", "stock": 4.5},
            {"productId": "6", "orderCount": 12.7, "quantitySold": 3},
            {"productId": "7", "orderCount": "12.5", "revenue": "lots"}
        ],
        "meta": {"total": 40, "page": 2, "totalPages": 3}
    })")
                                 .object();
    const SellingListPage second = SellingListModel::pageFromJson(body, 2);
    ASSERT_EQ(second.items.size(), 3);
    const SellingListItem &rice = second.items[0];
    EXPECT_EQ(rice.productId, QStringLiteral("5"));
    EXPECT_EQ(rice.category, QStringLiteral("Grains"));
    EXPECT_DOUBLE_EQ(rice.quantitySold, 2.5);
    EXPECT_DOUBLE_EQ(rice.revenue, 212.5);
    EXPECT_EQ(rice.orderCount, 12);
    EXPECT_DOUBLE_EQ(rice.currentStock, 4.5);
    // A fractional number loses its fraction, so 12.7 becomes 12.
    EXPECT_EQ(second.items[1].orderCount, 12);
    EXPECT_EQ(second.items[1].unit, QStringLiteral("pcs"));
    // The same kind of value as text is not accepted: "12.5" is no whole number and reads as 0,
    // whereas "12" in the first row reads as 12.
    EXPECT_EQ(second.items[2].orderCount, 0);
    EXPECT_DOUBLE_EQ(second.items[2].revenue, 0);
    // Page 2 of 3 leaves one more, so the cursor is "3".
    EXPECT_TRUE(second.hasMore);
    EXPECT_EQ(second.nextCursor, QStringLiteral("3"));
    EXPECT_EQ(second.totalCount, 40);

    // The same body is read as the answer to page 3. Its meta still says page 2, so the end is
    // found from the argument: 3 of 3 leaves no cursor.
    const SellingListPage last = SellingListModel::pageFromJson(body, 3);
    EXPECT_FALSE(last.hasMore);
    EXPECT_EQ(last.nextCursor, std::nullopt);

    // Without meta the rows are taken as the whole list: no further page, and a total of the three
    // rows present.
    QJsonObject withoutMeta = body;
    withoutMeta.remove("meta");
    const SellingListPage only = SellingListModel::pageFromJson(withoutMeta, 1);
    EXPECT_FALSE(only.hasMore);
    EXPECT_EQ(only.totalCount, 3);

    // The leniency covers the values inside a row but not the frame around them. A data field that
    // is no list, a row that is no object, a meta that is no object and page figures that are not
    // whole numbers must all throw.
    for (const char *broken : {R"({"data": {}})", R"({"data": [1]})", R"({"meta": []})",
                               R"({"meta": {"totalPages": "3"}})", R"({"meta": {"total": 2.5}})"}) {
        EXPECT_THROW(
            SellingListModel::pageFromJson(QJsonDocument::fromJson(QByteArray(broken)).object(), 1),
            JsonTypeError)
            << broken;
    }
}

TEST(SellingListCard, WritesQuantitiesAmountsAndStockAsTheCardShowsThem)
{
    struct Case
    {
        double revenue;
        const char *text;
    };
    // From 100000 the amount is written in L and from 1000 in K: 250000 / 100000 gives 2.5L and
    // 1500 / 1000 gives 1.5K. An even amount has no decimals. The fraction is cut and not rounded,
    // so 999.99 stays ₹999 and does not become 1000.
    for (const Case &c : {Case{250000, "₹2.5L"}, Case{100000, "₹1L"}, Case{1500, "₹1.5K"},
                          Case{999.99, "₹999"}, Case{0, "₹0"}})
        EXPECT_EQ(SellingListTexts::revenueText(c.revenue), QString::fromUtf8(c.text)) << c.text;

    // Builds a row from the fields the texts need and leaves the others at their defaults. The
    // default stock of 10 matters only to the stock checks, which pass their own.
    const auto item = [](double quantity, const char *unit, double stock = 10) {
        return SellingListItem{
            .quantitySold = quantity, .unit = QString::fromLatin1(unit), .currentStock = stock};
    };
    // Weights and volumes keep two decimals if they have a fraction and none if they are whole,
    // and the unit is matched in either letter case. Pieces are cut to whole ones, so 7.9 gives 7.
    EXPECT_EQ(SellingListTexts::quantityText(item(2.5, "KG")), QStringLiteral("2.50 kg"));
    EXPECT_EQ(SellingListTexts::quantityText(item(3, "kg")), QStringLiteral("3 kg"));
    EXPECT_EQ(SellingListTexts::quantityText(item(1.25, "LITER")), QStringLiteral("1.25 L"));
    EXPECT_EQ(SellingListTexts::quantityText(item(7.9, "pcs")), QStringLiteral("7 pcs"));

    struct Stock
    {
        double stock;
        int state;
        const char *text;
    };
    // Zero and below count as out of stock, and a negative stock keeps its sign in the text. The
    // values 4.5 and 5 sit on either side of the step from low to in stock, and 5 itself is in
    // stock.
    for (const Stock &s : {Stock{0, SellingListCardRow::outOfStock, "0 kg"},
                           Stock{-2, SellingListCardRow::outOfStock, "-2 kg"},
                           Stock{4.5, SellingListCardRow::low, "4.5 kg"},
                           Stock{5, SellingListCardRow::inStock, "5 kg"}}) {
        const SellingListCardRow row = SellingListCardRow::of(item(1, "KG", s.stock), 1);
        EXPECT_EQ(row.stock, s.state) << s.text;
        EXPECT_EQ(row.stockText, QLatin1String(s.text));
    }

    // The separator appears only when both parts exist, so a missing SKU leaves just the category
    // and no stray dot.
    EXPECT_EQ(SellingListTexts::subtitle({.sku = "AK1", .category = "Grains"}),
              QStringLiteral("SKU: AK1 · Grains"));
    EXPECT_EQ(SellingListTexts::subtitle({.category = "Grains"}), QStringLiteral("Grains"));
    EXPECT_EQ(SellingListTexts::subtitle({}), QString());
}

} // namespace

namespace {
TEST(DateRangeSelection, StartsAtTheLast30DaysAndPicksARangeInEitherOrder)
{
    DateRangeSelection selection;
    const QDate today(2026, 12, 16);
    // Going 30 days back from 16 December gives 16 November. The month shown is that of the last
    // day, not of the first.
    selection.reset(today);
    EXPECT_EQ(selection.first(), QDate(2026, 11, 16));
    EXPECT_EQ(selection.last(), today);
    // Months count from zero here, so 11 is December, while QDate counts from one.
    EXPECT_EQ(selection.shownMonth(), 11);
    // The month of today is the last one that can be shown.
    EXPECT_FALSE(selection.canShowNext());
    // December 2026 starts on a Tuesday: one blank cell in a week from Monday.
    EXPECT_EQ(selection.leadingBlanks(), 1);
    EXPECT_EQ(selection.daysInMonth(), 31);

    // The first pick drops the finished range and starts a new one, which stays incomplete until a
    // second pick. That pick may be the earlier day: 10 and then 3 gives the 3rd to the 10th.
    selection.pickDay(10);
    EXPECT_FALSE(selection.complete());
    selection.pickDay(3);
    EXPECT_TRUE(selection.complete());
    EXPECT_EQ(selection.first(), QDate(2026, 12, 3));
    EXPECT_EQ(selection.last(), QDate(2026, 12, 10));
    EXPECT_EQ(selection.dayState(QDate(2026, 12, 5)), DateRangeSelection::Inside);
    EXPECT_EQ(selection.dayState(QDate(2026, 12, 10)), DateRangeSelection::Endpoint);

    // Only days from 1 January three years back to today.
    for (const QDate day : {QDate(2026, 12, 17), QDate(2022, 12, 31)}) {
        EXPECT_EQ(selection.dayState(day), DateRangeSelection::Unavailable);
        // Picking an unavailable day does nothing, so the finished range stays and no new one is
        // started.
        selection.pick(day);
        EXPECT_EQ(selection.first(), QDate(2026, 12, 3));
    }
    // The earliest allowed day itself can be picked; Outside means only that it is not in the
    // current range.
    EXPECT_EQ(selection.dayState(QDate(2023, 1, 1)), DateRangeSelection::Outside);
    // From December 2026 to January 2023 it is 47 steps back. The remaining 13 calls must leave
    // the month where it is.
    for (int i = 0; i < 60; ++i)
        selection.showPrevious();
    EXPECT_EQ(selection.shownYear(), 2023);
    EXPECT_EQ(selection.shownMonth(), 0);
}
} // namespace
