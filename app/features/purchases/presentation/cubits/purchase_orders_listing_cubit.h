#pragma once

#include "features/purchases/domain/entities/purchase_order.h"
#include "features/purchases/presentation/widgets/purchase_order_row.h"
#include "platform/state/list_model.h"
#include "platform/state/paged_listing.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class PurchasesRepository;

// The order list: the shop's orders of the chosen status, and the shop's figures.
struct PurchaseOrdersListingState
{
    PurchaseOrderStatus query = PurchaseOrderStatus::all; // the status filter
    QList<PurchaseOrder> rows;
    PurchaseOrderStatus rowsQuery = PurchaseOrderStatus::all;
    PagingStatus paging;
    std::optional<PurchaseSummary> summary;

    bool operator==(const PurchaseOrdersListingState &) const = default;
};

// The purchase orders of the active shop, 8 a page, of the status filter chosen (all, ordered,
// partial, received, cancelled): a new filter reloads the first page, the next page loads as the
// list view asks, and only the newest request's answer is shown. A failed load keeps the orders
// shown (told once as an error toast) and with none shows the error with Retry.
class PurchaseOrdersListingCubit : public StateHolderBase(PagedListing<PurchaseOrdersListingState>)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The purchases screen makes its listing")
    Q_PROPERTY(KeyedListModel *orders READ orders CONSTANT) // PurchaseOrderRow
    Q_PROPERTY(int statusFilter READ statusFilter NOTIFY stateChanged)
    Q_PROPERTY(ListLoad::Value loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(ListBody::Value body READ body NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(int failuresOverRows READ failuresOverRows NOTIFY stateChanged)
    Q_PROPERTY(QString showingText READ showingText NOTIFY shownTextsChanged)
    // The figures: "--" while none are loaded.
    Q_PROPERTY(QString totalOrders READ totalOrdersText NOTIFY stateChanged)
    Q_PROPERTY(QString receivedOrders READ receivedOrdersText NOTIFY stateChanged)
    Q_PROPERTY(QString pendingOrders READ pendingOrdersText NOTIFY stateChanged)
    Q_PROPERTY(QString cancelledOrders READ cancelledOrdersText NOTIFY stateChanged)
    // "12 orders • 3 pending" with figures, else the screen's subtitle.
    Q_PROPERTY(QString headerLine READ headerLine NOTIFY shownTextsChanged)

public:
    explicit PurchaseOrdersListingCubit(std::shared_ptr<PurchasesRepository> repository,
                                        QObject *parent = nullptr);
    ~PurchaseOrdersListingCubit() override;

    // The shop's figures and the first page of the filter.
    QCoro::Task<void> loadInitialData();
    QCoro::Task<void> refresh();
    Q_INVOKABLE void reload();
    // A PurchaseOrderStatus by number: all 0, received 1, ordered 2, partial 3, cancelled 4.
    Q_INVOKABLE void setStatusFilter(int status);

    ListModel<PurchaseOrderRow> *orders() const { return m_rows; }
    int statusFilter() const { return int(state().query); }
    QString showingText() const;
    QString totalOrdersText() const;
    QString receivedOrdersText() const;
    QString pendingOrdersText() const;
    QString cancelledOrdersText() const;
    QString headerLine() const;

protected:
    QString loadErrorText(const std::exception_ptr &error) const override;

private:
    QCoro::Task<void> loadSummaryAndFirstPage(bool refresh);
    QString figure(qint64 PurchaseSummary::*count) const;

    std::shared_ptr<PurchasesRepository> m_repository;
    ListModel<PurchaseOrderRow> *m_rows = nullptr;
};
