#pragma once

#include "core/network/failures.h"
#include "features/credit/domain/repositories/credit_repository.h"
#include "features/credit/presentation/cubits/credit_listing_state.h"
#include "features/credit/presentation/widgets/credit_account_row.h"
#include "platform/state/filtered_listing.h"

#include <QtQml/qqmlregistration.h>
#include <memory>

class SearchTextCubit;

// The credit accounts of the active shop, 10 a page, with the shop's credit figures (asked for
// beside the first page): reloads the first page for every applied search text and whenever the
// customer book changes, the next page as the list view asks. A failed load never shows demo or
// empty rows: the error with Retry while none are shown, a toast over shown ones.
class CreditListingCubit
    : public StateHolderBase(
          FilteredListing<CreditListingState, CreditAccountRow, ServerException,
                          &CreditRepository::getAccounts, &CreditRepository::getCreditSummary,
                          SummaryAsked::besideFirstPage>)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The credit screen makes its listing")
    Q_PROPERTY(KeyedListModel *accounts READ accounts CONSTANT) // CreditAccountRow
    Q_PROPERTY(ListLoad::Value loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(ListBody::Value body READ body NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(int failuresOverRows READ failuresOverRows NOTIFY stateChanged)

public:
    CreditListingCubit(SearchTextCubit *search, std::shared_ptr<CreditRepository> repository,
                       QObject *parent = nullptr);
    ~CreditListingCubit() override;

    Q_INVOKABLE void reload();

    ListModel<CreditAccountRow> *accounts() const { return cards(); }

protected:
    QString loadErrorText(const std::exception_ptr &error) const override;
};
