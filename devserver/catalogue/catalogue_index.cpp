/*
 * Answers product list queries from prepared orderings instead of scanning the store. A find call
 * first goes through refresh, which compares the store's revisions with those of the last build
 * and, when they differ, rebuilds entries, per-shop lists and word table together. The query then
 * takes one ready list from baseOrder, narrows it by category and search, and copies out a page
 * through rowOut. The lists hold positions in m_entries, so they mean something only within the
 * build that made them. Since find is const yet may rewrite these mutable members, calls must not
 * run at the same time.
 */
#include "catalogue/catalogue_index.h"

#include "catalogue/catalogue_stock.h"
#include "demo_store.h"
#include "features/products/domain/entities/stock_level.h"

#include <QCollator>
#include <QJsonArray>
#include <algorithm>

namespace {

const QString productsCollection = QStringLiteral("products");
const QString categoriesCollection = QStringLiteral("categories");

// Words split at white space and punctuation (Devanagari vowel signs stay in their word).
QStringList wordsOf(const QString &text)
{
    QStringList words;
    QString current;
    for (const QChar c : text.toLower()) {
        if (c.isSpace() || c.isPunct() || c.isSymbol()) {
            // The exchange empties current for the next word, and the check keeps runs of
            // separators from adding empty words: "Rice (loose) #2" gives "rice", "loose", "2".
            if (!current.isEmpty())
                words.append(std::exchange(current, QString()));
        } else {
            current.append(c);
        }
    }
    if (!current.isEmpty())
        words.append(current);
    return words;
}

// Reads figures stored as numbers or as text; text that is no number counts as 0.
double numberOf(const QJsonValue &value)
{
    return value.isString() ? value.toString().toDouble() : value.toDouble();
}

} // namespace

CatalogueIndex::CatalogueIndex(const DemoStore &store)
    : m_store(store)
{
}

void CatalogueIndex::applyFilter(const QString &filter, Query &query)
{
    static const QHash<QString, StockState> states{
        {QStringLiteral("in_stock"), StockState::inStock},
        {QStringLiteral("out_of_stock"), StockState::outOfStock},
        {QStringLiteral("low_stock"), StockState::lowStock}};
    static const QHash<QString, Order> orders{{QStringLiteral("price_asc"), Order::priceAsc},
                                              {QStringLiteral("price_desc"), Order::priceDesc},
                                              {QStringLiteral("stock_asc"), Order::stockAsc},
                                              {QStringLiteral("stock_desc"), Order::stockDesc}};
    // One filter value sets either the stock state or the order, and an unknown one leaves the
    // query as it was.
    if (states.contains(filter))
        query.stock = states.value(filter);
    else if (orders.contains(filter))
        query.order = orders.value(filter);
}

void CatalogueIndex::refresh() const
{
    // Categories count too, because their names are held here and joined into the rows.
    const std::pair<quint64, quint64> revision{m_store.revision(productsCollection),
                                               m_store.revision(categoriesCollection)};
    if (m_builtAt == revision)
        return;
    m_entries.clear();
    m_shops.clear();
    m_words.clear();
    m_categoryNames.clear();
    for (const QJsonValue &category : m_store.list(categoriesCollection)) {
        const QJsonObject row = category.toObject();
        m_categoryNames.insert(DemoStore::idText(row.value(u"id")), row.value(u"name").toString());
    }

    const QJsonArray products = m_store.list(productsCollection);
    m_entries.reserve(products.size());
    for (const QJsonValue &value : products) {
        const QJsonObject row = value.toObject();
        m_entries.push_back({.row = row,
                             .shopId = DemoStore::idText(row.value(u"shopId")),
                             .categoryId = DemoStore::idText(row.value(u"categoryId")),
                             .price = numberOf(row.value(u"basePrice")),
                             .stock = numberOf(row.value(u"currentStock")),
                             .lowStockThreshold = numberOf(row.value(u"lowStockThreshold"))});
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Sort keys are made once per entry, so the many comparisons of the sort need not collate the
    // names anew.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        keys.push_back(collator.sortKey(entry.row.value(u"name").toString()));
    std::vector<int> order(m_entries.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // Positions are sorted rather than entries, because keys[i] must keep belonging to
    // m_entries[i] while the comparison reads both. Shop ids compare as plain text, which is
    // enough to group them.
    std::stable_sort(order.begin(), order.end(), [&](int left, int right) {
        if (m_entries[left].shopId != m_entries[right].shopId)
            return m_entries[left].shopId < m_entries[right].shopId;
        return keys[left].compare(keys[right]) < 0;
    });
    std::vector<Entry> sorted;
    sorted.reserve(m_entries.size());
    for (int index : order)
        sorted.push_back(std::move(m_entries[index]));
    m_entries = std::move(sorted);

    // Entries now stand by shop and name, so lists filled in this loop come out in name order,
    // with rising positions, without a sort of their own.
    for (int index = 0; index < int(m_entries.size()); ++index) {
        const Entry &entry = m_entries[index];
        ShopIndex &shop = m_shops[entry.shopId];
        shop.byName.push_back(index);
        shop.byCategory[entry.categoryId].push_back(index);
        const StockLevel level = stockLevelOf(entry.stock, entry.lowStockThreshold);
        if (level == StockLevel::outOfStock)
            shop.outOfStock.push_back(index);
        else
            shop.inStock.push_back(index);
        // Low stock is a further mark, not a third group: such a product can stand in inStock as
        // well.
        if (CatalogueStock::isLowStock(entry.row))
            shop.lowStock.push_back(index);
        QStringList words = wordsOf(entry.row.value(u"name").toString());
        words.append(DemoStore::idText(entry.row.value(u"sku")).toLower());
        words.append(DemoStore::idText(entry.row.value(u"barcode")).toLower());
        for (const QString &word : words) {
            if (!word.isEmpty())
                m_words.emplace_back(word, index);
        }
    }
    for (ShopIndex &shop : m_shops) {
        // Starting from name order, the stable sort leaves products of equal price in name order;
        // the stock list below works alike.
        shop.byPriceAsc = shop.byName;
        std::stable_sort(shop.byPriceAsc.begin(), shop.byPriceAsc.end(),
                         [this](int l, int r) { return m_entries[l].price < m_entries[r].price; });
        shop.byStockAsc = shop.byName;
        std::stable_sort(shop.byStockAsc.begin(), shop.byStockAsc.end(),
                         [this](int l, int r) { return m_entries[l].stock < m_entries[r].stock; });
    }
    std::sort(m_words.begin(), m_words.end());
    m_builtAt = revision;
}

// Each term finds its entries by binary search in the word table, and the sets are intersected, so
// an entry must match every term. A text without a single word gives an empty result.
std::vector<int> CatalogueIndex::searchMatches(const QString &search) const
{
    std::vector<int> result;
    bool first = true;
    for (const QString &term : wordsOf(search)) {
        // Positions start at 0, so -1 puts the search before the first entry of an equal word.
        // Words that begin with the term follow it without a gap, which lets the loop stop at the
        // first that does not.
        auto it = std::lower_bound(m_words.begin(), m_words.end(), std::make_pair(term, -1));
        std::vector<int> matches;
        for (; it != m_words.end() && it->first.startsWith(term); ++it)
            matches.push_back(it->second);
        std::sort(matches.begin(), matches.end());
        // One product can match a term by several words, as "Masala Mast" does for "mas"; it must
        // count once.
        matches.erase(std::unique(matches.begin(), matches.end()), matches.end());
        // The first term has to seed the result, since intersecting with the empty start would
        // leave nothing.
        if (first) {
            result = std::move(matches);
            first = false;
        } else {
            std::vector<int> both;
            std::set_intersection(result.begin(), result.end(), matches.begin(), matches.end(),
                                  std::back_inserter(both));
            result = std::move(both);
        }
    }
    return result;
}

// A stock state takes precedence over the order, and its lists are in name order. The reference
// points into m_shops and holds only until the next rebuild.
const std::vector<int> &CatalogueIndex::baseOrder(const ShopIndex &shop, const Query &query) const
{
    switch (query.stock) {
    case StockState::inStock:
        return shop.inStock;
    case StockState::outOfStock:
        return shop.outOfStock;
    case StockState::lowStock:
        return shop.lowStock;
    case StockState::all:
        break;
    }
    switch (query.order) {
    case Order::priceAsc:
    case Order::priceDesc:
        return shop.byPriceAsc;
    case Order::stockAsc:
    case Order::stockDesc:
        return shop.byStockAsc;
    case Order::name:
        break;
    }
    return shop.byName;
}

QJsonObject CatalogueIndex::rowOut(const Entry &entry) const
{
    QJsonObject row = entry.row;
    if (m_categoryNames.contains(entry.categoryId)) {
        const QString name = m_categoryNames.value(entry.categoryId);
        row.insert(QStringLiteral("categoryName"), name);
        // The id is taken from the row, not from the entry, to keep its stored JSON type.
        row.insert(QStringLiteral("category"),
                   QJsonObject{{QStringLiteral("id"), row.value(u"categoryId")},
                               {QStringLiteral("name"), name}});
    }
    return row;
}

QList<QJsonObject> CatalogueIndex::find(const Query &query, qsizetype offset, qsizetype limit,
                                        qsizetype *total) const
{
    refresh();
    *total = 0;
    const auto shop = m_shops.constFind(query.shopId);
    if (shop == m_shops.constEnd())
        return {};
    // Must mirror baseOrder: with a stock state set the order was ignored, and reversing would
    // turn the name order round.
    const bool descending = query.stock == StockState::all &&
                            (query.order == Order::priceDesc || query.order == Order::stockDesc);

    // A copy, because the narrowing below erases from it and the index must stay whole.
    std::vector<int> selected = baseOrder(*shop, query);
    const auto keep = [&](const std::vector<int> &allowed) {
        // Only the allowed set is sorted, for the binary search; selected keeps its price, stock
        // or name order.
        std::vector<int> sortedAllowed = allowed;
        std::sort(sortedAllowed.begin(), sortedAllowed.end());
        std::erase_if(selected, [&](int index) {
            return !std::binary_search(sortedAllowed.begin(), sortedAllowed.end(), index);
        });
    };
    if (query.categoryId)
        keep(shop->byCategory.value(*query.categoryId));
    // Search matches come from all shops; keeping only those already selected confines them to
    // this one.
    if (!query.search.trimmed().isEmpty())
        keep(searchMatches(query.search));
    if (descending)
        std::reverse(selected.begin(), selected.end());

    *total = qsizetype(selected.size());
    QList<QJsonObject> rows;
    // With 45 matches, offset 40 and limit 20 this copies rows 40 to 44; an offset past the end
    // gives no rows, while total still says 45.
    for (qsizetype i = offset; i < qsizetype(selected.size()) && i < offset + limit; ++i)
        rows.append(rowOut(m_entries[selected[std::size_t(i)]]));
    return rows;
}
