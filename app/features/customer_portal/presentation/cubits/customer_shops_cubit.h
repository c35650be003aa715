#pragma once

#include "features/customer_portal/presentation/cubits/customer_portal_tab.h"
#include "features/customer_portal/presentation/widgets/customer_portal_rows.h"
#include "platform/state/list_body.h"
#include "platform/state/list_model.h"

#include <QtQml/qqmlregistration.h>

struct CustomerShopsState
{
    ActionStatus::Value status = ActionStatus::Initial;
    QList<CustomerShop> shops;
    CustomerShopFilter filter = CustomerShopFilter::all;
    QString searchQuery;
    QString errorMessage;

    // The shops whose name, address or category holds the query, case ignored; all of them
    // for an empty query.
    QList<CustomerShop> filteredShops() const;
    bool operator==(const CustomerShopsState &) const = default;
};

// The shops tab: the shops of the chosen filter (all, nearby, purchased; chosen at once, while
// the previous list stays until the new one arrives), filtered at once by the search text.
class CustomerShopsCubit : public StateHolderBase(CustomerPortalTab<CustomerShopsState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(ListBody::Value body READ body NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(int filter READ filter NOTIFY stateChanged) // CustomerShopFilter's index
    Q_PROPERTY(KeyedListModel *shops READ shops CONSTANT)  // CustomerShopRow, filtered

public:
    explicit CustomerShopsCubit(QObject *parent = nullptr);
    CustomerShopsCubit(std::shared_ptr<CustomerPortalRepository> repository, QString customerId,
                       QObject *parent = nullptr);
    ~CustomerShopsCubit() override;

    // The shops of the filter's index; -1 keeps the state's filter.
    Q_INVOKABLE void loadShops(int filter = -1);
    QCoro::Task<void> load(std::optional<CustomerShopFilter> filter = std::nullopt);
    Q_INVOKABLE void setSearchQuery(const QString &query);
    // A loaded shop, to hand to its page; an empty value for another id.
    Q_INVOKABLE QVariant shop(const QString &shopId) const;

    ActionStatus::Value status() const { return state().status; }
    ListBody::Value body() const;
    QString errorMessage() const { return state().errorMessage; }
    int filter() const { return static_cast<int>(state().filter); }
    ListModel<CustomerShopRow> *shops() const { return m_rows; }

private:
    ListModel<CustomerShopRow> *m_rows = nullptr;
};
