/*
 * Ranks a shop's products by what they sold. answer checks the query, sums the lines of the
 * counted orders by product id, and joins these sums with the shop's products and category names
 * before it sorts and cuts out one page. Rows are built from the products the store holds now, so
 * sales of an id without a product record do not appear. rankNames has to run after the last row
 * is added and before the sort, which reads the ranks it leaves in the rows.
 */
#include "reports/product_performance.h"

#include "demo_store.h"
#include "envelope.h"
#include "orders/order_ledger.h"
#include "orders/order_sales.h"

#include <QCollator>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace ProductPerformanceDetail {

// The sums for one product id. The zeros are also what a product without sales shows.
struct Sold
{
    double quantity = 0;
    double revenue = 0;
    int orders = 0;
};

// A product joined with its sales. The rank stays 0 until rankNames has run.
struct Row
{
    QJsonObject product;
    QString category;
    Sold sold;
    int nameRank = 0; // the row's place in the order of names
};

// Ranks the rows by name in the locale's order (as QString::localeAwareCompare orders them). Each
// name's collation key is made once: a sort that compared names with the locale at every step took
// most of a 15,000-product answer.
void rankNames(QList<Row> &rows)
{
    const QCollator collator;
    // The key at an index belongs to the row at the same index, so the rows must stay in place
    // until the ranks are written.
    QList<QCollatorSortKey> keys;
    keys.reserve(rows.size());
    for (const Row &row : rows)
        keys.append(collator.sortKey(row.product.value(QStringLiteral("name")).toString()));
    // Row indexes are sorted instead of the rows, which keeps keys and rows matched.
    QList<qsizetype> byName(rows.size());
    std::iota(byName.begin(), byName.end(), 0);
    std::stable_sort(byName.begin(), byName.end(), [&keys](qsizetype left, qsizetype right) {
        return keys.at(left).compare(keys.at(right)) < 0;
    });
    // Names the locale holds equal share a rank.
    for (qsizetype place = 0; place < byName.size(); ++place) {
        // Rows named Rice, Dal, Rice sort to the indexes 1, 0, 2 and get the ranks 1, 0, 1. A Salt
        // after them gets 3, its place; the gap does no harm, as only the order of ranks is used.
        const bool sameName =
            place > 0 && keys.at(byName.at(place - 1)).compare(keys.at(byName.at(place))) == 0;
        rows[byName.at(place)].nameRank =
            sameName ? rows.at(byName.at(place - 1)).nameRank : int(place);
    }
}

// A span with both ends included; an end left out does not limit. When valid is false, an end may
// hold an unusable date, so answer refuses the request before the range is used.
struct Range
{
    std::optional<QDateTime> from;
    std::optional<QDateTime> to;
    bool valid = true;

    bool isBounded() const { return from || to; }
    bool holds(const QDateTime &at) const { return (!from || at >= *from) && (!to || at <= *to); }
};

// Reads a date with milliseconds first, then without. A text without an offset keeps its clock
// reading and takes the shop's offset, whatever zone the server runs in; one with an offset keeps
// its own. The flag is only ever set to false here, so one flag can gather the result of both
// dates.
std::optional<QDateTime> localTime(const QString &text, bool *valid)
{
    if (text.isEmpty())
        return std::nullopt;
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(text, Qt::ISODate);
    if (!at.isValid())
        *valid = false;
    // A date and time without an offset is the shop's.
    else if (at.timeSpec() == Qt::LocalTime)
        at.setOffsetFromUtc(OrderSales::shopUtcOffsetSeconds);
    return at;
}

Range rangeOf(const DevRequest &request)
{
    Range range;
    range.from = localTime(request.queryValue(QStringLiteral("startDate")), &range.valid);
    range.to = localTime(request.queryValue(QStringLiteral("endDate")), &range.valid);
    return range;
}

// A product id is in the result only if a counted order within the range has a line for it; answer
// relies on this to tell sold products from unsold ones.
QHash<QString, Sold> soldInRange(const QJsonArray &orders, const Range &range)
{
    QHash<QString, Sold> sold;
    for (const QJsonValue &value : orders) {
        const QJsonObject order = value.toObject();
        // The booking time is read only when the request gives a date, which spares that work for
        // an unlimited range.
        if (!OrderSales::counts(order) ||
            (range.isBounded() && !range.holds(OrderSales::bookedAt(order))))
            continue;
        // Keeps a product on several lines of an order from counting as several orders. Two lines
        // of product 7, with quantities 2 and 1 and totals 40 and 20, give quantity 3, revenue 60
        // and one order.
        QSet<QString> inThisOrder;
        for (const QJsonValue &line : order.value(QStringLiteral("product")).toArray()) {
            const QJsonObject row = line.toObject();
            const QString id = DemoStore::idText(row.value(QStringLiteral("id")));
            Sold &product = sold[id];
            product.quantity += row.value(QStringLiteral("quantity")).toDouble();
            product.revenue += row.value(QStringLiteral("lineTotal")).toDouble();
            if (!inThisOrder.contains(id)) {
                inThisOrder.insert(id);
                ++product.orders;
            }
        }
    }
    return sold;
}

bool matches(const QJsonObject &product, const QString &search)
{
    if (search.isEmpty())
        return true;
    // One matching field is enough, and a missing field reads as empty text.
    for (const char *key : {"name", "sku", "barcode"}) {
        if (product.value(QLatin1String(key)).toString().contains(search, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The order of two rows by the sort key: negative, 0 or positive.
int compare(const Row &left, const Row &right, const QString &sortBy)
{
    // Compares instead of subtracting, because a difference such as 0.25 would become 0 as an int
    // and pass for a tie.
    const auto byNumber = [](double a, double b) { return a < b ? -1 : a > b ? 1 : 0; };
    if (sortBy == QStringLiteral("quantitySold"))
        return byNumber(left.sold.quantity, right.sold.quantity);
    if (sortBy == QStringLiteral("revenue"))
        return byNumber(left.sold.revenue, right.sold.revenue);
    if (sortBy == QStringLiteral("orderCount"))
        return byNumber(left.sold.orders, right.sold.orders);
    // The name is not handled here: answer compares it by rank.
    return 0;
}

// Rounding happens only when a row is written, so the sort sees the exact sums. Three decimals
// suit weighed goods and hide binary remainders: 0.1 + 0.2 is shown as 0.3.
QJsonObject written(const Row &row)
{
    const QJsonObject &product = row.product;
    return {{QStringLiteral("productId"), DemoStore::idText(product.value(QStringLiteral("id")))},
            {QStringLiteral("name"), product.value(QStringLiteral("name")).toString()},
            {QStringLiteral("sku"), product.value(QStringLiteral("sku")).toString()},
            {QStringLiteral("barcode"), product.value(QStringLiteral("barcode")).toString()},
            {QStringLiteral("category"), row.category},
            {QStringLiteral("quantitySold"), std::round(row.sold.quantity * 1000) / 1000},
            {QStringLiteral("unit"), product.value(QStringLiteral("unit")).toString()},
            {QStringLiteral("revenue"), OrderSales::roundedRupees(row.sold.revenue)},
            {QStringLiteral("orderCount"), row.sold.orders},
            {QStringLiteral("currentStock"), product.value(QStringLiteral("currentStock"))}};
}

} // namespace ProductPerformanceDetail

namespace ProductPerformance {

DevResponse answer(const DemoStore &store, const QString &shopId, const DevRequest &request)
{
    namespace d = ProductPerformanceDetail;
    const QString direction = request.queryValue(QStringLiteral("direction"));
    const QString sortBy = request.queryValue(QStringLiteral("sortBy"));
    const QString sortOrder = request.queryValue(QStringLiteral("sortOrder"));
    const d::Range range = d::rangeOf(request);
    // Wrong parameters are gathered so that one answer names them together. An empty parameter is
    // accepted and takes its default.
    QJsonObject errors;
    if (!direction.isEmpty() && direction != QStringLiteral("top") &&
        direction != QStringLiteral("least"))
        errors.insert(QStringLiteral("direction"), QStringLiteral("Use top or least"));
    static const QStringList sortKeys = {QStringLiteral("quantitySold"), QStringLiteral("revenue"),
                                         QStringLiteral("orderCount"), QStringLiteral("name")};
    if (!sortBy.isEmpty() && !sortKeys.contains(sortBy))
        errors.insert(QStringLiteral("sortBy"), QStringLiteral("Unknown sort"));
    if (!sortOrder.isEmpty() && sortOrder != QStringLiteral("asc") &&
        sortOrder != QStringLiteral("desc"))
        errors.insert(QStringLiteral("sortOrder"), QStringLiteral("Use asc or desc"));
    // One flag covers both dates, so a wrong end date is reported under this key too.
    if (!range.valid)
        errors.insert(QStringLiteral("startDate"), QStringLiteral("Dates are ISO 8601"));
    if (!errors.isEmpty())
        return Envelope::validationFailed(errors);

    const QHash<QString, d::Sold> sold =
        d::soldInRange(OrderLedger::ordersOfShop(store, shopId), range);
    // A product whose category is not among the shop's gets an empty category name.
    QHash<QString, QString> categoryNames;
    for (const QJsonValue &value : store.list(QStringLiteral("categories"))) {
        const QJsonObject category = value.toObject();
        if (DemoStore::idText(category.value(QStringLiteral("shopId"))) == shopId)
            categoryNames.insert(DemoStore::idText(category.value(QStringLiteral("id"))),
                                 category.value(QStringLiteral("name")).toString());
    }
    // An empty direction works as "top". The direction only decides which products are listed;
    // their order depends on the sort parameters alone.
    const bool everyProduct = direction == QStringLiteral("least");
    const QString search = request.queryValue(QStringLiteral("search")).trimmed();
    QList<d::Row> rows;
    for (const QJsonValue &value : store.list(QStringLiteral("products"))) {
        const QJsonObject product = value.toObject();
        if (DemoStore::idText(product.value(QStringLiteral("shopId"))) != shopId ||
            !d::matches(product, search))
            continue;
        const QString id = DemoStore::idText(product.value(QStringLiteral("id")));
        // Missing here means no counted sale in the range: "top" skips the product, "least" lists
        // it with zeros.
        const auto found = sold.constFind(id);
        if (found == sold.constEnd() && !everyProduct)
            continue;
        rows.append({.product = product,
                     .category = categoryNames.value(
                         DemoStore::idText(product.value(QStringLiteral("categoryId")))),
                     .sold = found == sold.constEnd() ? d::Sold() : *found});
    }
    // Anything but "asc" sorts downwards, so without parameters the largest quantity comes first.
    const bool ascending = sortOrder == QStringLiteral("asc");
    const QString key = sortBy.isEmpty() ? QStringLiteral("quantitySold") : sortBy;
    d::rankNames(rows);
    std::stable_sort(rows.begin(), rows.end(), [&](const d::Row &left, const d::Row &right) {
        // Ranks lie between 0 and the number of rows, so the difference cannot overflow.
        const int byName = left.nameRank - right.nameRank;
        const int byKey = key == QStringLiteral("name") ? byName : d::compare(left, right, key);
        // The sort order turns only the chosen key around. Dal and Rice with 5 sold each stay in
        // that order both ways, whereas a sort by name and "desc" puts Rice first.
        if (byKey != 0)
            return ascending ? byKey < 0 : byKey > 0;
        return byName < 0;
    });
    const int limit = Envelope::pageLimit(request, pageSize);
    const int page = Envelope::pageNumber(request);
    QJsonArray pageRows;
    // Page 3 with a limit of 15 starts at row 30 and ends at row 44 or the last row. A page past
    // the end writes no rows.
    const qsizetype first = static_cast<qsizetype>(page - 1) * limit;
    for (qsizetype i = first; i < rows.size() && i < first + limit; ++i)
        pageRows.append(d::written(rows.at(i)));
    return Envelope::pageOf(pageRows, rows.size(), page, limit);
}

} // namespace ProductPerformance
