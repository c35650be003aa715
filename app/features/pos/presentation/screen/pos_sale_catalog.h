#pragma once

#include "features/pos/presentation/cubits/pos_catalog_products.h"
#include "features/pos/presentation/cubits/pos_layout_mode.h"
#include "features/pos/presentation/screen/pos_sale_rows.h"
#include "platform/state/list_model.h"
#include "platform/state/search_text_cubit.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class PosCatalogCubit;
class PosFilterCubit;
class SaleToastFeed;

// The sale screen's catalogue: the search field's text, the category chips, the grid's rows and
// the tiles' stock lines, and the products a tap, a scan or Enter in the search names. Follows
// the catalogue's changes made elsewhere.
class PosSaleCatalog : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The sale screen makes its catalogue")
    Q_PROPERTY(KeyedListModel *gridRows READ gridRows CONSTANT)
    Q_PROPERTY(KeyedListModel *categories READ categories CONSTANT)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged)
    Q_PROPERTY(QString selectedCategoryId READ selectedCategoryId NOTIFY filterChanged)
    Q_PROPERTY(PosLayoutModes::Value layoutMode READ layoutMode NOTIFY filterChanged)
    // "skeleton", "error", "empty" or "products".
    Q_PROPERTY(QString catalogBody READ catalogBody NOTIFY catalogChanged)
    Q_PROPERTY(QString catalogErrorMessage READ catalogErrorMessage NOTIFY catalogChanged)

public:
    using MakeCatalog = std::function<std::unique_ptr<PosCatalogCubit>(PosFilterCubit *)>;

    static constexpr std::chrono::milliseconds searchDelay{250};

    // A catalogue load that failed over the products shown is told on `failures`.
    PosSaleCatalog(const MakeCatalog &makeCatalog, SaleToastFeed *failures,
                   QObject *parent = nullptr);
    ~PosSaleCatalog() override;

    // The search field's text, passed on 250 ms after the last change.
    Q_INVOKABLE void setSearchText(const QString &text);
    // "" for all products.
    Q_INVOKABLE void selectCategory(const QString &categoryId);
    // The grid row of the category's heading; -1 when the category shows no products.
    Q_INVOKABLE int sectionRow(const QString &categoryId) const;
    // The grid was scrolled to show that row at its top: its section's category is selected.
    Q_INVOKABLE void followGridTop(int row);
    Q_INVOKABLE void cycleLayoutMode();
    Q_INVOKABLE void reloadCatalog();
    // A tracked product's stock line for a tile: "text" and "level" (out, low, ok); an empty
    // text for untracked products. It changes with catalogChanged (the language's change too).
    Q_INVOKABLE QVariantMap cardStock(const QString &productId, double inCart) const;

    // Enter in the search field: the text is the search at once.
    void searchNow(const QString &text);
    // The product whose barcode or SKU is the code, when exactly one is.
    std::optional<QString> productIdForCode(const QString &code) const;
    // The ids of the first `limit` products in stock that the search text shows.
    QStringList productsShownFor(const QString &text, qsizetype limit) const;
    std::optional<Product> productById(const QString &id) const;

    KeyedListModel *gridRows() const { return m_gridRows; }
    KeyedListModel *categories() const { return m_categoryRows; }
    int columns() const { return m_columns; }
    void setColumns(int columns);
    QString selectedCategoryId() const;
    PosLayoutMode layoutMode() const;
    QString catalogBody() const;
    QString catalogErrorMessage() const;

    PosCatalogCubit *catalogCubit() const { return m_catalog.get(); }
    PosFilterCubit *filterCubit() const { return m_filter.get(); }

signals:
    void columnsChanged();
    void filterChanged();
    void catalogChanged();

private:
    void onCatalog();
    void rebuildGrid();
    // The catalogue's product of that id; null when there is none.
    const PosCatalogProduct *findProduct(const QString &id) const;

    SaleToastFeed *m_failures;
    std::unique_ptr<PosFilterCubit> m_filter;
    // The search field's text, passed on to the filter after its pause.
    SearchTextCubit m_search;
    std::unique_ptr<PosCatalogCubit> m_catalog;
    ListModel<PosGridRow> *m_gridRows = nullptr;
    ListModel<PosCategoryRow> *m_categoryRows = nullptr;
    // The positions of m_indexedProducts in the order of their products' ids (a position before
    // a later one of the same id): 8 bytes a product, where a table by id held a copy of each id
    // beside it.
    QList<qsizetype> m_positionsById;
    PosCatalogProducts m_indexedProducts;
    int m_columns = 4;
    int m_failuresTold = 0;
};
