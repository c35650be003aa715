#pragma once

#include "features/customers/presentation/cubits/customer_listing_state.h"
#include "features/customers/presentation/widgets/customer_card_row.h"
#include "platform/state/list_model.h"
#include "platform/state/paged_listing.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <memory>

class CustomerFiltersCubit;
class CustomersRepository;
class SearchTextCubit;

// The customer book of the active shop, 8 customers a page: reloads the first page for every
// new filter, sort or applied search text, and the next page as the list view asks. Only the
// newest load's answer is shown; a failed load keeps the loaded customers (the view tells the
// error once) and with none shows the error with Retry, never an empty list.
class CustomerListingCubit : public StateHolderBase(PagedListing<CustomerListingState>)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The customers screen makes its listing")
    Q_PROPERTY(KeyedListModel *customers READ customers CONSTANT) // CustomerCardRow
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY stateChanged)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY stateChanged)
    Q_PROPERTY(ListBody::Value body READ body NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(int failuresOverRows READ failuresOverRows NOTIFY stateChanged)

public:
    CustomerListingCubit(CustomerFiltersCubit *filters, SearchTextCubit *search,
                         std::shared_ptr<CustomersRepository> repository,
                         QObject *parent = nullptr);
    ~CustomerListingCubit() override;

    // The shop's figures and the first page.
    QCoro::Task<void> loadInitialData();
    // The same as a refresh (a pull, Retry, a change made elsewhere): the rows stay shown
    // until the answer replaces them.
    QCoro::Task<void> refresh();
    Q_INVOKABLE void reload();

    ListModel<CustomerCardRow> *customers() const { return m_cards; }
    bool isLoading() const { return state().paging.isLoading; }
    bool isRefreshing() const { return state().paging.isRefreshing; }
    bool isLoadingMore() const { return state().paging.isLoadingMore; }

protected:
    QString loadErrorText(const std::exception_ptr &error) const override;

private:
    QCoro::Task<void> loadSummaryAndFirstPage(bool refresh);
    CustomerListQuery currentQuery() const;
    void stopFollowing();

    QPointer<CustomerFiltersCubit> m_filters;
    QPointer<SearchTextCubit> m_search;
    std::shared_ptr<CustomersRepository> m_repository;
    QList<QMetaObject::Connection> m_subscriptions;
    ListModel<CustomerCardRow> *m_cards = nullptr;
};
