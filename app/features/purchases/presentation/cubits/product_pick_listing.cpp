/*
 * Pages through the products repository and mirrors the loaded products into a list model, each
 * marked when the order already holds it. Typed text travels from the search cubit to setQuery(),
 * on to fetchPage(), and back as a listing state that showRows() turns into rows. The set of ids
 * in the order lives outside the paging state, so a change to it rebuilds the rows without
 * fetching again. start() requests the first page.
 */
#include "features/purchases/presentation/cubits/product_pick_listing.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/network/failures.h"
#include "core/utils/pos_format_utils.h"
#include "features/products/domain/repositories/products_repository.h"
#include "features/purchases/domain/entities/purchase_order.h"
#include "features/purchases/presentation/purchase_texts.h"
#include "platform/async/detach.h"
#include "platform/state/search_text_cubit.h"

// Position is the role number used by the switch in roleValue(): skuLine is at index 2 and
// answered by case 2. Reordering one without the other would show values under the wrong names.
QList<QByteArray> ProductPickRow::roleNames()
{
    return {"productId", "name",      "skuLine",  "stockStatus",
            "stockText", "priceText", "imageUrl", "inOrder"};
}

QVariant ProductPickRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return product.id;
    case 1:
        return product.name;
    case 2: {
        QString line = QStringLiteral("SKU ") + product.sku;
        if (!product.categoryName.isEmpty())
            line += QStringLiteral(" · ") + product.categoryName;
        return line;
    }
    case 3:
        // Out is tested first, so a stock of 0 with a threshold of 0 is out, not low. With a
        // threshold of 5, a stock of 5 is low and 6 is in.
        return product.currentStock <= 0                           ? QStringLiteral("out")
               : product.currentStock <= product.lowStockThreshold ? QStringLiteral("low")
                                                                   : QStringLiteral("in");
    case 4:
        return formatPoQuantity(product.currentStock) + u' ' + formatPosUnitLabel(product.unit);
    case 5:
        return PurchaseTexts::money(product.price);
    case 6: {
        const QStringList images = product.displayImages();
        return images.isEmpty() ? QString() : images.first();
    }
    case 7:
        return inOrder;
    default:
        return {};
    }
}

namespace product_pick_detail {
// The arguments are taken by value so that the coroutine owns them while it is suspended.
QCoro::Task<ListPage<Product>> fetchPage(std::shared_ptr<ProductsRepository> repository,
                                         QString search, PageRequest request)
{
    auto call = repository->getProducts(ProductFilters(), ProductPickListing::pageSize,
                                        search.trimmed(), request.cursor);
    const auto answer = co_await std::move(call);
    // The return type can carry only a page, so a failed answer leaves as an exception holding the
    // message to show.
    if (answer.isLeft())
        throw ServerException(PurchaseTexts::shownMessage(answer.leftValue().message));
    const PaginatedProducts &page = answer.rightValue();
    co_return ListPage<Product>{
        .rows = page.products, .hasMore = page.hasMore, .nextCursor = page.nextCursor};
}
} // namespace product_pick_detail

ProductPickListing::ProductPickListing(QObject *parent)
    : ProductPickListing(sl<ProductsRepository>(), parent)
{
}

// The fetcher captures the repository itself, because the base class is built before this class's
// members exist.
ProductPickListing::ProductPickListing(std::shared_ptr<ProductsRepository> repository,
                                       QObject *parent)
    : PagedListing(
          PagedListingState<Product>(),
          [repository](QString search, PageRequest request) {
              return product_pick_detail::fetchPage(repository, std::move(search),
                                                    std::move(request));
          },
          [](const Product &product) { return product.id; }, parent)
    , m_search(new SearchTextCubit(this))
    , m_rows(new ListModel<ProductPickRow>(this))
{
    m_rows->setPager(this);
    listen(this, [this](const PagedListingState<Product> &) { showRows(); });
    m_search->listen(this, [this](const SearchTextState &searched) {
        // A search state whose query matches the listing's causes no new request.
        if (searched.query != state().query)
            detach(setQuery(searched.query));
    });
    connect(this, &CubitBase::closedChanged, m_search, &CubitBase::close);
}

ProductPickListing::~ProductPickListing() = default;

void ProductPickListing::start()
{
    // Starts from the current search text, so anything entered earlier is respected.
    detach(loadFirstPage(m_search->state().query));
}

void ProductPickListing::reload()
{
    detach(reloadFirstPage(true));
}

// Searches only the rows loaded so far. The variant holds a whole Product, the form
// PurchaseLineDraft::choose() accepts.
QVariant ProductPickListing::product(const QString &id) const
{
    for (const Product &row : state().rows) {
        if (row.id == id)
            return QVariant::fromValue(row);
    }
    return {};
}

QString ProductPickListing::foundText() const
{
    // Counts loaded rows, not all matches: after one full page with more to come it says 50.
    return AppLocalizations::countText(state().rows.size(), QStringLiteral("po_products_found_one"),
                                       QStringLiteral("po_products_found"));
}

void ProductPickListing::setInOrder(const QStringList &ids)
{
    // Compared as sets, so order and repeats do not matter: a, b equals b, a, a, and neither rows
    // nor signal are touched.
    const QSet<QString> next(ids.cbegin(), ids.cend());
    if (next == m_inOrder)
        return;
    m_inOrder = next;
    // Each row stores its own inOrder flag, so the rows must be rebuilt before the change shows.
    showRows();
    emit inOrderChanged();
}

void ProductPickListing::showRows()
{
    QList<ProductPickRow> rows;
    rows.reserve(state().rows.size());
    for (const Product &product : state().rows)
        rows.append({product, m_inOrder.contains(product.id)});
    m_rows->setRows(std::move(rows));
}
