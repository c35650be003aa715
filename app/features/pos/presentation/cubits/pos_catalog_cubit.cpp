/*
 * Loads the shop's products page by page and turns them, together with the filter's search text,
 * into the shown lists. A load emits the first page at once, then after a short pause ranks the
 * categories and fetches the other pages as two separate tasks. Each publication of products is
 * followed by a filter pass. The page loads carry a generation number and check it, with the
 * object's guard, after each wait, so an outdated load stops without touching the state.
 */
#include "features/pos/presentation/cubits/pos_catalog_cubit.h"

#include "core/shop_figures/dashboard_stats.h"
#include "core/utils/json_reader.h"
#include "features/pos/presentation/cubits/pos_catalog_search.h"
#include "features/pos/presentation/cubits/pos_filter_cubit.h"
#include "features/products/data/local/shop_category_stats_local_data_source.h"
#include "features/products/domain/repositories/products_repository.h"
#include "platform/async/detach.h"

#include <QCoro/QCoroTimer>
#include <QSet>

namespace {

constexpr int pagesPerPublish = 2;

// Compares ids place by place: the same categories in another order count as different, while a
// changed name alone does not.
bool sameIds(const QList<ProductCategory> &left, const QList<ProductCategory> &right)
{
    if (left.size() != right.size())
        return false;
    for (qsizetype i = 0; i < left.size(); ++i) {
        if (left[i].id != right[i].id)
            return false;
    }
    return true;
}

} // namespace

bool posCatalogMatches(const PosCatalogProduct &product, const QString &query)
{
    return PosCatalogSearch(query).matches(product);
}

PosCatalogCubit::PosCatalogCubit(PosFilterCubit *filter, Sources sources, QObject *parent)
    : Cubit(PosCatalogState{}, parent)
    , m_filter(filter)
    , m_sources(std::move(sources))
    , m_search(searchDelay)
{
    // Filters only when the query differs from the one last applied, whatever else changed in the
    // search state.
    connect(&m_search, &CubitBase::stateChanged, this, [this] {
        if (isClosed() || !m_filter || m_search.query() == m_appliedSearch)
            return;
        m_appliedSearch = m_search.query();
        applyFilters(m_filter->state());
    });
    if (m_filter) {
        m_lastSearch = m_filter->state().searchQuery;
        // Set before the submit below, so a state change that merely carries this starting query
        // is ignored by the handler above.
        m_appliedSearch = m_lastSearch;
        m_search.submit(m_lastSearch);
        connect(m_filter, &CubitBase::stateChanged, this, &PosCatalogCubit::onFilterChanged);
    }
    connect(this, &CubitBase::closedChanged, &m_search, [this] { m_search.close(); });
    detach(loadCatalog());
}

PosCatalogCubit::~PosCatalogCubit() = default;

void PosCatalogCubit::onFilterChanged()
{
    // Other changes of the filter's state end here; only a new text starts the search pause again.
    if (isClosed() || !m_filter || m_filter->state().searchQuery == m_lastSearch)
        return;
    m_lastSearch = m_filter->state().searchQuery;
    m_search.updateSearchQuery(m_lastSearch);
}

std::optional<QString> PosCatalogCubit::shopKey() const
{
    const std::optional<qint64> shopId = Json::parseInteger(m_sources.activeShopId());
    return shopId ? std::optional(QString::number(*shopId)) : std::nullopt;
}

QCoro::Task<void> PosCatalogCubit::loadCatalog()
{
    // From here on, every earlier load is outdated and stops at its next check.
    const quint64 generation = m_generation.next();
    const auto guard = this->guard();
    const auto products = m_sources.products;
    PosCatalogState loading = state();
    const QList<ProductCategory> cached = products->getCachedCategories();
    const std::optional<QString> shop = shopKey();
    // Known categories show while the requests run. With an empty cache, the categories already in
    // the state stay.
    if (!cached.isEmpty())
        loading.categories = shop && m_sources.ranking
                                 ? m_sources.ranking->getSortedCategories(cached, *shop)
                                 : cached;
    loading.isLoading = true;
    loading.errorMessage.reset();
    emitState(std::move(loading));

    // Both requests are started before either is awaited, so they run side by side.
    auto categoriesCall = products->getCategories();
    auto firstPageCall = products->getProducts(ProductFilters{}, pageSize, QString());
    const Either<Failure, QList<ProductCategory>> categories = co_await std::move(categoriesCall);
    const Either<Failure, PaginatedProducts> firstPage = co_await std::move(firstPageCall);
    if (!guard || !m_generation.isCurrent(generation))
        co_return;

    // The state is read again after the waits, so what changed meanwhile is kept. A failed
    // category request leaves the categories as they are; only a failed product page fails the
    // load.
    PosCatalogState next = state();
    if (categories.isRight())
        next.categories = categories.rightValue();
    next.isLoading = false;
    if (firstPage.isLeft()) {
        keepFailure(std::move(next), firstPage.leftValue().message);
        co_return;
    }
    const PaginatedProducts &page = firstPage.rightValue();
    const QList<Product> firstProducts = page.products;
    next.allProducts = PosCatalogProducts(firstProducts);
    next.errorMessage.reset();
    // Copied out before the state is moved away, because the background work below still needs
    // them.
    const QList<ProductCategory> shownCategories = next.categories;
    const PosCatalogProducts loaded = next.allProducts;
    emitState(std::move(next));
    if (m_filter)
        applyFilters(m_filter->state());
    detach(afterLoad(shownCategories, firstProducts, loaded,
                     page.hasMore ? page.nextCursor : std::nullopt, generation));
}

QCoro::Task<void> PosCatalogCubit::afterLoad(QList<ProductCategory> categories,
                                             QList<Product> firstPage, PosCatalogProducts loaded,
                                             std::optional<QString> nextCursor, quint64 generation)
{
    const auto guard = this->guard();
    co_await QCoro::sleepFor(backgroundDelay);
    if (!guard || !m_generation.isCurrent(generation))
        co_return;
    // Detached separately, so a slow ranking does not hold up the remaining pages, nor the pages
    // the ranking.
    detach(refreshRanking(categories, firstPage));
    if (nextCursor)
        detach(loadRemainingPages(loaded, *nextCursor, generation));
}

QCoro::Task<void> PosCatalogCubit::loadRemainingPages(PosCatalogProducts loaded, QString cursor,
                                                      quint64 generation)
{
    const auto guard = this->guard();
    const auto products = m_sources.products;
    // Ids loaded so far. A product that comes again on a later page, for example because the list
    // shifted between two requests, is not added twice.
    QSet<QString> seen;
    for (const PosCatalogProduct &product : std::as_const(loaded))
        seen.insert(product.id);
    int unpublished = 0;
    std::optional<QString> failure;
    std::optional<QString> next = cursor;
    while (next && guard && m_generation.isCurrent(generation)) {
        auto call = products->getProducts(ProductFilters{}, pageSize, QString(), next);
        const Either<Failure, PaginatedProducts> page = co_await std::move(call);
        if (!guard || !m_generation.isCurrent(generation))
            co_return;
        if (page.isLeft()) {
            failure = page.leftValue().message;
            break;
        }
        QList<Product> added;
        added.reserve(page.rightValue().products.size());
        for (const Product &product : page.rightValue().products) {
            if (!seen.contains(product.id)) {
                seen.insert(product.id);
                added.append(product);
            }
        }
        // A page without any new product ends the load even if it names another cursor; a cursor
        // that kept leading to the same products would otherwise loop without end.
        if (added.isEmpty())
            break;
        loaded.append(std::move(added));
        ++unpublished;
        next = page.rightValue().hasMore ? page.rightValue().nextCursor : std::nullopt;
        // With full pages of 50, pages two and three appear together as products 51 to 150. The
        // last page is published even when it stands alone.
        if (unpublished >= pagesPerPublish || !next) {
            publishProducts(loaded);
            unpublished = 0;
        }
    }
    if (!guard || !m_generation.isCurrent(generation))
        co_return;
    // Reached when the loop broke off with a page still waiting: page two arrived, say, and page
    // three failed.
    if (unpublished > 0)
        publishProducts(loaded);
    // Comes after the publication, so the error is added to a state that already holds those
    // products.
    if (failure)
        keepFailure(state(), *failure);
}

void PosCatalogCubit::keepFailure(PosCatalogState next, const QString &message)
{
    // The caller's own changes travel in next: loadCatalog's fresh categories go out in the same
    // step as the error.
    next.isLoading = false;
    next.errorMessage = message;
    // Without products the screen shows the error in their place.
    if (!next.allProducts.isEmpty())
        ++next.failuresOverRows;
    emitState(std::move(next));
}

void PosCatalogCubit::publishProducts(PosCatalogProducts products)
{
    PosCatalogState next = state();
    next.allProducts = std::move(products);
    // For a moment the new products stand beside the old selections. That holds together because
    // each selection keeps the product list its positions refer to; the filter pass below replaces
    // them.
    emitState(std::move(next));
    if (m_filter)
        applyFilters(m_filter->state());
}

QCoro::Task<void> PosCatalogCubit::refreshRanking(QList<ProductCategory> categories,
                                                  QList<Product> products)
{
    const std::optional<QString> shop = shopKey();
    const auto ranking = m_sources.ranking;
    if (categories.isEmpty() || isClosed() || !shop || !ranking)
        co_return;
    const auto guard = this->guard();
    const std::optional<DashboardStats> stats =
        m_sources.dashboardStats ? m_sources.dashboardStats() : std::nullopt;
    try {
        // Both seedings are started before the first is awaited. The dashboard's figures are used
        // when there are any; otherwise the category statistics are requested.
        auto dashboardSeeding =
            stats ? ranking->seedStatsFromDashboardStats(categories, *shop, *stats)
                  : ranking->seedStatsFromCategoryStatsApi(categories, *shop);
        auto productSeeding = ranking->seedStatsFromProducts(products, *shop);
        co_await std::move(dashboardSeeding);
        co_await std::move(productSeeding);
    } catch (const std::exception &) {
        // Ranking is optional: when seeding fails, the categories keep their present order and no
        // error is shown.
        co_return;
    }
    if (!guard)
        co_return;
    const QList<ProductCategory> ordered = ranking->getSortedCategories(categories, *shop);
    if (sameIds(ordered, categories))
        co_return;
    // No filter pass is needed after this, since applyFilters groups by category id whatever the
    // order.
    PosCatalogState next = state();
    next.categories = ordered;
    emitState(std::move(next));
}

void PosCatalogCubit::applyFilters(const PosFilterState &filter)
{
    const PosCatalogState &current = state();
    // Takes the filter's text as it stands now, so products published during the search pause are
    // already matched against the newest text.
    PosCatalogSearch search(filter.searchQuery.trimmed().toLower());
    QSet<QString> known;
    for (const ProductCategory &category : current.categories)
        known.insert(category.id);
    QList<qsizetype> shown;
    QHash<QString, QList<qsizetype>> byCategory;
    QList<qsizetype> uncategorized;
    qsizetype position = 0;
    for (const PosCatalogProduct &product : current.allProducts) {
        // Counts hidden products too, because a selection holds positions in allProducts. If the
        // second of three products is out of stock, the shown positions are 0 and 2.
        const qsizetype at = position++;
        // A stock of 0 hides only products whose inventory is managed; the others stay on sale
        // whatever their number says.
        if (product.manageInventory && product.currentStock <= 0)
            continue;
        if (!search.matches(product))
            continue;
        shown.append(at);
        // Each shown product lands in exactly one group. One whose category is missing from the
        // list goes to the uncategorized ones instead of vanishing from the grouped view.
        if (!product.categoryId().isEmpty() && known.contains(product.categoryId()))
            byCategory[product.categoryId()].append(at);
        else
            uncategorized.append(at);
    }
    PosProductSelection shownProducts(current.allProducts, std::move(shown));
    QHash<QString, PosProductSelection> shownByCategory;
    shownByCategory.reserve(byCategory.size());
    for (auto group = byCategory.begin(); group != byCategory.end(); ++group)
        shownByCategory.insert(group.key(),
                               PosProductSelection(current.allProducts, std::move(group.value())));
    PosProductSelection shownUncategorized(current.allProducts, std::move(uncategorized));
    // A pass that changes nothing shown emits nothing, for instance after a new page whose
    // products all fail the search.
    if (shownProducts == current.filteredProducts &&
        shownByCategory == current.productsByCategoryId &&
        shownUncategorized == current.uncategorizedProducts)
        return;
    PosCatalogState next = current;
    next.filteredProducts = std::move(shownProducts);
    next.productsByCategoryId = std::move(shownByCategory);
    next.uncategorizedProducts = std::move(shownUncategorized);
    emitState(std::move(next));
}
