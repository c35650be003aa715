#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

class DemoStore;

// An index over the store's products for the list endpoint: per shop, the products in name,
// price and stock order and by stock state, per category, and a sorted table of the words of
// names, SKUs and barcodes for search. It is rebuilt when the products or categories change,
// never scanned per request.
class CatalogueIndex
{
public:
    enum class StockState { all, inStock, outOfStock, lowStock };
    enum class Order { name, priceAsc, priceDesc, stockAsc, stockDesc };

    struct Query
    {
        QString shopId;
        std::optional<QString> categoryId;
        StockState stock = StockState::all;
        Order order = Order::name;
        // Words that must each begin a word of the name, or the SKU or barcode; case ignored.
        QString search;
    };

    explicit CatalogueIndex(const DemoStore &store);

    // The matching products' rows in order, each with "categoryName" (and "category").
    // Only rows [offset, offset + limit) are copied out; total is the number that matched.
    QList<QJsonObject> find(const Query &query, qsizetype offset, qsizetype limit,
                            qsizetype *total) const;

    // "filter" of the list query: a stock state or an order ("low_stock", "price_desc").
    static void applyFilter(const QString &filter, Query &query);

private:
    struct Entry
    {
        QJsonObject row;
        QString shopId;
        QString categoryId;
        double price = 0;
        double stock = 0;
        double lowStockThreshold = 0;
    };
    struct ShopIndex
    {
        std::vector<int> byName, byPriceAsc, byStockAsc;
        std::vector<int> inStock, outOfStock, lowStock; // in name order
        QHash<QString, std::vector<int>> byCategory;    // in name order
    };

    void refresh() const;
    std::vector<int> searchMatches(const QString &search) const;
    const std::vector<int> &baseOrder(const ShopIndex &shop, const Query &query) const;
    QJsonObject rowOut(const Entry &entry) const;

    const DemoStore &m_store;
    mutable std::optional<std::pair<quint64, quint64>> m_builtAt; // products, categories
    mutable std::vector<Entry> m_entries;                         // by shop, then name
    mutable QHash<QString, ShopIndex> m_shops;
    mutable std::vector<std::pair<QString, int>> m_words; // sorted (word, entry)
    mutable QHash<QString, QString> m_categoryNames;
};
