/*
 * Feeds the product grid, the category chips and the lookups for taps and codes. Typed text passes
 * through m_search into m_filter, the catalogue cubit is built on that filter, and its states
 * arrive in onCatalog, which renews the index, the chips and the grid before it emits
 * catalogChanged. Lookups by id use a sorted list of positions, while lookups by code or text walk
 * the loaded products. m_indexedProducts and m_positionsById belong together: a position means
 * nothing without the list it points into.
 */
#include "features/pos/presentation/screen/pos_sale_catalog.h"

#include "core/localization/app_language.h"
#include "core/localization/app_localizations.h"
#include "core/sync/product_catalogue_changes.h"
#include "core/utils/pos_format_utils.h"
#include "features/pos/domain/entities/available_stock.h"
#include "features/pos/presentation/cubits/pos_catalog_cubit.h"
#include "features/pos/presentation/cubits/pos_catalog_search.h"
#include "features/pos/presentation/cubits/pos_filter_cubit.h"
#include "features/pos/presentation/screen/pos_sale_rules.h"
#include "features/pos/presentation/screen/sale_toast_feed.h"
#include "platform/async/detach.h"

#include <algorithm>
#include <iterator>

// makeCatalog receives the filter's raw pointer, so m_filter must be declared before m_catalog:
// members are initialised in the order of their declaration, not of this list.
PosSaleCatalog::PosSaleCatalog(const MakeCatalog &makeCatalog, SaleToastFeed *failures,
                               QObject *parent)
    : QObject(parent)
    , m_failures(failures)
    , m_filter(std::make_unique<PosFilterCubit>())
    , m_search(searchDelay)
    , m_catalog(makeCatalog(m_filter.get()))
    , m_gridRows(new ListModel<PosGridRow>(this))
    , m_categoryRows(new ListModel<PosCategoryRow>(this))
{
    connect(&m_search, &CubitBase::stateChanged, this,
            [this] { m_filter->setSearchQuery(m_search.query()); });
    connect(m_filter.get(), &CubitBase::stateChanged, this, &PosSaleCatalog::filterChanged);
    connect(m_catalog.get(), &CubitBase::stateChanged, this, &PosSaleCatalog::onCatalog);
    // A tile's "Out of stock" is the text table's.
    connect(&AppLanguage::instance(), &AppLanguage::codeChanged, this,
            &PosSaleCatalog::catalogChanged);
    // A product added, edited, deleted or restocked elsewhere sells as it now is.
    connect(&ProductCatalogueChanges::instance(), &ProductCatalogueChanges::changed, this,
            &PosSaleCatalog::reloadCatalog);
    connect(&ProductCatalogueChanges::instance(), &ProductCatalogueChanges::stockChanged, this,
            &PosSaleCatalog::reloadCatalog);
    onCatalog();
}

PosSaleCatalog::~PosSaleCatalog()
{
    // The search closes first because it writes to the filter, and the filter last because the
    // catalogue was built on it.
    m_search.close();
    m_catalog->close();
    m_filter->close();
}

void PosSaleCatalog::onCatalog()
{
    const PosCatalogState &state = m_catalog->state();
    // A search changes only what is shown; the index follows the loaded products, page by page
    // while they load.
    if (!state.allProducts.extends(m_indexedProducts)) {
        // The new list does not continue the indexed one, so the old positions are worthless and
        // indexing starts again from 0.
        m_indexedProducts = {};
        m_positionsById.clear();
    }
    // Only new positions are worked on: with 100 indexed and 150 loaded, 100 to 149 are appended,
    // sorted and merged in. When nothing was added, the steps below handle an empty range and
    // change nothing.
    const qsizetype indexed = m_positionsById.size();
    m_indexedProducts = state.allProducts;
    m_positionsById.reserve(m_indexedProducts.size());
    for (qsizetype position = indexed; position < m_indexedProducts.size(); ++position)
        m_positionsById.append(position);
    // Equal ids are ordered by position, so the one loaded last stands last, which findProduct
    // relies on. The comparison reads m_indexedProducts, so that list has to be replaced before
    // sorting.
    const auto byId = [this](qsizetype left, qsizetype right) {
        const QString &leftId = m_indexedProducts.at(left).id;
        const QString &rightId = m_indexedProducts.at(right).id;
        return leftId < rightId || (leftId == rightId && left < right);
    };
    std::sort(m_positionsById.begin() + indexed, m_positionsById.end(), byId);
    // Both halves are sorted by now, as a merge requires; this spares sorting the whole list again
    // for each page.
    std::inplace_merge(m_positionsById.begin(), m_positionsById.begin() + indexed,
                       m_positionsById.end(), byId);
    QList<PosCategoryRow> chips;
    for (const ProductCategory &category : state.categories)
        chips.append({category.id, category.name, category.image.value_or(QString())});
    m_categoryRows->setRows(std::move(chips));
    rebuildGrid();
    emit catalogChanged();
    // The state carries a running count of failures, and only a rise is told. A later state with
    // the same count, after a search for instance, does not repeat the message.
    if (state.failuresOverRows > m_failuresTold) {
        m_failuresTold = state.failuresOverRows;
        m_failures->tell(state.errorMessage.value_or(QString()));
    }
}

void PosSaleCatalog::rebuildGrid()
{
    const PosCatalogState &state = m_catalog->state();
    m_gridRows->setRows(posGridRows(state.categories, state.productsByCategoryId,
                                    state.uncategorizedProducts, m_columns));
}

void PosSaleCatalog::setColumns(int columns)
{
    // A width too small for a tile may ask for 0 columns; the grid is cut into rows of at least
    // one.
    columns = std::max(1, columns);
    if (columns == m_columns)
        return;
    m_columns = columns;
    rebuildGrid();
    emit columnsChanged();
}

QString PosSaleCatalog::catalogBody() const
{
    const PosCatalogState &state = m_catalog->state();
    // The skeleton shows only while there are no products at all, so a reload keeps the present
    // grid on screen.
    if (state.allProducts.isEmpty() && state.isLoading)
        return QStringLiteral("skeleton");
    if (!state.filteredProducts.isEmpty())
        return QStringLiteral("products");
    // After a failed load the products searched for may be among those that never arrived:
    // the error with its retry, never "nothing found".
    return state.errorMessage ? QStringLiteral("error") : QStringLiteral("empty");
}

QString PosSaleCatalog::catalogErrorMessage() const
{
    return m_catalog->state().errorMessage.value_or(QString());
}

QString PosSaleCatalog::selectedCategoryId() const
{
    return m_filter->state().categoryId.value_or(QString());
}

PosLayoutMode PosSaleCatalog::layoutMode() const
{
    return m_filter->state().layoutMode;
}

void PosSaleCatalog::setSearchText(const QString &text)
{
    m_search.updateSearchQuery(text);
}

void PosSaleCatalog::searchNow(const QString &text)
{
    // The filter is set here as well as through the stateChanged connection, so it has the text
    // when this returns, even if the search cubit reports no change.
    m_search.submit(text);
    m_filter->setSearchQuery(text);
}

QStringList PosSaleCatalog::productsShownFor(const QString &text, qsizetype limit) const
{
    // Matches the loaded products itself instead of reading the filtered list, so the answer does
    // not depend on the catalogue having applied the search. The selected category plays no part,
    // and tracked products without stock are passed over.
    PosCatalogSearch search(text.trimmed().toLower());
    QStringList shown;
    for (const PosCatalogProduct &product : m_catalog->state().allProducts) {
        if (shown.size() >= limit)
            break;
        if (product.manageInventory && product.currentStock <= 0)
            continue;
        if (search.matches(product))
            shown.append(product.id);
    }
    return shown;
}

std::optional<QString> PosSaleCatalog::productIdForCode(const QString &code) const
{
    // Without this check a blank code would match a product whose SKU is blank.
    if (code.isEmpty())
        return std::nullopt;
    std::optional<QString> found;
    for (const PosCatalogProduct &product : m_catalog->state().allProducts) {
        if (product.sku.compare(code, Qt::CaseInsensitive) == 0 || product.matchesBarcode(code)) {
            // The walk goes on after a first match to find out whether the code is unique; a
            // second match gives no product rather than a guess.
            if (found)
                return std::nullopt;
            found = product.id;
        }
    }
    return found;
}

void PosSaleCatalog::selectCategory(const QString &categoryId)
{
    // Views pass an empty string for "no category", which the filter keeps as an absent value.
    m_filter->setCategory(categoryId.isEmpty() ? std::nullopt : std::optional(categoryId));
}

int PosSaleCatalog::sectionRow(const QString &categoryId) const
{
    return posSectionHeadingRow(m_gridRows->rows(), categoryId);
}

void PosSaleCatalog::followGridTop(int row)
{
    // An empty grid or a position outside the rows leaves the selected category as it was.
    if (row < 0 || row >= m_gridRows->rows().size())
        return;
    m_filter->setCategory(posCategoryAtRow(m_gridRows->rows(), row));
}

void PosSaleCatalog::cycleLayoutMode()
{
    m_filter->cycleLayoutMode();
}

void PosSaleCatalog::reloadCatalog()
{
    detach(m_catalog->loadCatalog());
}

QVariantMap PosSaleCatalog::cardStock(const QString &productId, double inCart) const
{
    const PosCatalogProduct *found = findProduct(productId);
    // Both keys are present in every answer, so a view can read them unchecked; an unknown product
    // or one without tracked stock gets empty texts. The cart's quantity comes from the caller, as
    // this class does not know the cart.
    if (!found || !found->manageInventory)
        return {{QStringLiteral("text"), QString()}, {QStringLiteral("level"), QString()}};
    const Product product = found->product();
    if (posIsAvailableOutOfStock(product, inCart))
        return {{QStringLiteral("text"), AppLocalizations::tr(QStringLiteral("out_of_stock"))},
                {QStringLiteral("level"), QStringLiteral("out")}};
    const QString text =
        formatPosQuantity(posAvailableStock(product, inCart)) + QLatin1Char(' ') + product.unit;
    return {{QStringLiteral("text"), text},
            {QStringLiteral("level"), posIsAvailableLowStock(product, inCart)
                                          ? QStringLiteral("low")
                                          : QStringLiteral("ok")}};
}

const PosCatalogProduct *PosSaleCatalog::findProduct(const QString &id) const
{
    // The last product of that id: a later page's product wins.
    const auto after = std::upper_bound(m_positionsById.cbegin(), m_positionsById.cend(), id,
                                        [this](const QString &wanted, qsizetype position) {
                                            return wanted < m_indexedProducts.at(position).id;
                                        });
    // upper_bound stops at the first greater id, so the candidate is the one before it. For ids a,
    // b, b, c, looking up b stops at c and steps back to the second b. Stopping at the beginning
    // means there is nothing to step back to, and the id check below rejects a smaller neighbour
    // of a missing id.
    if (after == m_positionsById.cbegin())
        return nullptr;
    const PosCatalogProduct &product = m_indexedProducts.at(*std::prev(after));
    return product.id == id ? &product : nullptr;
}

std::optional<Product> PosSaleCatalog::productById(const QString &id) const
{
    // findProduct points into the indexed list, which the next catalogue state may replace, so
    // callers get a product of their own that they can keep over a wait.
    const PosCatalogProduct *found = findProduct(id);
    return found ? std::optional(found->product()) : std::nullopt;
}
