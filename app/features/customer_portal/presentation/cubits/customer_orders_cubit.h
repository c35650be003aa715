#pragma once

#include "features/customer_portal/presentation/cubits/customer_portal_tab.h"
#include "features/customer_portal/presentation/widgets/customer_portal_rows.h"
#include "platform/state/list_body.h"
#include "platform/state/list_model.h"

#include <QtQml/qqmlregistration.h>

struct CustomerOrdersState
{
    ActionStatus::Value status = ActionStatus::Initial;
    QList<CustomerOrder> orders;
    QString searchQuery;
    QString errorMessage;

    // The orders whose number, shop name or items summary holds the query, case ignored (not
    // trimmed: a blank is searched for); all of them for an empty query.
    QList<CustomerOrder> filteredOrders() const;
    bool operator==(const CustomerOrdersState &) const = default;
};

// The orders tab: the customer's orders, filtered at once by the search text on the orders
// already loaded. A failed load keeps the orders shown; with none it shows the error and Retry.
class CustomerOrdersCubit : public StateHolderBase(CustomerPortalTab<CustomerOrdersState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(ListBody::Value body READ body NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery NOTIFY stateChanged)
    Q_PROPERTY(KeyedListModel *orders READ orders CONSTANT) // CustomerOrderRow, filtered

public:
    // For the signed-in customer, with the registry's repository.
    explicit CustomerOrdersCubit(QObject *parent = nullptr);
    CustomerOrdersCubit(std::shared_ptr<CustomerPortalRepository> repository, QString customerId,
                        QObject *parent = nullptr);
    ~CustomerOrdersCubit() override;

    Q_INVOKABLE void loadOrders();
    QCoro::Task<void> load();
    Q_INVOKABLE void setSearchQuery(const QString &query);
    // The detail page's content of a loaded order; empty for another id.
    Q_INVOKABLE CustomerOrderDetailView orderDetail(const QString &orderId) const;

    ActionStatus::Value status() const { return state().status; }
    ListBody::Value body() const;
    QString errorMessage() const { return state().errorMessage; }
    QString searchQuery() const { return state().searchQuery; }
    ListModel<CustomerOrderRow> *orders() const { return m_rows; }

private:
    ListModel<CustomerOrderRow> *m_rows = nullptr;
};
