/*
 * Feeds the product grid and its category chips. The filters, the search text and the shop form
 * one query; the base class pages through it with fetchPage(), and show() rebuilds both models
 * from each delivered state. Categories and the summary are read beside the pages and merged into
 * the same state. Changes announced by the catalogue either patch the stock of loaded rows or
 * reload, until the cubit closes and stopFollowing() cuts the subscriptions.
 */
#include "features/products/presentation/listing/product_listing_cubit.h"

#include "core/network/failures.h"
#include "core/sync/product_catalogue_changes.h"
#include "features/products/domain/repositories/products_repository.h"
#include "features/products/presentation/listing/product_filters_cubit.h"
#include "platform/async/detach.h"
#include "platform/state/search_text_cubit.h"

#include <vector>

namespace product_listing_detail {
// One page of the catalogue from the repository; a failure is thrown as the service's.
QCoro::Task<ListPage<Product>> fetchPage(std::shared_ptr<ProductsRepository> repository,
                                         ProductListingQuery query, PageRequest request)
{
    auto call = repository->getProducts(query.filters, ProductListingCubit::pageSize, query.search,
                                        request.cursor, query.shopId);
    const auto answer = co_await std::move(call);
    // The paging base learns of a failure by exception, so the Left answer is thrown with its
    // message kept for the error text.
    if (answer.isLeft())
        throw ServerException(answer.leftValue().message);
    const PaginatedProducts &page = answer.rightValue();
    co_return ListPage<Product>{
        .rows = page.products, .hasMore = page.hasMore, .nextCursor = page.nextCursor};
}
} // namespace product_listing_detail

QList<QByteArray> ProductCategoryChipRow::roleNames()
{
    return {"categoryId", "name"};
}

QVariant ProductCategoryChipRow::roleValue(int role) const
{
    // Role 0 is the id, the first entry of roleNames(); any other role gives the name.
    return role == 0 ? category.id : category.name;
}

// The base is initialised before the members, so its fetch function copies the repository pointer
// before m_repository takes it over by move.
ProductListingCubit::ProductListingCubit(ProductFiltersCubit *filters, SearchTextCubit *search,
                                         std::shared_ptr<ProductsRepository> repository,
                                         QObject *parent)
    : PagedListing(
          ProductListingState(),
          [repository](ProductListingQuery query, PageRequest request) {
              return product_listing_detail::fetchPage(repository, std::move(query),
                                                       std::move(request));
          },
          [](const Product &product) { return product.id; }, parent)
    , m_filters(filters)
    , m_search(search)
    , m_repository(std::move(repository))
    , m_cards(new ListModel<ProductCardRow>(this))
    , m_chips(new ListModel<ProductCategoryChipRow>(this))
{
    m_cards->setPager(this);
    m_filterDebounce.setSingleShot(true);
    m_filterDebounce.setInterval(filterDebounceMs);
    // Each filter change restarts the single-shot timer, so several quick changes lead to one
    // query, filterDebounceMs after the last of them. The query is put together when the timer
    // fires, not when a filter changed.
    connect(&m_filterDebounce, &QTimer::timeout, this,
            [this] { detach(setQuery(currentQuery())); });
    m_subscriptions.append(
        filters->listen(this, [this](const ProductFilters &) { m_filterDebounce.start(); }));
    // A new search text is asked at once; the search holder's other changes ask nothing.
    m_subscriptions.append(search->listen(this, [this](const SearchTextState &searched) {
        if (searched.query != state().query.search)
            detach(setQuery(currentQuery()));
    }));
    followCatalogueChanges();
    listen(this, [this](const ProductListingState &delivered) { show(delivered); });
    connect(this, &CubitBase::closedChanged, this, &ProductListingCubit::stopFollowing);
}

ProductListingCubit::~ProductListingCubit() = default;

void ProductListingCubit::followCatalogueChanges()
{
    const ProductCatalogueChanges *changes = &ProductCatalogueChanges::instance();
    m_subscriptions.append(
        connect(changes, &ProductCatalogueChanges::changed, this, [this] { detach(refresh()); }));
    // The new stock comes with this signal, so the row is patched without a read. The summary
    // still has to be asked for again.
    m_subscriptions.append(connect(changes, &ProductCatalogueChanges::stockChanged, this,
                                   [this](const QString &productId, double stock) {
                                       updateLocalStock(productId, stock);
                                       detach(reloadSummary());
                                   }));
    // A sale names only the products, so their stock is read again.
    m_subscriptions.append(connect(changes, &ProductCatalogueChanges::sold, this,
                                   [this](const QStringList &productIds) {
                                       detach(rereadStock(productIds));
                                       detach(reloadSummary());
                                   }));
}

QCoro::Task<void> ProductListingCubit::rereadStock(QStringList productIds)
{
    const Guard alive = guard();
    const auto repository = m_repository;
    // QCoro tasks start when they are made, so the reads run side by side and are only collected
    // in order below. Products not loaded are skipped: with a, b and c sold and only a and c in
    // the list, two reads are made.
    std::vector<QCoro::Task<Either<Failure, Product>>> reads;
    for (const Product &row : state().rows) {
        if (productIds.contains(row.id))
            reads.push_back(repository->getProductDetails(row.id));
    }
    for (QCoro::Task<Either<Failure, Product>> &read : reads) {
        const Either<Failure, Product> product = co_await std::move(read);
        // A product that cannot be read keeps the stock shown until the next load.
        if (alive && product.isRight())
            updateLocalStock(product.rightValue().id, product.rightValue().currentStock);
    }
}

void ProductListingCubit::stopFollowing()
{
    // The timer's own connection is not among the subscriptions, so it is stopped by itself;
    // otherwise a pending filter change would still start a load.
    m_filterDebounce.stop();
    for (const QMetaObject::Connection &subscription : std::as_const(m_subscriptions))
        disconnect(subscription);
    m_subscriptions.clear();
}

QCoro::Task<void> ProductListingCubit::loadInitialData(std::optional<qint64> shopId)
{
    // This load reads the filters as they are now: a pending filter reload adds nothing.
    m_filterDebounce.stop();
    // None is stored too and drops an earlier shop, unlike refresh(), which keeps it: after
    // loadInitialData(7), refresh() still asks for shop 7, while loadInitialData(std::nullopt)
    // asks without one.
    m_shopId = shopId;
    auto load = loadOverviewAndFirstPage(false);
    co_await std::move(load);
}

QCoro::Task<void> ProductListingCubit::refresh(std::optional<qint64> shopId)
{
    if (shopId)
        m_shopId = shopId;
    auto load = loadOverviewAndFirstPage(true);
    co_await std::move(load);
}

QCoro::Task<void> ProductListingCubit::loadOverviewAndFirstPage(bool refresh)
{
    const Guard alive = guard();
    const auto repository = m_repository;
    // Loads can overlap, for instance when the catalogue changes during a refresh. Each takes a
    // new ticket, and an answer whose ticket is no longer the current one is dropped, so a slow
    // old answer cannot overwrite a newer one.
    const quint64 categoriesTicket = m_categoriesRead.next();
    // All three reads are started before the first await, so they run at the same time; awaiting
    // each where it is made would add up their waiting times.
    auto categoriesCall = repository->getCategories();
    auto summary = reloadSummary();
    auto firstPage = loadFirstPage(currentQuery(), refresh);
    const Either<Failure, QList<ProductCategory>> categories = co_await std::move(categoriesCall);
    // A failure keeps the categories shown.
    if (alive && m_categoriesRead.isCurrent(categoriesTicket) && !categories.isLeft()) {
        // The state is copied after the await, not before it: the summary or the page may have
        // arrived meanwhile and would be undone by an older copy.
        ProductListingState next = state();
        next.categories = categories.rightValue();
        emitState(std::move(next));
    }
    co_await std::move(summary);
    co_await std::move(firstPage);
}

QCoro::Task<void> ProductListingCubit::reloadSummary()
{
    const Guard alive = guard();
    const auto repository = m_repository;
    // The summary has its own ticket because stock changes and sales reload it without the
    // categories.
    const quint64 ticket = m_summaryRead.next();
    auto summaryCall = repository->getProductSummary(m_shopId);
    const Either<Failure, std::optional<ProductSummary>> summary = co_await std::move(summaryCall);
    // A failure or an absent summary keeps the summary shown.
    if (!alive || !m_summaryRead.isCurrent(ticket) || summary.isLeft() || !summary.rightValue())
        co_return;
    ProductListingState next = state();
    next.summary = summary.rightValue();
    emitState(std::move(next));
}

QCoro::Task<void> ProductListingCubit::loadProducts(bool refresh)
{
    // Unlike refresh(), this reads product pages only and leaves the categories and the summary
    // alone.
    auto load = refresh ? loadFirstPage(currentQuery()) : loadNextPage();
    co_await std::move(load);
}

ProductListingQuery ProductListingCubit::currentQuery() const
{
    // A holder that is not there counts as default filters or an empty search, so a query can
    // still be formed.
    return {.filters = m_filters ? m_filters->state() : ProductFilters(),
            .search = m_search ? m_search->state().query : QString(),
            .shopId = m_shopId};
}

QString ProductListingCubit::loadErrorText(const std::exception_ptr &error) const
{
    return actionErrorText(error, QStringLiteral("Failed to load products"));
}

void ProductListingCubit::updateLocalStock(const QString &productId, double newStock)
{
    // Works on a copy of the rows as they are now. An id that is not loaded changes no row, and a
    // changed one keeps its place in the list.
    QList<Product> rows = state().rows;
    for (Product &product : rows) {
        if (product.id == productId)
            product = product.withStock(newStock);
    }
    replaceRows(std::move(rows));
}

void ProductListingCubit::reload()
{
    detach(refresh());
}

void ProductListingCubit::show(const ProductListingState &delivered)
{
    // Both models are built from the whole state, so they cannot drift from it. Three categories
    // give four chips.
    QList<ProductCardRow> cards;
    cards.reserve(delivered.rows.size());
    for (const Product &product : delivered.rows)
        cards.append(ProductCardRow::of(product));
    m_cards->setRows(std::move(cards));
    // The all-categories chip comes first, under the empty id.
    QList<ProductCategoryChipRow> chips{ProductCategoryChipRow{}};
    for (const ProductCategory &category : delivered.categories)
        chips.append(ProductCategoryChipRow{category});
    m_chips->setRows(std::move(chips));
}
