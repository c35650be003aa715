#include "features/products/presentation/listing/product_listing_cubit.h"

#include "core/network/failures.h"
#include "core/widgets/app_snackbar.h"
#include "features/products/domain/product_catalogue_changes.h"
#include "features/products/domain/repositories/products_repository.h"
#include "features/products/presentation/listing/product_filters_cubit.h"
#include "features/products/presentation/listing/product_search_cubit.h"
#include "platform/async/detach.h"

#include <QSet>

namespace product_listing_detail {
// The page's rows after the base list, skipping ids the base already shows.
QList<Product> merged(QList<Product> base, const QList<Product> &page)
{
    QSet<QString> shown;
    for (const Product &product : base)
        shown.insert(product.id);
    for (const Product &product : page) {
        if (!shown.contains(product.id))
            base.append(product);
    }
    return base;
}

// The summary and categories of a reload applied: failures and an absent summary keep what is
// shown.
void applyOverview(ProductListingState &state,
                   const Either<Failure, QList<ProductCategory>> &categories,
                   const Either<Failure, std::optional<ProductSummary>> &summary)
{
    if (!categories.isLeft())
        state.categories = categories.rightValue();
    if (!summary.isLeft() && summary.rightValue())
        state.summary = summary.rightValue();
}
} // namespace product_listing_detail

QList<QByteArray> ProductCategoryChipRow::roleNames()
{
    return {"categoryId", "name"};
}

QVariant ProductCategoryChipRow::roleValue(int role) const
{
    return role == 0 ? category.id : category.name;
}

ProductListingCubit::ProductListingCubit(ProductFiltersCubit *filters, ProductSearchCubit *search,
                                         std::shared_ptr<ProductsRepository> repository,
                                         QObject *parent)
    : Cubit(ProductListingState(), parent)
    , m_filters(filters)
    , m_search(search)
    , m_repository(std::move(repository))
    , m_lastQuery(search->state().query)
    , m_cards(new ListModel<ProductCardRow>(this))
    , m_chips(new ListModel<ProductCategoryChipRow>(this))
{
    m_filterDebounce.setSingleShot(true);
    m_filterDebounce.setInterval(filterDebounceMs);
    connect(&m_filterDebounce, &QTimer::timeout, this, [this] { detach(loadProducts(true)); });
    m_subscriptions.append(
        filters->listen(this, [this](const ProductFilters &) { m_filterDebounce.start(); }));
    m_subscriptions.append(search->listen(this, [this](const ProductSearchState &searched) {
        if (searched.query == m_lastQuery)
            return;
        m_lastQuery = searched.query;
        detach(loadProducts(true));
    }));
    m_subscriptions.append(connect(&ProductCatalogueChanges::instance(),
                                   &ProductCatalogueChanges::changed, this,
                                   [this] { detach(refresh()); }));
    listen(this, [this](const ProductListingState &delivered) { show(delivered); });
    connect(this, &CubitBase::closedChanged, this, &ProductListingCubit::stopFollowing);
}

ProductListingCubit::~ProductListingCubit() = default;

void ProductListingCubit::stopFollowing()
{
    m_filterDebounce.stop();
    for (const QMetaObject::Connection &subscription : std::as_const(m_subscriptions))
        disconnect(subscription);
    m_subscriptions.clear();
}

QCoro::Task<void> ProductListingCubit::loadInitialData(std::optional<qint64> shopId)
{
    // This load reads the filters as they are now: a pending filter reload adds nothing.
    m_filterDebounce.stop();
    m_shopId = shopId;
    ProductListingState loading = state();
    loading.isLoading = true;
    loading.errorMessage.reset();
    auto load = loadOverviewAndFirstPage(std::move(loading));
    co_await std::move(load);
}

QCoro::Task<void> ProductListingCubit::refresh(std::optional<qint64> shopId)
{
    if (shopId)
        m_shopId = shopId;
    ProductListingState refreshing = state();
    refreshing.isRefreshing = true;
    auto load = loadOverviewAndFirstPage(std::move(refreshing));
    co_await std::move(load);
}

QCoro::Task<void> ProductListingCubit::loadOverviewAndFirstPage(ProductListingState start)
{
    const Guard alive = guard();
    emitState(std::move(start));
    const auto repository = m_repository;
    auto categoriesCall = repository->getCategories();
    auto summaryCall = repository->getProductSummary(m_shopId);
    const auto categories = co_await std::move(categoriesCall);
    const auto summary = co_await std::move(summaryCall);
    if (!alive)
        co_return;
    ProductListingState next = state();
    product_listing_detail::applyOverview(next, categories, summary);
    emitState(std::move(next));
    auto load = loadProducts(true);
    co_await std::move(load);
}

QCoro::Task<void> ProductListingCubit::loadProducts(bool refresh)
{
    if (isClosed())
        co_return;
    if (state().isLoadingMore) {
        // Run once the next page has arrived, so the new filter or search is not lost.
        m_refreshQueued = m_refreshQueued || refresh;
        co_return;
    }
    if (refresh)
        co_await loadFirstPage();
    else if (state().isLoading)
        co_return;
    else if (!state().products.isEmpty() && state().rowsQuery != currentQuery())
        co_await loadFirstPage();
    else
        co_await loadFollowingPage();
}

ProductListingQuery ProductListingCubit::currentQuery() const
{
    return {.filters = m_filters ? m_filters->state() : ProductFilters(),
            .search = m_search ? m_search->state().query : QString(),
            .shopId = m_shopId};
}

QCoro::Task<void> ProductListingCubit::loadFirstPage()
{
    ProductListingState loading = state();
    loading.isLoading = true;
    loading.errorMessage.reset();
    if (loading.products.isEmpty())
        loading.hasMore = false;
    auto load = loadPage(std::move(loading), std::nullopt);
    co_await std::move(load);
}

QCoro::Task<void> ProductListingCubit::loadFollowingPage()
{
    if (!state().hasMore)
        co_return;
    const Guard alive = guard();
    ProductListingState loading = state();
    loading.isLoadingMore = true;
    loading.errorMessage.reset();
    auto load = loadPage(std::move(loading), state().nextCursor);
    co_await std::move(load);
    if (!alive || !m_refreshQueued)
        co_return;
    m_refreshQueued = false;
    co_await loadFirstPage();
}

QCoro::Task<void> ProductListingCubit::loadPage(ProductListingState loading,
                                                std::optional<QString> cursor)
{
    const ProductListingQuery asked = currentQuery();
    const auto repository = m_repository;
    const bool appends = loading.isLoadingMore;
    auto action = runAction(
        m_generation, std::move(loading),
        [=, this]() -> QCoro::Task<ProductListingState> {
            const Guard alive = guard();
            const auto answer = co_await repository->getProducts(
                asked.filters, pageSize, asked.search, cursor, asked.shopId);
            if (!alive)
                co_return ProductListingState(); // dropped by the action
            if (answer.isLeft())
                throw ServerException(answer.leftValue().message);
            const PaginatedProducts &page = answer.rightValue();
            ProductListingState next = state();
            next.products = product_listing_detail::merged(
                appends ? next.products : QList<Product>(), page.products);
            next.isLoading = next.isLoadingMore = false;
            // A refresh waiting for this page still runs.
            next.isRefreshing = next.isRefreshing && m_refreshQueued;
            next.hasMore = page.hasMore;
            next.nextCursor = page.nextCursor;
            next.rowsQuery = asked;
            next.totalCount = page.totalCount;
            co_return next;
        },
        [this](std::exception_ptr error) { return failedLoad(error); });
    co_await std::move(action);
}

ProductListingState ProductListingCubit::failedLoad(const std::exception_ptr &error)
{
    ProductListingState failed = state();
    failed.isLoading = failed.isLoadingMore = false;
    failed.isRefreshing = failed.isRefreshing && m_refreshQueued;
    failed.errorMessage = actionErrorText(error, QStringLiteral("Failed to load products"));
    // Told once, when it happens: with no rows the screen shows its error view instead.
    if (!failed.products.isEmpty())
        AppSnackbar::error(*failed.errorMessage);
    return failed;
}

void ProductListingCubit::updateLocalStock(const QString &productId, double newStock)
{
    ProductListingState next = state();
    for (Product &product : next.products) {
        if (product.id == productId)
            product = product.withStock(newStock);
    }
    emitState(std::move(next));
}

void ProductListingCubit::loadNextPage()
{
    detach(loadProducts(false));
}

void ProductListingCubit::reload()
{
    detach(refresh());
}

void ProductListingCubit::show(const ProductListingState &delivered)
{
    QList<ProductCardRow> cards;
    cards.reserve(delivered.products.size());
    for (const Product &product : delivered.products)
        cards.append(ProductCardRow::of(product));
    m_cards->setRows(std::move(cards));
    // The all-categories chip comes first, under the empty id.
    QList<ProductCategoryChipRow> chips{ProductCategoryChipRow{}};
    for (const ProductCategory &category : delivered.categories)
        chips.append(ProductCategoryChipRow{category});
    m_chips->setRows(std::move(chips));
}
