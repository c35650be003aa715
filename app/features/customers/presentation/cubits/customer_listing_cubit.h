#pragma once

#include "core/network/failures.h"
#include "features/customers/domain/repositories/customers_repository.h"
#include "features/customers/presentation/cubits/customer_listing_state.h"
#include "features/customers/presentation/widgets/customer_card_row.h"
#include "platform/state/filtered_listing.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <memory>

class CustomerFiltersCubit;
class SearchTextCubit;

// The customer book of the active shop, 8 customers a page: reloads the first page for every
// new filter, sort or applied search text, a change made elsewhere, and the next page as the
// list view asks. Only the newest load's answer is shown; a failed load keeps the loaded
// customers (the view tells the error once) and with none shows the error with Retry, never an
// empty list.
class CustomerListingCubit
    : public StateHolderBase(FilteredListing<CustomerListingState, CustomerCardRow, ServerException,
                                             &CustomersRepository::getCustomers,
                                             &CustomersRepository::getCustomerSummary>)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The customers screen makes its listing")
    Q_PROPERTY(KeyedListModel *customers READ customers CONSTANT) // CustomerCardRow
    Q_PROPERTY(ListLoad::Value loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(ListBody::Value body READ body NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(int failuresOverRows READ failuresOverRows NOTIFY stateChanged)

public:
    CustomerListingCubit(CustomerFiltersCubit *filters, SearchTextCubit *search,
                         std::shared_ptr<CustomersRepository> repository,
                         QObject *parent = nullptr);
    ~CustomerListingCubit() override;

    Q_INVOKABLE void reload();

    ListModel<CustomerCardRow> *customers() const { return cards(); }

protected:
    QString loadErrorText(const std::exception_ptr &error) const override;
};
