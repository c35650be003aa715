#pragma once

#include "features/products/presentation/listing/product_card_row.h"
#include "features/products/presentation/listing/product_listing_state.h"
#include "platform/state/cubit.h"
#include "platform/state/list_model.h"
#include "platform/state/request_generation.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class ProductFiltersCubit;
class ProductSearchCubit;
class ProductsRepository;

// One category chip of the Products tab, keyed by the category's id; the chip of all
// categories has the empty id.
struct ProductCategoryChipRow
{
    ProductCategory category;

    QString key() const { return category.id; }
    static QList<QByteArray> roleNames(); // categoryId, name
    QVariant roleValue(int role) const;
    bool operator==(const ProductCategoryChipRow &) const = default;
};

// The Products tab's pages of one shop's catalogue, its categories and stock summary. Reloads
// the first page 250 ms after the last filter change and at once for every new search text.
// Only the newest load's answer is shown; a first-page load asked for while a next page loads
// runs when that page has arrived. A failed load keeps the rows; with rows shown it is told once
// as an error toast. Every change of the catalogue made through the products repository (an
// added, edited or deleted product) reloads the list, whichever screen made it.
class ProductListingCubit : public StateHolderBase(Cubit<ProductListingState>)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The products tab makes its listing")
    Q_PROPERTY(KeyedListModel *products READ products CONSTANT) // ProductCardRow
    // ProductCategoryChipRow: all categories, then the listing's categories.
    Q_PROPERTY(KeyedListModel *categories READ categories CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY stateChanged)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY stateChanged)

public:
    static constexpr int pageSize = 20;
    static constexpr int filterDebounceMs = 250;

    ProductListingCubit(ProductFiltersCubit *filters, ProductSearchCubit *search,
                        std::shared_ptr<ProductsRepository> repository, QObject *parent = nullptr);
    ~ProductListingCubit() override;

    // Categories and summary of the shop, then its first page.
    QCoro::Task<void> loadInitialData(std::optional<qint64> shopId);
    // The first page (refresh) or the next one; the first when the rows answer another query
    // (its reload failed).
    QCoro::Task<void> loadProducts(bool refresh = false);
    // Summary, categories and the first page again; a given shop becomes the listed one.
    QCoro::Task<void> refresh(std::optional<qint64> shopId = std::nullopt);
    // A stock level just changed elsewhere, shown without a request.
    void updateLocalStock(const QString &productId, double newStock);

    Q_INVOKABLE void loadNextPage();
    Q_INVOKABLE void reload();

    std::optional<qint64> shopId() const { return m_shopId; }
    ListModel<ProductCardRow> *products() const { return m_cards; }
    ListModel<ProductCategoryChipRow> *categories() const { return m_chips; }
    bool isLoading() const { return state().isLoading; }
    bool isRefreshing() const { return state().isRefreshing; }
    bool isLoadingMore() const { return state().isLoadingMore; }
    bool hasMore() const { return state().hasMore; }
    bool hasError() const { return state().errorMessage.has_value(); }

private:
    // Shows the start state, reads the categories and the stock summary, then the first page.
    QCoro::Task<void> loadOverviewAndFirstPage(ProductListingState start);
    QCoro::Task<void> loadFirstPage();
    QCoro::Task<void> loadFollowingPage();
    // Loads the page after the cursor (none: the first) and shows it, from this loading state.
    QCoro::Task<void> loadPage(ProductListingState loading, std::optional<QString> cursor);
    ProductListingState failedLoad(const std::exception_ptr &error);
    ProductListingQuery currentQuery() const;
    void show(const ProductListingState &delivered);
    void stopFollowing();

    QPointer<ProductFiltersCubit> m_filters;
    QPointer<ProductSearchCubit> m_search;
    std::shared_ptr<ProductsRepository> m_repository;
    std::optional<qint64> m_shopId;
    RequestGeneration m_generation;
    QTimer m_filterDebounce;
    QString m_lastQuery;
    bool m_refreshQueued = false;
    QList<QMetaObject::Connection> m_subscriptions;
    ListModel<ProductCardRow> *m_cards = nullptr;
    ListModel<ProductCategoryChipRow> *m_chips = nullptr;
};
