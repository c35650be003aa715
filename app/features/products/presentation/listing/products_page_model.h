#pragma once

#include "features/products/domain/entities/product.h"
#include "platform/state/action_status.h"
#include "platform/state/search_text_cubit.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class DashboardFilterCubit;
class ProductFiltersCubit;
class ProductLabelPrintCubit;
class ProductLabelPrintService;
class ProductListingCubit;
class ProductsRepository;

// The Products tab behind its view: makes the tab's filters, search and listing (closed with
// the tab), chooses the listed shop (the dashboard's selected shop, else the session's active
// shop) and follows the dashboard's shop selector, formats the summary, and runs label prints
// from the cards. start() begins loading once the view has set initialStockFilter.
class ProductsPageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ProductFiltersCubit *filters READ filters CONSTANT)
    Q_PROPERTY(SearchTextCubit *search READ search CONSTANT)
    Q_PROPERTY(ProductListingCubit *listing READ listing CONSTANT)
    // "lowStock" and so on; empty for all products.
    Q_PROPERTY(QString initialStockFilter MEMBER m_initialStockFilter)
    // The product whose label prints; empty when none.
    Q_PROPERTY(QString printingProductId READ printingProductId NOTIFY printingProductIdChanged)
    // The last label print: Success once printed, Initial again when it was called off.
    Q_PROPERTY(ActionStatus::Value printStatus READ printStatus NOTIFY printStatusChanged)
    Q_PROPERTY(QString printErrorMessage READ printErrorMessage NOTIFY printStatusChanged)
    // The summary figures as shown: "--" while no summary is loaded.
    Q_PROPERTY(QString totalProducts READ totalProductsText NOTIFY summaryChanged)
    Q_PROPERTY(QString lowStockCount READ lowStockCountText NOTIFY summaryChanged)
    // The inventory value without the currency symbol: in thousands (without the suffix) when
    // inventoryInThousands.
    Q_PROPERTY(QString inventoryAmount READ inventoryAmountText NOTIFY summaryChanged)
    Q_PROPERTY(bool inventoryInThousands READ inventoryInThousands NOTIFY summaryChanged)
    // The header's counts: 0 while no summary is loaded.
    Q_PROPERTY(int headerTotal READ headerTotal NOTIFY summaryChanged)
    Q_PROPERTY(int headerLowStock READ headerLowStock NOTIFY summaryChanged)

public:
    struct Sources
    {
        std::shared_ptr<ProductsRepository> repository;
        // Looked up on the first print.
        std::function<std::shared_ptr<ProductLabelPrintService>()> labels;
        DashboardFilterCubit *dashboardFilter = nullptr; // none outside the dashboard
        std::function<QString()> activeShopId;
    };

    // Takes its sources from the registry.
    explicit ProductsPageModel(QObject *parent = nullptr);
    ProductsPageModel(Sources sources, QObject *parent = nullptr);
    ~ProductsPageModel() override;

    Q_INVOKABLE void start();
    // Pull to refresh and the label print's reload: the listed shop chosen again.
    Q_INVOKABLE void refreshForShop();
    // The card's print button. While it runs, connectPrinterRequested() asks the view to open
    // the printer picker, which answers with printerPickerFinished().
    Q_INVOKABLE void printLabel(const QString &productId);
    Q_INVOKABLE void printerPickerFinished(bool connected);
    // The loaded product of that id (for the edit screen), invalid when none.
    Q_INVOKABLE QVariant productFor(const QString &productId) const;

    ProductFiltersCubit *filters() const { return m_filters; }
    SearchTextCubit *search() const { return m_search; }
    ProductListingCubit *listing() const { return m_listing; }
    QString printingProductId() const;
    ActionStatus::Value printStatus() const;
    QString printErrorMessage() const;
    QString totalProductsText() const;
    QString lowStockCountText() const;
    QString inventoryAmountText() const;
    bool inventoryInThousands() const;
    int headerTotal() const;
    int headerLowStock() const;

    // The shop listed: the dashboard's selected shop read as a whole number (none when it is
    // not one), else the active shop read the same way.
    std::optional<qint64> resolveShopId() const;
    // From 1000 on, the value in thousands rounded to a whole number (halves away from zero);
    // below, the value in its shortest form with at least one decimal ("850.0", "99.5").
    static QString inventoryAmountFor(double value);

signals:
    void printingProductIdChanged();
    void printStatusChanged();
    void summaryChanged();
    void connectPrinterRequested();

private:
    void followDashboardShop();
    const ProductSummary *summary() const;

    Sources m_sources;
    ProductFiltersCubit *m_filters = nullptr;
    SearchTextCubit *m_search = nullptr;
    ProductListingCubit *m_listing = nullptr;
    ProductLabelPrintCubit *m_labelPrint = nullptr;
    QString m_initialStockFilter;
    QString m_shownPrintingProductId;             // what the view was told of
    std::optional<ProductSummary> m_shownSummary; // the summary the view was told of
};
