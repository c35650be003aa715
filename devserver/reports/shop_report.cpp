/*
 * Builds the dashboard report of one shop from its orders. The function of dates the orders once
 * and shares the list: the summary cards and the sales trend ask Totals for sums between two
 * times, while the shop, delivery and seller parts sort orders into the last 30 days or the 30
 * before through book. rankedRows then turns such sums into rows with a trend and a bar. One `now`
 * serves every part, so they agree with each other, and its date decides which day is today; the
 * caller's choice of time zone for it therefore matters.
 */
#include "reports/shop_report.h"

#include "demo_store.h"
#include "orders/order_ledger.h"
#include "orders/order_sales.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace ShopReportDetail {

using OrderSales::DatedOrder;
using OrderSales::roundedRupees;

// Both spans include today: 30 days are today and the 29 days before it.
constexpr int periodDays = 30;
constexpr int trendDays = 7;

// Empty when there is nothing earlier to compare with or nothing changed, the first case being the
// one in which ShopReport::trend is empty too. It looks at the amounts themselves, not at the
// rounded percentage.
QString direction(double now, double before)
{
    if (!(before > 0) || now == before)
        return QString();
    return now > before ? QStringLiteral("up") : QStringLiteral("down");
}

// With the two amounts left at 0 the card has an empty trend and direction, as the all-time card
// needs.
QJsonObject card(const QString &value, const QString &label, const QString &subtitle,
                 double now = 0, double before = 0)
{
    return {{QStringLiteral("value"), value},
            {QStringLiteral("label"), label},
            {QStringLiteral("subtitle"), subtitle},
            {QStringLiteral("trend"), ShopReport::trend(now, before)},
            {QStringLiteral("trendDirection"), direction(now, before)}};
}

QJsonObject summaryCards(const OrderSales::Totals &totals, const QDateTime &now)
{
    const QDateTime today = OrderSales::dayStart(now.date());
    // One second past `now`, so that an order booked at this very moment lies before the end.
    const QDateTime end = now.addSecs(1);
    int ordersToday = 0;
    int ordersYesterday = 0;
    int ordersEver = 0;
    const double revenueToday = totals.between(today, end, &ordersToday);
    // Yesterday is taken as a whole day, today only up to now.
    const double revenueYesterday = totals.between(today.addDays(-1), today, &ordersYesterday);
    // Only the count is wanted here, so the returned revenue is dropped. The epoch serves as a
    // start before any order.
    totals.between(QDateTime::fromSecsSinceEpoch(0), end, &ordersEver);
    const QDate firstOfYear(now.date().year(), 1, 1);
    const double thisYear = totals.between(OrderSales::dayStart(firstOfYear), end);
    // Last year is cut off at the same day and time, so that part of a year is not held against a
    // full one. At 14:00 on 10 March 2025 the sums run from 1 January 2025 and from 1 January
    // 2024, the latter to 14:00:01 on 10 March 2024.
    const double lastYear =
        totals.between(OrderSales::dayStart(firstOfYear.addYears(-1)), now.addYears(-1).addSecs(1));
    return {{QStringLiteral("revenue"),
             card(ShopReport::rupees(revenueToday), QStringLiteral("Today's Revenue"),
                  QStringLiteral("vs yesterday"), revenueToday, revenueYesterday)},
            {QStringLiteral("orders"),
             card(QString::number(ordersToday), QStringLiteral("Today's Orders"),
                  QStringLiteral("vs yesterday"), ordersToday, ordersYesterday)},
            {QStringLiteral("yearlyRevenue"),
             card(ShopReport::rupees(thisYear), QStringLiteral("Yearly Revenue"),
                  QStringLiteral("Since 1 January"), thisYear, lastYear)},
            {QStringLiteral("totalOrders"),
             card(QString::number(ordersEver), QStringLiteral("Total Orders"),
                  QStringLiteral("All time"))}};
}

QJsonObject salesTrend(const OrderSales::Totals &totals, const QDateTime &now)
{
    // Today is the last of the seven days: on the 10th the chart starts on the 4th.
    const QDateTime from = OrderSales::dayStart(now.date().addDays(1 - trendDays));
    QList<double> revenues;
    QList<int> orders;
    double largest = 0;
    // The largest day has to be known before the first bar can be written, hence one loop to
    // collect and a second to write.
    for (int day = 0; day < trendDays; ++day) {
        const QDateTime start = from.addDays(day);
        int count = 0;
        revenues.append(totals.between(start, start.addDays(1), &count));
        orders.append(count);
        // Each bar is a share of this value: 500 against a best day of 800 gives 0.625. If no day
        // sold anything it stays 0, and the bars are written as 0 instead of dividing by it.
        largest = std::max(largest, revenues.last());
    }
    QJsonArray points;
    int totalOrders = 0;
    double totalRevenue = 0;
    for (int day = 0; day < trendDays; ++day) {
        const QDate date = from.date().addDays(day);
        totalOrders += orders.at(day);
        totalRevenue += revenues.at(day);
        // The C locale keeps the day names English ("Mon") whatever the server's language.
        points.append(QJsonObject{
            {QStringLiteral("timeLabel"),
             QLocale::c().dayName(date.dayOfWeek(), QLocale::ShortFormat)},
            {QStringLiteral("revenue"), ShopReport::rupees(revenues.at(day))},
            {QStringLiteral("orders"), orders.at(day)},
            {QStringLiteral("valueRatio"),
             largest > 0 ? std::round(revenues.at(day) / largest * 1000) / 1000 : 0.0}});
    }
    // Looks at the same seven days as the chart. Empty hours mean there is no peak, and its
    // revenue is then left empty too instead of showing a zero amount.
    const QJsonObject busiest = totals.peak(from, now.addSecs(1));
    const QString hours = busiest.value(QStringLiteral("hours")).toString();
    return {{QStringLiteral("totalRevenue"), ShopReport::rupees(roundedRupees(totalRevenue))},
            {QStringLiteral("totalOrders"), totalOrders},
            {QStringLiteral("peak"),
             QJsonObject{
                 {QStringLiteral("time"), hours},
                 {QStringLiteral("revenue"),
                  hours.isEmpty()
                      ? QString()
                      : ShopReport::rupees(busiest.value(QStringLiteral("sales")).toDouble())}}},
            {QStringLiteral("chartData"), points}};
}

// Sales of the current period, with the revenue of the one before kept only for the trend. The
// order count covers the current period alone.
struct PeriodSales
{
    double revenue = 0;
    double revenueBefore = 0;
    int orders = 0;
};

// Rows with a bar against the largest revenue, best first (ties keep their order).
template <typename Row> QJsonArray rankedRows(QList<Row> rows)
{
    // The list was passed by value, so sorting it leaves the caller's rows alone.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &left, const Row &right) {
        return left.sales.revenue > right.sales.revenue;
    });
    // Starting from 0 means that rows without revenue get a bar of 0 and nothing is divided by
    // zero.
    double largest = 0;
    for (const Row &row : rows)
        largest = std::max(largest, row.sales.revenue);
    QJsonArray written;
    for (const Row &row : rows) {
        QJsonObject object = row.fields;
        const PeriodSales &sales = row.sales;
        object.insert(QStringLiteral("revenue"), ShopReport::rupees(roundedRupees(sales.revenue)));
        object.insert(QStringLiteral("orders"), sales.orders);
        object.insert(QStringLiteral("trend"),
                      ShopReport::trend(sales.revenue, sales.revenueBefore));
        object.insert(QStringLiteral("trendDirection"),
                      direction(sales.revenue, sales.revenueBefore));
        // The best row has a full bar: revenues of 1200 and 300 give 1 and 0.25.
        object.insert(QStringLiteral("progressRatio"),
                      largest > 0 ? std::round(sales.revenue / largest * 1000) / 1000 : 0.0);
        written.append(object);
    }
    return written;
}

// The fields hold what identifies the row, such as id and name; rankedRows adds the figures to
// them.
struct RankedRow
{
    QJsonObject fields;
    PeriodSales sales;
};

// The last 30 days up to the end, and the 30 before them, in ms since the epoch.
struct Period
{
    // The start should be the start of a day; the earlier period begins 30 days before it. Times
    // are turned into milliseconds once, so that each order costs only number comparisons.
    Period(const QDateTime &start, const QDateTime &end)
        : beforeMs(start.addDays(-periodDays).toMSecsSinceEpoch())
        , startMs(start.toMSecsSinceEpoch())
        , endMs(end.toMSecsSinceEpoch())
    {
    }

    qint64 beforeMs;
    qint64 startMs;
    qint64 endMs;

    // The start is included and the end is not. book gives the earlier period the times below the
    // start, so no order falls into both.
    bool holds(qint64 atMs) const { return atMs >= startMs && atMs < endMs; }
};

// Adds a counted order to the sales of its period: the last 30 days or the 30 before.
void book(PeriodSales &sales, const DatedOrder &dated, const Period &period)
{
    // Only the time is checked here. The caller must leave out orders that do not count, or their
    // total would be added as well.
    const double total = OrderSales::revenueOf(dated.order);
    if (period.holds(dated.atMs)) {
        sales.revenue += total;
        ++sales.orders;
    } else if (dated.atMs >= period.beforeMs && dated.atMs < period.startMs) {
        // An earlier order adds revenue for the trend but is not counted. One older than both
        // periods changes nothing.
        sales.revenueBefore += total;
    }
}

// The report's shop's orders are read already; the caller's other shops are read here.
QJsonArray revenueByShop(const DemoStore &store, const QJsonArray &shops, const QString &shopId,
                         const QList<DatedOrder> &shopOrders, const Period &period)
{
    QList<RankedRow> rows;
    for (const QJsonValue &value : shops) {
        const QJsonObject shop = value.toObject();
        RankedRow row{.fields = {{QStringLiteral("id"), shop.value(QStringLiteral("id"))},
                                 {QStringLiteral("name"), shop.value(QStringLiteral("name"))}}};
        const QString id = DemoStore::idText(shop.value(QStringLiteral("id")));
        // Ids are compared as text. The report's own shop reuses the orders already dated, which
        // saves reading them again.
        const QList<DatedOrder> orders =
            id == shopId ? shopOrders : OrderSales::dated(OrderLedger::ordersOfShop(store, id));
        for (const DatedOrder &order : orders) {
            if (OrderSales::counts(order.order))
                book(row.sales, order, period);
        }
        // A shop without sales keeps its row with zeros, unlike a seller without sales, who is
        // left out.
        rows.append(row);
    }
    return rankedRows(rows);
}

// A role not named here, or an empty one, is shown as Staff.
QString roleName(const QString &role)
{
    if (role == QStringLiteral("SHOP_ADMIN"))
        return QStringLiteral("Owner");
    if (role == QStringLiteral("SHOP_MANAGER"))
        return QStringLiteral("Manager");
    if (role == QStringLiteral("SELLER"))
        return QStringLiteral("Seller");
    return QStringLiteral("Staff");
}

QString initials(const QString &name)
{
    QString letters;
    // Skipping empty parts means each word has a first letter, even with double spaces. "north
    // side store" gives "NS", one word gives one letter and an empty name gives none.
    for (const QString &word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        letters.append(word.at(0).toUpper());
        if (letters.size() == 2)
            break;
    }
    return letters;
}

QJsonArray salesBySeller(const DemoStore &store, const QList<DatedOrder> &orders,
                         const Period &period)
{
    QHash<QString, PeriodSales> byUser;
    // A hash has no dependable order, so this list keeps the users as first met. Without it,
    // sellers with equal revenue could change places from one report to the next.
    QStringList order;
    for (const DatedOrder &sale : orders) {
        // A portal order has no seller: the customer booked it.
        if (!OrderSales::counts(sale.order) ||
            sale.order.value(QStringLiteral("channel")).toString() == QStringLiteral("PORTAL"))
            continue;
        const QString userId = DemoStore::idText(sale.order.value(QStringLiteral("userId")));
        // Has to come before the booking below, which creates the user's entry and would make this
        // test fail each time.
        if (!byUser.contains(userId))
            order.append(userId);
        book(byUser[userId], sale, period);
    }
    QList<RankedRow> rows;
    for (const QString &userId : order) {
        const PeriodSales &sales = byUser.value(userId);
        // Someone who sold only in the earlier period has revenue to compare with but no current
        // order, and is left out.
        if (sales.orders == 0)
            continue;
        // A user the store does not hold becomes an empty record, so the sales stay in the list
        // under the name Unknown and the role Staff.
        const QJsonObject user = store.get(QStringLiteral("users"), userId).value_or(QJsonObject());
        // Orders booked under a customer's own account are not a seller's work.
        if (user.value(QStringLiteral("role")).toString() == QStringLiteral("CUSTOMER"))
            continue;
        const QString name = user.value(QStringLiteral("name")).toString(QStringLiteral("Unknown"));
        rows.append({.fields = {{QStringLiteral("id"), userId},
                                {QStringLiteral("name"), name},
                                {QStringLiteral("role"),
                                 roleName(user.value(QStringLiteral("role")).toString())},
                                {QStringLiteral("initials"), initials(name)}},
                     .sales = sales});
    }
    return rankedRows(rows);
}

// A delivery order's bucket: a pending order that delivery staff took on is in transit; a
// returned one is neither pending nor delivered.
QString deliveryStage(const QJsonObject &order)
{
    static const QStringList inTransit = {
        QStringLiteral("OUT_FOR_DELIVERY"), QStringLiteral("IN_TRANSIT"),
        QStringLiteral("DISPATCHED"), QStringLiteral("PICKED_UP")};
    const QString status = order.value(QStringLiteral("status")).toString();
    // The final statuses are tested before the delivery person, because a delivered or cancelled
    // order may still carry one.
    if (status == QStringLiteral("DELIVERED") || status == QStringLiteral("COMPLETED"))
        return QStringLiteral("delivered");
    if (status == QStringLiteral("CANCELLED"))
        return QStringLiteral("cancelled");
    if (status == QStringLiteral("RETURNED"))
        return QStringLiteral("returned");
    // A pending order with a deliveryBoyId is in transit, and without one it is pending. A status
    // not listed in this function is treated in the same way.
    const bool picked = !DemoStore::idText(order.value(QStringLiteral("deliveryBoyId"))).isEmpty();
    return inTransit.contains(status) || picked ? QStringLiteral("inTransit")
                                                : QStringLiteral("pending");
}

QJsonObject deliveryOrders(const QList<DatedOrder> &orders, const Period &period)
{
    PeriodSales sales;
    // Reading a stage that never occurred gives 0, so the breakdown always has its five figures.
    QHash<QString, int> stages;
    int total = 0;
    for (const DatedOrder &dated : orders) {
        const QJsonObject &order = dated.order;
        if (order.value(QStringLiteral("orderType")).toString() != QStringLiteral("DELIVERY"))
            continue;
        // Every delivery order of the last 30 days is counted here, cancelled and returned ones
        // included, so the five stages add up to the total.
        if (period.holds(dated.atMs)) {
            ++stages[deliveryStage(order)];
            ++total;
        }
        // Stands outside the test above because book also needs the orders of the earlier period.
        // The revenue takes only orders that count, so it may rest on fewer orders than the total
        // shows.
        if (OrderSales::counts(order))
            book(sales, dated, period);
    }
    return {{QStringLiteral("totalOrders"), total},
            {QStringLiteral("totalRevenue"), ShopReport::rupees(roundedRupees(sales.revenue))},
            {QStringLiteral("trend"), ShopReport::trend(sales.revenue, sales.revenueBefore)},
            {QStringLiteral("trendDirection"), direction(sales.revenue, sales.revenueBefore)},
            {QStringLiteral("statusBreakdown"),
             QJsonObject{{QStringLiteral("pending"), stages.value(QStringLiteral("pending"))},
                         {QStringLiteral("inTransit"), stages.value(QStringLiteral("inTransit"))},
                         {QStringLiteral("delivered"), stages.value(QStringLiteral("delivered"))},
                         {QStringLiteral("cancelled"), stages.value(QStringLiteral("cancelled"))},
                         {QStringLiteral("returned"), stages.value(QStringLiteral("returned"))}}}};
}

QJsonArray shopOptions(const DemoStore &store, const QJsonArray &shops)
{
    QJsonArray options;
    for (const QJsonValue &value : shops) {
        const QJsonObject shop = value.toObject();
        // The list of shops passed in supplies id and name, and the stored record supplies the
        // city. A shop the store does not hold gets an empty location.
        const QJsonObject stored =
            store.get(QStringLiteral("shops"), DemoStore::idText(shop.value(QStringLiteral("id"))))
                .value_or(QJsonObject());
        options.append(QJsonObject{
            {QStringLiteral("id"), shop.value(QStringLiteral("id"))},
            {QStringLiteral("name"), shop.value(QStringLiteral("name"))},
            {QStringLiteral("location"), stored.value(QStringLiteral("city")).toString()}});
    }
    return options;
}

} // namespace ShopReportDetail

namespace ShopReport {

QString rupees(double amount)
{
    const double rounded = OrderSales::roundedRupees(amount);
    // Whole amounts drop their decimals: 1200 is shown as ₹1,200, and a rounded 1200.5 as
    // ₹1,200.50. The small margin allows for binary remainders. Without the absolute value a
    // negative amount would always pass as whole, since fmod keeps the sign.
    const bool whole = std::fmod(std::abs(rounded), 1.0) < 0.005;
    return QStringLiteral("₹") +
           QLocale(QLocale::English, QLocale::India).toString(rounded, 'f', whole ? 0 : 2);
}

QString trend(double now, double before)
{
    // A percentage needs an earlier amount above 0; without one the trend is empty text.
    if (!(before > 0))
        return QString();
    // Multiplying by 1000 and dividing by 10 leaves a percentage with one decimal: 1150 after 1000
    // gives 150 / 10 = 15.
    const double change = std::round((now - before) / before * 1000) / 10 + 0.0; // no "-0"
    // A whole percentage has no decimal, so 1150 after 1000 reads "+15%" and 1 after 3 reads
    // "-66.7%". The minus comes with the number, only the plus is added, and no change reads "0%".
    const QString figure = QString::number(change, 'f', std::fmod(change, 1.0) == 0 ? 0 : 1);
    return (change > 0 ? QStringLiteral("+") : QString()) + figure + QStringLiteral("%");
}

// The cards, trend, delivery and seller parts cover only shopId; the list of shops feeds the shop
// options and the comparison between shops.
QJsonObject of(const DemoStore &store, const QString &shopId, const QJsonArray &shops,
               const QDateTime &now)
{
    namespace d = ShopReportDetail;
    // Each order's booking time is read once: reading it is most of a report's work.
    const QList<OrderSales::DatedOrder> orders =
        OrderSales::dated(OrderLedger::ordersOfShop(store, shopId));
    const OrderSales::Totals totals(orders);
    // With `now` on 30 June the current period starts on 1 June and the earlier one on 2 May. The
    // end is the same second past `now` that the summary cards use.
    const d::Period period(OrderSales::dayStart(now.date().addDays(1 - d::periodDays)),
                           now.addSecs(1));
    return {
        {QStringLiteral("shops"), d::shopOptions(store, shops)},
        {QStringLiteral("summaryCards"), d::summaryCards(totals, now)},
        {QStringLiteral("salesTrend"), d::salesTrend(totals, now)},
        {QStringLiteral("revenueByShop"), d::revenueByShop(store, shops, shopId, orders, period)},
        {QStringLiteral("deliveryOrders"), d::deliveryOrders(orders, period)},
        {QStringLiteral("salesBySeller"), d::salesBySeller(store, orders, period)}};
}

} // namespace ShopReport
