/*
 * Builds the models behind a screen with an order tab and a supplier tab, and behind a supplier
 * picker. Both own their listings and search as child objects, start the loads and close the
 * children on destruction. The screen loads suppliers after the orders, while the picker loads
 * when it is opened and can pass the typed search on as the name of a new supplier.
 */
#include "features/purchases/presentation/cubits/purchases_page_model.h"

#include "core/di/service_registry.h"
#include "features/purchases/domain/entities/supplier.h"
#include "features/purchases/domain/repositories/purchases_repository.h"
#include "features/purchases/presentation/cubits/purchase_orders_listing_cubit.h"
#include "features/purchases/presentation/cubits/suppliers_listing_cubit.h"
#include "platform/async/detach.h"
#include "platform/state/search_text_cubit.h"

#include <QPointer>

PurchasesPageModel::PurchasesPageModel(QObject *parent)
    : PurchasesPageModel(sl<PurchasesRepository>(), parent)
{
}

// The supplier listing is given the search object, so m_supplierSearch has to stay declared before
// m_suppliers: members are initialised in declaration order.
PurchasesPageModel::PurchasesPageModel(std::shared_ptr<PurchasesRepository> repository,
                                       QObject *parent)
    : QObject(parent)
    , m_orders(new PurchaseOrdersListingCubit(repository, this))
    , m_supplierSearch(new SearchTextCubit(this))
    , m_suppliers(new SuppliersListingCubit(m_supplierSearch, repository, supplierPageSize, this))
{
}

// Runs before QObject deletes the children, so they are closed while all three still exist, the
// supplier listing ahead of the search it was given.
PurchasesPageModel::~PurchasesPageModel()
{
    m_orders->close();
    m_suppliers->close();
    m_supplierSearch->close();
}

namespace {
// The suppliers' first page is asked for once the orders' (and their counts) have answered: the
// service may answer one request at a time, and the orders are what the screen opens on.
QCoro::Task<void> suppliersAfter(QCoro::Task<void> orders,
                                 QPointer<SuppliersListingCubit> suppliers)
{
    co_await std::move(orders);
    // The pointer turns null once the listing is deleted; isClosed covers the time between closing
    // and deletion.
    if (suppliers && !suppliers->isClosed())
        co_await suppliers->loadInitialData();
}
} // namespace

void PurchasesPageModel::start()
{
    // A QCoro task starts running when it is called, so the orders are already loading when
    // suppliersAfter begins to wait.
    detach(suppliersAfter(m_orders->loadInitialData(), m_suppliers));
}

void PurchasesPageModel::setCurrentTab(int tab)
{
    if (tab == m_currentTab || tab < 0 || tab > 1)
        return;
    m_currentTab = tab;
    emit currentTabChanged();
}

SupplierPickerModel::SupplierPickerModel(QObject *parent)
    : SupplierPickerModel(sl<PurchasesRepository>(), parent)
{
}

SupplierPickerModel::SupplierPickerModel(std::shared_ptr<PurchasesRepository> repository,
                                         QObject *parent)
    : QObject(parent)
    , m_search(new SearchTextCubit(this))
    , m_suppliers(new SuppliersListingCubit(m_search, std::move(repository), pageSize, this))
{
}

SupplierPickerModel::~SupplierPickerModel()
{
    m_suppliers->close();
    m_search->close();
}

void SupplierPickerModel::open()
{
    // After an error the picker loads again on the next opening, even if an earlier page had
    // arrived.
    const PagingStatus &paging = m_suppliers->state().paging;
    if (paging.isLoading || (paging.page > 0 && !paging.error))
        return;
    detach(m_suppliers->loadInitialData());
}

QVariantMap SupplierPickerModel::newSupplierExtra() const
{
    const Supplier typed{.name = m_search->state().query.trimmed()};
    return {{QStringLiteral("supplier"), QVariant::fromValue(typed)}};
}
