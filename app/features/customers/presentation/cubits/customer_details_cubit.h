#pragma once

#include "features/customers/domain/entities/customer.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>

class CustomersRepository;

// One customer on the detail screen.
struct CustomerDetailsState
{
    std::optional<Customer> customer;
    bool isLoading = false;
    std::optional<QString> errorMessage; // the last load's or delete's failure
    bool isDeleting = false;
    bool deleteSuccess = false;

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
    // With `showLoadingIndicator`, a failure is told; without, a failure keeps what is shown
    // silently.
    QCoro::Task<void> loadCustomerDetails(QString id, bool showLoadingIndicator = true);
    QCoro::Task<void> deleteCustomer(QString id);

private:
    std::shared_ptr<CustomersRepository> m_repository;
};
