#pragma once

#include "features/pos/presentation/cubits/pos_catalog_products.h"
#include "features/products/domain/entities/product.h"
#include "platform/state/cubit.h"
#include "platform/state/request_generation.h"
#include "platform/state/search_text_cubit.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class PosFilterCubit;
class ProductsRepository;
class ShopCategoryStatsLocalDataSource;
struct DashboardStats;
struct PosFilterState;

// The sale catalogue: every product of the shop, the ones shown (in stock and matching the
// search) grouped by the shop's categories, and the categories in the shop's selling order.
// The shown lists pick products out of allProducts; none holds copies of its own.
struct PosCatalogState
{
    PosCatalogProducts allProducts;                           // as the service sent them
    PosProductSelection filteredProducts;                     // shown
    QHash<QString, PosProductSelection> productsByCategoryId; // shown, per known category
    PosProductSelection uncategorizedProducts;                // shown, without a known category
    QList<ProductCategory> categories;                        // in display order
    bool isLoading = false;
    // Of the last failed product load: the products loaded before it stay, and may be only a
    // part of the shop's.
    std::optional<QString> errorMessage;
    // Failed loads while products were on show: each is told, the products stay.
    int failuresOverRows = 0;

    bool operator==(const PosCatalogState &) const = default;
};

// The catalogue's search for one product: the name, SKU or category name holds the query
// (trimmed, lower case). A pass over the catalogue makes one PosCatalogSearch instead.
bool posCatalogMatches(const PosCatalogProduct &product, const QString &query);

// Loads the catalogue page by page (50 at first, the rest in the background, published every
// two pages), filters it 250 ms after the search text settles, and keeps the category order in
// step with the shop's sales. A newer load drops what an older one brings. A page that fails
// ends the load with its error kept beside the products loaded so far.
class PosCatalogCubit : public StateHolderBase(Cubit<PosCatalogState>)
{
    Q_OBJECT

public:
    struct Sources
    {
        std::shared_ptr<ProductsRepository> products;
        std::shared_ptr<ShopCategoryStatsLocalDataSource> ranking;
        // The dashboard's last statistics, for whichever shop it loaded; none before a load.
        std::function<std::optional<DashboardStats>()> dashboardStats;
        // The active shop id as the session holds it.
        std::function<QString()> activeShopId;
    };

    // Starts loadCatalog().
    PosCatalogCubit(PosFilterCubit *filter, Sources sources, QObject *parent = nullptr);
    ~PosCatalogCubit() override;

    QCoro::Task<void> loadCatalog();

    static constexpr int pageSize = 50;
    static constexpr std::chrono::milliseconds searchDelay{250};
    static constexpr std::chrono::milliseconds backgroundDelay{120};

private:
    void onFilterChanged();
    void applyFilters(const PosFilterState &filter);
    // The first page's products are loaded's; the rest follow from nextCursor.
    QCoro::Task<void> afterLoad(QList<ProductCategory> categories, QList<Product> firstPage,
                                PosCatalogProducts loaded, std::optional<QString> nextCursor,
                                quint64 generation);
    QCoro::Task<void> loadRemainingPages(PosCatalogProducts loaded, QString cursor,
                                         quint64 generation);
    QCoro::Task<void> refreshRanking(QList<ProductCategory> categories, QList<Product> products);
    void publishProducts(PosCatalogProducts products);
    // A load failed: the products already loaded stay, the error is kept and, beside products
    // on screen, counted in failuresOverRows for the view to tell.
    void keepFailure(PosCatalogState next, const QString &message);
    // The shop's id as decimal text; none without a whole-number active shop.
    std::optional<QString> shopKey() const;

    QPointer<PosFilterCubit> m_filter;
    Sources m_sources;
    // The filter's search text, applied after its pause.
    SearchTextCubit m_search;
    QString m_lastSearch;
    QString m_appliedSearch;
    RequestGeneration m_generation;
};
