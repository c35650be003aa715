#pragma once

#include "features/invoices/presentation/cubits/invoice_listing_state.h"
#include "features/invoices/presentation/widgets/invoice_card_row.h"
#include "platform/state/list_model.h"
#include "platform/state/paged_listing.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <memory>

class InvoiceFiltersCubit;
class InvoicesRepository;
class SearchTextCubit;

// The invoices of the active shop, 8 a page: reloads the first page for every new payment
// filter, sort or applied search text, and the next page as the list view asks. Only the
// newest load's answer is shown; a failed load keeps the loaded invoices (told once as an error
// toast) and with none shows the error with Retry, never an empty list.
class InvoiceListingCubit : public StateHolderBase(PagedListing<InvoiceListingState>)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The invoices screen makes its listing")
    Q_PROPERTY(KeyedListModel *invoices READ invoices CONSTANT) // InvoiceCardRow
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY stateChanged)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY stateChanged)
    Q_PROPERTY(ListBody::Value body READ body NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(int failuresOverRows READ failuresOverRows NOTIFY stateChanged)

public:
    InvoiceListingCubit(InvoiceFiltersCubit *filters, SearchTextCubit *search,
                        std::shared_ptr<InvoicesRepository> repository, QObject *parent = nullptr);
    ~InvoiceListingCubit() override;

    // The shop's figures and the first page.
    QCoro::Task<void> loadInitialData();
    // The same as a refresh (a pull, Retry): the rows stay shown until the answer replaces them.
    QCoro::Task<void> refresh();
    Q_INVOKABLE void reload();

    ListModel<InvoiceCardRow> *invoices() const { return m_cards; }
    bool isLoading() const { return state().paging.isLoading; }
    bool isRefreshing() const { return state().paging.isRefreshing; }
    bool isLoadingMore() const { return state().paging.isLoadingMore; }

protected:
    QString loadErrorText(const std::exception_ptr &error) const override;

private:
    QCoro::Task<void> loadSummaryAndFirstPage(bool refresh);
    InvoiceListQuery currentQuery() const;
    void stopFollowing();

    QPointer<InvoiceFiltersCubit> m_filters;
    QPointer<SearchTextCubit> m_search;
    std::shared_ptr<InvoicesRepository> m_repository;
    QList<QMetaObject::Connection> m_subscriptions;
    ListModel<InvoiceCardRow> *m_cards = nullptr;
};
