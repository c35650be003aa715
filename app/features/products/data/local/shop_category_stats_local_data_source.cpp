/*
 * Keeps sales volume, revenue and rank per shop and category in memory, mirrored as a list of JSON
 * texts under one settings key, and orders category lists by them. init opens the store and loads
 * the table. Checkouts add to the figures, while the seed methods add missing rows and never lower
 * a stored volume. Whatever changes a shop's rows ranks that shop again and then saves the whole
 * table. Sorting reads the table in memory alone.
 */
#include "features/products/data/local/shop_category_stats_local_data_source.h"

#include "core/shop_figures/dashboard_stats.h"
#include "core/utils/checked_number.h"
#include "core/utils/json_reader.h"
#include "platform/json/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcCategoryStats, "pos.categorystats")

using namespace Qt::StringLiterals;

namespace {

const QString tableKey = u"shop_category_stats_table_v1"_s;
// Stands in for the rank of a category without a row, which puts it behind every category with a
// smaller rank.
constexpr int missingRank = 99999;

// UTC with its "Z"; rows written before kept the computer's clock without a zone, which reading
// takes as the computer's clock still.
QString instantText(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

// One missing or wrongly typed field drops the whole row; loadFromStorage skips it and keeps the
// others.
std::optional<ShopCategoryStats> decodeRow(const QString &text)
{
    const QJsonObject json = QJsonDocument::fromJson(text.toUtf8()).object();
    const QJsonValue volume = json.value(u"salesVolume");
    const QJsonValue rank = json.value(u"rank");
    // Parsed JSON keeps no difference between 3 and 3.0: the stored text decides. A volume
    // beyond 64 bits reads as the largest.
    const auto whole = [&text](const QJsonValue &value, const QString &key) {
        // The digits must be followed by a comma or a closing brace: "rank":3, matches, while
        // "rank":3.0 and "rank":3e2 do not.
        const QRegularExpression integer(u"\"%1\"\\s*:\\s*-?\\d+\\s*[,}]"_s.arg(key));
        return value.isDouble() && integer.match(text).hasMatch();
    };
    const QDateTime lastSaleAt =
        QDateTime::fromString(json.value(u"lastSaleAt").toString(), Qt::ISODateWithMs);
    const QDateTime updatedAt =
        QDateTime::fromString(json.value(u"updatedAt").toString(), Qt::ISODateWithMs);
    if (!json.value(u"shopId").isString() || !json.value(u"categoryId").isString() ||
        !whole(volume, u"salesVolume"_s) || !json.value(u"revenue").isDouble() ||
        !whole(rank, u"rank"_s) || !lastSaleAt.isValid() || !updatedAt.isValid())
        return std::nullopt;
    return ShopCategoryStats{.shopId = json.value(u"shopId").toString(),
                             .categoryId = json.value(u"categoryId").toString(),
                             .salesVolume = CheckedNumber::clamped<qint64>(volume.toDouble()),
                             .revenue = json.value(u"revenue").toDouble(),
                             .rank = rank.toInt(),
                             .lastSaleAt = lastSaleAt,
                             .updatedAt = updatedAt};
}

// decodeRow asks for each of these keys, so a key renamed on one side alone would have the stored
// rows dropped at the next load.
QString encodeRow(const ShopCategoryStats &row)
{
    OrderedJson json = OrderedJson::object();
    json.insert(u"shopId"_s, row.shopId)
        .insert(u"categoryId"_s, row.categoryId)
        .insert(u"salesVolume"_s, row.salesVolume)
        .insert(u"revenue"_s, row.revenue)
        .insert(u"rank"_s, row.rank)
        .insert(u"lastSaleAt"_s, instantText(row.lastSaleAt))
        .insert(u"updatedAt"_s, instantText(row.updatedAt));
    return QString::fromUtf8(json.toJson());
}

// Lets names from different sources meet: " Hot Drinks " and "hot drinks" are the same category.
QString folded(const QString &text)
{
    return text.trimmed().toLower();
}

// Units that give no whole number count as 0, so such a row adds nothing to a sum.
qint64 unitsOf(const QJsonObject &row)
{
    return Json::parseInteger(Json::text(row.value(u"unitsSold"))).value_or(0);
}

// A row seen for the first time: unranked until the ranks are next computed.
ShopCategoryStats newRow(const QString &shopId, const QString &categoryId, qint64 units,
                         double revenue, const QDateTime &now)
{
    return ShopCategoryStats{.shopId = shopId,
                             .categoryId = categoryId,
                             .salesVolume = units,
                             .revenue = revenue,
                             .rank = ShopCategoryStatsLocalDataSource::unrankedRank,
                             .lastSaleAt = now,
                             .updatedAt = now};
}

// Compares character codes, so upper case comes before lower case: "Tea" before "cakes".
bool byName(const ProductCategory &left, const ProductCategory &right)
{
    return left.name < right.name;
}

} // namespace

ShopCategoryStatsLocalDataSource::ShopCategoryStatsLocalDataSource(StoreOpener openStore,
                                                                   CategoryStatsFetcher fetchStats)
    : m_openStore(std::move(openStore))
    , m_fetchStats(std::move(fetchStats))
{
}

QCoro::Task<void> ShopCategoryStatsLocalDataSource::init()
{
    if (!m_store) {
        auto store = co_await m_openStore();
        // Looked at again because another init may have set the store during the wait; the first
        // one set is kept.
        if (!m_store)
            m_store = std::move(store);
    }
    // Runs on every init, also with the store already open, and replaces the table in memory with
    // what the store holds.
    loadFromStorage();
}

void ShopCategoryStatsLocalDataSource::loadFromStorage()
{
    if (!m_store)
        return;
    m_shopOrder.clear();
    m_table.clear();
    // Goes through putRow, so if two texts name the same shop and category, the later one wins.
    for (const QString &text : m_store->stringList(tableKey).value_or(QStringList())) {
        if (const std::optional<ShopCategoryStats> row = decodeRow(text))
            putRow(*row);
    }
}

QCoro::Task<void> ShopCategoryStatsLocalDataSource::saveToStorage()
{
    // Without a store the figures stay in memory; callers need not check for it.
    if (!m_store)
        co_return;
    QStringList texts;
    // Follows m_shopOrder, so shops are written in the order they were first seen. A shop in the
    // table but not in this list would not be saved.
    for (const QString &shopId : std::as_const(m_shopOrder)) {
        for (const ShopCategoryStats &row : m_table.value(shopId))
            texts.append(encodeRow(row));
    }
    // The texts are complete and the store handle is copied before the wait, so changes to the
    // members meanwhile do not touch this write. Such changes need a save of their own.
    const auto store = m_store;
    const bool written = co_await store->setStringList(tableKey, texts);
    // The table in memory keeps its figures after a failed write, and the next save writes all of
    // them again.
    if (!written)
        qCWarning(lcCategoryStats) << "Error saving stats to storage: the write failed";
}

// The pointer leads into the shop's row list. putRow may append to that list and move its rows, so
// use the pointer before the next putRow and do not keep it across a wait.
ShopCategoryStats *ShopCategoryStatsLocalDataSource::rowOf(const QString &shopId,
                                                           const QString &categoryId)
{
    // The lookup by m_table[shopId] below would insert an unknown shop. putRow would then find it
    // present, leave it out of m_shopOrder, and its rows would never be saved.
    if (!m_table.contains(shopId))
        return nullptr;
    QList<ShopCategoryStats> &rows = m_table[shopId];
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const ShopCategoryStats &row) {
        return row.categoryId == categoryId;
    });
    return found == rows.end() ? nullptr : &*found;
}

// Keeps one row per shop and category. An existing row is replaced whole, rank and times included,
// so the caller has to carry over what should stay.
void ShopCategoryStatsLocalDataSource::putRow(ShopCategoryStats row)
{
    if (ShopCategoryStats *existing = rowOf(row.shopId, row.categoryId)) {
        *existing = std::move(row);
        return;
    }
    // Must come before the append, since m_table[row.shopId] creates the entry this test looks
    // for.
    if (!m_table.contains(row.shopId))
        m_shopOrder.append(row.shopId);
    m_table[row.shopId].append(std::move(row));
}

void ShopCategoryStatsLocalDataSource::recalculateRanks(const QString &shopId)
{
    if (!m_table.contains(shopId))
        return;
    // Sorts a copy, so the stored rows keep their order and just their ranks change. Volumes 5, 9,
    // 5 with revenues 10, 4, 20 get the ranks 3, 1, 2. Rows equal in both keep their order and
    // still get different ranks.
    QList<ShopCategoryStats> sorted = m_table.value(shopId);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ShopCategoryStats &left, const ShopCategoryStats &right) {
                         if (left.salesVolume != right.salesVolume)
                             return left.salesVolume > right.salesVolume;
                         return left.revenue > right.revenue;
                     });
    // rowOf cannot give null here, because the ids were copied from this shop's own rows.
    for (qsizetype i = 0; i < sorted.size(); ++i)
        rowOf(shopId, sorted[i].categoryId)->rank = static_cast<int>(i + 1);
}

// Sorts by the shop's own ranks if it has sold anything, else by the volumes of all shops
// together, else leaves the given order. The result holds the same categories as the input.
QList<ProductCategory>
ShopCategoryStatsLocalDataSource::getSortedCategories(const QList<ProductCategory> &categories,
                                                      const QString &shopId) const
{
    if (categories.isEmpty())
        return {};
    const QList<ShopCategoryStats> rows = m_table.value(shopId);
    QList<ProductCategory> sorted = categories;
    // Rows alone are not enough: a shop whose rows all have volume 0 uses the totals of all shops
    // instead.
    if (std::any_of(rows.cbegin(), rows.cend(),
                    [](const ShopCategoryStats &row) { return row.salesVolume > 0; })) {
        QHash<QString, ShopCategoryStats> byId;
        for (const ShopCategoryStats &row : rows)
            byId.insert(row.categoryId, row);
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](const ProductCategory &left, const ProductCategory &right) {
                             const auto l = byId.constFind(left.id);
                             const auto r = byId.constFind(right.id);
                             const int lRank = l == byId.cend() ? missingRank : l->rank;
                             const int rRank = r == byId.cend() ? missingRank : r->rank;
                             if (lRank != rRank)
                                 return lRank < rRank;
                             // Reached when the ranks are equal, as with two categories that have
                             // no row; those tie at 0 here as well and fall to their names.
                             const qint64 lVolume = l == byId.cend() ? 0 : l->salesVolume;
                             const qint64 rVolume = r == byId.cend() ? 0 : r->salesVolume;
                             if (lVolume != rVolume)
                                 return lVolume > rVolume;
                             return byName(left, right);
                         });
        return sorted;
    }
    QHash<QString, qint64> totals;
    for (const QList<ShopCategoryStats> &shopRows : m_table) {
        for (const ShopCategoryStats &row : shopRows)
            totals[row.categoryId] =
                CheckedNumber::sum(totals.value(row.categoryId), row.salesVolume);
    }
    // Without this, rows that are all zero would leave totals non-empty, and the list would be
    // sorted by name instead of keeping its given order.
    totals.removeIf([](const auto &entry) { return entry.value() < 1; });
    if (totals.isEmpty())
        return categories;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const ProductCategory &left, const ProductCategory &right) {
                         // A category without sales in any shop reads as 0, so it comes after
                         // those that sold, by name among its like.
                         const qint64 l = totals.value(left.id);
                         const qint64 r = totals.value(right.id);
                         return l != r ? l > r : byName(left, right);
                     });
    return sorted;
}

QCoro::Task<void> ShopCategoryStatsLocalDataSource::recordOrderCheckout(QList<SoldLine> lines,
                                                                        QString shopId)
{
    if (lines.isEmpty())
        co_return;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    bool counted = false;
    for (const SoldLine &line : lines) {
        // A line without a category has no row to count in; the order's other lines still count.
        if (line.categoryId.isEmpty())
            continue;
        // Units are rounded up per line, while the amount uses the exact quantity: 0.25 at a price
        // of 8 adds 1 unit and 2 of revenue, and two lines of 0.5 add 2 units.
        const auto units = CheckedNumber::clamped<qint64>(std::ceil(line.quantity));
        const double amount = line.unitPrice * line.quantity;
        ShopCategoryStats row = newRow(shopId, line.categoryId, units, amount, now);
        // Two lines of one category add up, since the second finds the row the first has put. The
        // old rank is carried over because putRow replaces the whole row.
        if (const ShopCategoryStats *existing = rowOf(shopId, row.categoryId)) {
            row.salesVolume = CheckedNumber::sum(row.salesVolume, existing->salesVolume);
            row.revenue += existing->revenue;
            row.rank = existing->rank;
        }
        putRow(std::move(row));
        counted = true;
    }
    // With no line counted the table is unchanged, so neither ranking nor writing is needed.
    if (!counted)
        co_return;
    recalculateRanks(shopId);
    co_await saveToStorage();
}

QCoro::Task<void> ShopCategoryStatsLocalDataSource::seedStatsFromProducts(QList<Product> products,
                                                                          QString shopId)
{
    if (products.isEmpty())
        co_return;
    QStringList order;
    QHash<QString, QPair<qint64, double>> sums;
    for (const Product &product : products) {
        if (product.categoryId.isEmpty())
            continue;
        // The hash has no fixed order. This list adds new rows in the order their categories first
        // appear, which decides the ranks of rows equal in volume and revenue.
        if (!sums.contains(product.categoryId))
            order.append(product.categoryId);
        auto &sum = sums[product.categoryId];
        sum.first = CheckedNumber::sum(sum.first, product.totalSold);
        sum.second += product.revenueGenerated;
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    bool changed = false;
    for (const QString &categoryId : std::as_const(order)) {
        const auto [units, revenue] = sums.value(categoryId);
        // Looked up anew for each category, because the putRow below may move the rows.
        ShopCategoryStats *existing = rowOf(shopId, categoryId);
        if (!existing) {
            putRow(newRow(shopId, categoryId, units, revenue, now));
            changed = true;
        } else if (existing->salesVolume < units) {
            // The sum replaces the figures and is not added: 10 stored and 12 seeded give 12, so
            // seeding the same products again changes nothing. Revenue is taken from the same sum
            // as the units, and lastSaleAt stays.
            existing->salesVolume = units;
            existing->revenue = revenue;
            existing->updatedAt = now;
            changed = true;
        }
    }
    if (!changed)
        co_return;
    recalculateRanks(shopId);
    co_await saveToStorage();
}

QCoro::Task<void>
ShopCategoryStatsLocalDataSource::seedStatsFromCategoryStatsApi(QList<ProductCategory> categories,
                                                                QString shopId)
{
    if (categories.isEmpty())
        co_return;
    std::optional<QJsonObject> body;
    // A thrown error is logged and a failed answer passes quietly; both leave body empty and the
    // table as it was.
    try {
        const ApiResponse<QJsonObject> response = co_await m_fetchStats(shopId);
        if (response.success())
            body = response.body();
    } catch (const std::exception &error) {
        qCWarning(lcCategoryStats)
            << "Error seeding stats from category-stats API:" << error.what();
    }
    if (!body)
        co_return;
    // A list missing from the answer reads as an empty array. Without salesByCategory no row
    // changes and nothing is written.
    if (applyCategoryPerformance(categories, body->value(u"salesByCategory").toArray(),
                                 body->value(u"topSelling").toArray(),
                                 body->value(u"leastSelling").toArray(), shopId))
        co_await saveToStorage();
}

QCoro::Task<void>
ShopCategoryStatsLocalDataSource::seedStatsFromDashboardStats(QList<ProductCategory> categories,
                                                              QString shopId, DashboardStats stats)
{
    if (categories.isEmpty())
        co_return;
    // Puts the typed figures into the row form of the service's answer, so both seed paths share
    // applyCategoryPerformance and its rules.
    QJsonArray sales;
    for (const CategorySale &sale : stats.salesByCategory)
        sales.append(QJsonObject{{u"name"_s, sale.name}, {u"revenue"_s, sale.revenue}});
    const auto statRows = [](const QList<ProductStat> &products) {
        QJsonArray rows;
        for (const ProductStat &product : products)
            rows.append(QJsonObject{{u"name"_s, product.name},
                                    {u"category"_s, product.category},
                                    {u"unitsSold"_s, product.unitsSold}});
        return rows;
    };
    if (applyCategoryPerformance(categories, sales, statRows(stats.summaryCards.topSelling),
                                 statRows(stats.summaryCards.leastSelling), shopId))
        co_await saveToStorage();
}

// Works on the table in memory and ranks the shop again, but leaves saving to the caller, who
// learns from the result whether there is anything to write.
bool ShopCategoryStatsLocalDataSource::applyCategoryPerformance(
    const QList<ProductCategory> &categories, const QJsonArray &salesByCategory,
    const QJsonArray &topSelling, const QJsonArray &leastSelling, const QString &shopId)
{
    // A product can stand in both lists, and these names keep it from counting twice. With Tea 5
    // in the top list, and Tea 5 and Cake 1 in the least list, one shared category gets 6 units.
    QSet<QString> topNames;
    for (const QJsonValue &row : topSelling)
        topNames.insert(Json::text(row.toObject().value(u"name")));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    bool changed = false;
    for (const QJsonValue &value : salesByCategory) {
        const QJsonObject sale = value.toObject();
        const QString name = Json::text(sale.value(u"name"));
        if (name.isEmpty())
            continue;
        const double revenue = Json::parseReal(Json::text(sale.value(u"revenue"))).value_or(0);
        // Sales come by name and rows are kept by id, so the name is looked up here. If two
        // categories share a folded name, the first takes the sales.
        const auto category =
            std::find_if(categories.cbegin(), categories.cend(),
                         [&](const ProductCategory &c) { return folded(c.name) == folded(name); });
        if (category == categories.cend())
            continue;
        // Covers just the products in the two lists, so the sum may be smaller than the volume
        // already stored.
        qint64 units = 0;
        for (const QJsonValue &row : topSelling) {
            if (folded(Json::text(row.toObject().value(u"category"))) == folded(name))
                units = CheckedNumber::sum(units, unitsOf(row.toObject()));
        }
        for (const QJsonValue &row : leastSelling) {
            const QJsonObject product = row.toObject();
            if (folded(Json::text(product.value(u"category"))) == folded(name) &&
                !topNames.contains(Json::text(product.value(u"name"))))
                units = CheckedNumber::sum(units, unitsOf(product));
        }
        ShopCategoryStats *existing = rowOf(shopId, category->id);
        if (!existing) {
            putRow(newRow(shopId, category->id, units, revenue, now));
            changed = true;
        } else if (revenue > existing->revenue || units > existing->salesVolume) {
            // Each figure is raised on its own: 40 units and revenue 100 stored, with 6 units and
            // 250 coming in, give 40 and 250.
            existing->salesVolume = std::max(existing->salesVolume, units);
            existing->revenue = std::max(existing->revenue, revenue);
            existing->updatedAt = now;
            changed = true;
        }
    }
    if (changed)
        recalculateRanks(shopId);
    return changed;
}
