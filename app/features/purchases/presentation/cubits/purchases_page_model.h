#pragma once

#include "features/purchases/presentation/cubits/purchase_orders_listing_cubit.h"
#include "features/purchases/presentation/cubits/suppliers_listing_cubit.h"
#include "platform/state/search_text_cubit.h"
#include "platform/state/starts_when_made.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class PurchasesRepository;

// The purchases screen behind its view: the chosen tab (0 orders, 1 suppliers), the order list
// and the supplier list with its search, made for the screen and closed with it.
class PurchasesPageModel : public QObject, public StartsWhenMade
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int currentTab READ currentTab WRITE setCurrentTab NOTIFY currentTabChanged)
    Q_PROPERTY(PurchaseOrdersListingCubit *orders READ orders CONSTANT)
    Q_PROPERTY(SearchTextCubit *supplierSearch READ supplierSearch CONSTANT)
    Q_PROPERTY(SuppliersListingCubit *suppliers READ suppliers CONSTANT)

public:
    // Takes its repository from the registry.
    explicit PurchasesPageModel(QObject *parent = nullptr);
    PurchasesPageModel(std::shared_ptr<PurchasesRepository> repository, QObject *parent = nullptr);
    ~PurchasesPageModel() override;

    // Loads the figures, the first orders and the first suppliers at once.
    Q_INVOKABLE void start();

    int currentTab() const { return m_currentTab; }
    void setCurrentTab(int tab);
    PurchaseOrdersListingCubit *orders() const { return m_orders; }
    SearchTextCubit *supplierSearch() const { return m_supplierSearch; }
    SuppliersListingCubit *suppliers() const { return m_suppliers; }

    static constexpr int supplierPageSize = 8;

signals:
    void currentTabChanged();

protected:
    void startWhenMade() override { start(); }

private:
    int m_currentTab = 0;
    PurchaseOrdersListingCubit *m_orders = nullptr;
    SearchTextCubit *m_supplierSearch = nullptr;
    SuppliersListingCubit *m_suppliers = nullptr;
};

// The order form's supplier field behind its view: every supplier of the shop a page at a time,
// searched by the service as the user types, so none is out of reach however many there are.
class SupplierPickerModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SearchTextCubit *search READ search CONSTANT)
    Q_PROPERTY(SuppliersListingCubit *suppliers READ suppliers CONSTANT)

public:
    explicit SupplierPickerModel(QObject *parent = nullptr);
    SupplierPickerModel(std::shared_ptr<PurchasesRepository> repository, QObject *parent = nullptr);
    ~SupplierPickerModel() override;

    // Loads the first page unless it is loaded or loading.
    Q_INVOKABLE void open();
    // The route extra that opens the supplier form on a new supplier of the typed name.
    Q_INVOKABLE QVariantMap newSupplierExtra() const;

    SearchTextCubit *search() const { return m_search; }
    SuppliersListingCubit *suppliers() const { return m_suppliers; }

    static constexpr int pageSize = 20;

private:
    SearchTextCubit *m_search = nullptr;
    SuppliersListingCubit *m_suppliers = nullptr;
};
