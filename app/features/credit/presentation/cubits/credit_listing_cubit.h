#pragma once

#include "features/credit/presentation/cubits/credit_listing_state.h"
#include "features/credit/presentation/widgets/credit_account_row.h"
#include "platform/state/list_model.h"
#include "platform/state/paged_listing.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <memory>

class CreditRepository;
class SearchTextCubit;

// The credit accounts of the active shop, 10 a page, with the shop's credit figures: reloads the
// first page for every applied search text and whenever the customer book changes, the next
// page as the list view asks. A failed load never shows demo or empty rows: the error with
// Retry while none are shown, a toast over shown ones.
class CreditListingCubit : public StateHolderBase(PagedListing<CreditListingState>)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The credit screen makes its listing")
    Q_PROPERTY(KeyedListModel *accounts READ accounts CONSTANT) // CreditAccountRow
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY stateChanged)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY stateChanged)
    Q_PROPERTY(ListBody::Value body READ body NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(int failuresOverRows READ failuresOverRows NOTIFY stateChanged)

public:
    CreditListingCubit(SearchTextCubit *search, std::shared_ptr<CreditRepository> repository,
                       QObject *parent = nullptr);
    ~CreditListingCubit() override;

    QCoro::Task<void> loadInitialData();
    QCoro::Task<void> refresh();
    Q_INVOKABLE void reload();

    ListModel<CreditAccountRow> *accounts() const { return m_cards; }
    bool isRefreshing() const { return state().paging.isRefreshing; }
    bool isLoadingMore() const { return state().paging.isLoadingMore; }

protected:
    QString loadErrorText(const std::exception_ptr &error) const override;

private:
    QCoro::Task<void> loadSummaryAndFirstPage(bool refresh);
    void stopFollowing();

    QPointer<SearchTextCubit> m_search;
    std::shared_ptr<CreditRepository> m_repository;
    QList<QMetaObject::Connection> m_subscriptions;
    ListModel<CreditAccountRow> *m_cards = nullptr;
};
