#pragma once

#include "features/products/presentation/listing/product_card_row.h"
#include "features/products/presentation/listing/product_listing_state.h"
#include "platform/state/list_model.h"
#include "platform/state/paged_listing.h"
#include "platform/state/request_generation.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class ProductFiltersCubit;
class SearchTextCubit;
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
// the first page 250 ms after the last filter change and at once for every new search text;
// its grid asks for the next page as it shows the last cards. Only the newest load's answer is
// shown, for the rows and for the categories and summary beside them. A failed load keeps the
// rows; with rows shown failuresOverRows counts it, for the page to tell once. The catalogue's
// announcements reach the list whichever screen made the change: an added, edited or deleted
// product reloads it; a saved stock shows on its card at once; the stock of a product sold is read
// again.
class ProductListingCubit : public StateHolderBase(PagedListing<ProductListingState>)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The products tab makes its listing")
    Q_PROPERTY(KeyedListModel *products READ products CONSTANT) // ProductCardRow
    // ProductCategoryChipRow: all categories, then the listing's categories.
    Q_PROPERTY(KeyedListModel *categories READ categories CONSTANT)
    Q_PROPERTY(ListLoad::Value loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(int failuresOverRows READ failuresOverRows NOTIFY stateChanged)
    Q_PROPERTY(ListBody::Value body READ body NOTIFY stateChanged)

public:
    static constexpr int pageSize = 20;
    static constexpr int filterDebounceMs = 250;

    ProductListingCubit(ProductFiltersCubit *filters, SearchTextCubit *search,
                        std::shared_ptr<ProductsRepository> repository, QObject *parent = nullptr);
    ~ProductListingCubit() override;

    // Categories and summary of the shop, and its first page.
    QCoro::Task<void> loadInitialData(std::optional<qint64> shopId);
    // The first page of the filters and search as they are now (refresh), or the next page.
    QCoro::Task<void> loadProducts(bool refresh = false);
    // Summary, categories and the first page again; a given shop becomes the listed one.
    QCoro::Task<void> refresh(std::optional<qint64> shopId = std::nullopt);
    // A stock level just changed elsewhere, shown without a request.
    void updateLocalStock(const QString &productId, double newStock);

    // Retry and reload from the view: refresh().
    Q_INVOKABLE void reload();

    std::optional<qint64> shopId() const { return m_shopId; }
    ListModel<ProductCardRow> *products() const { return m_cards; }
    ListModel<ProductCategoryChipRow> *categories() const { return m_chips; }
    bool hasMore() const { return state().paging.hasMore; }
    QString errorMessage() const { return state().paging.error.value_or(QString()); }

protected:
    QString loadErrorText(const std::exception_ptr &error) const override;

private:
    // Reads the categories and the stock summary beside the first page.
    QCoro::Task<void> loadOverviewAndFirstPage(bool refresh);
    // Reads the stock summary again, after a stock change shown without a reload.
    QCoro::Task<void> reloadSummary();
    // Reads again the stock of those products that are shown (after a sale).
    QCoro::Task<void> rereadStock(QStringList productIds);
    void followCatalogueChanges();
    ProductListingQuery currentQuery() const;
    void show(const ProductListingState &delivered);
    void stopFollowing();

    QPointer<ProductFiltersCubit> m_filters;
    QPointer<SearchTextCubit> m_search;
    std::shared_ptr<ProductsRepository> m_repository;
    std::optional<qint64> m_shopId;
    RequestGeneration m_categoriesRead; // the newest read's categories are shown
    RequestGeneration m_summaryRead;    // the newest read's summary is shown
    QTimer m_filterDebounce;
    QList<QMetaObject::Connection> m_subscriptions;
    ListModel<ProductCardRow> *m_cards = nullptr;
    ListModel<ProductCategoryChipRow> *m_chips = nullptr;
};
