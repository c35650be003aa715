#pragma once

#include "features/customers/domain/entities/customer.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>

class CustomersRepository;

// One customer on the detail screen, and its two actions: the load and the delete.
struct CustomerDetailsState
{
    std::optional<Customer> customer;
    ActionStatus::Value loadStatus = ActionStatus::Initial;
    QString loadErrorMessage; // the load's failure, in the language shown
    ActionStatus::Value deleteStatus = ActionStatus::Initial;
    QString deleteErrorMessage;

    bool operator==(const CustomerDetailsState &) const = default;
};

// Loads one customer of the active shop and deletes it. A customer already shown stays shown
// when a reload fails; a delete while one runs is ignored.
class CustomerDetailsCubit : public StateHolderBase(Cubit<CustomerDetailsState>)
{
    Q_OBJECT

public:
    explicit CustomerDetailsCubit(std::shared_ptr<CustomersRepository> repository,
                                  QObject *parent = nullptr);

    // Shows the customer at once (the list's copy) while the fresh one loads.
    void setInitialCustomer(const Customer &customer);
    // With `showLoadingIndicator`, the load shows and a failure is told; without, the shown
    // customer stays and a refused load is kept silent.
    QCoro::Task<void> loadCustomerDetails(QString id, bool showLoadingIndicator = true);
    QCoro::Task<void> deleteCustomer(QString id);

private:
    std::shared_ptr<CustomersRepository> m_repository;
};
