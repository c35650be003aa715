#pragma once

#include "core/network/failures.h"
#include "features/customers/domain/entities/customer.h"
#include "features/customers/domain/entities/customer_filters.h"
#include "platform/either.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// A new customer the service refused: why, and, when the shop already has a customer with that
// phone, that customer as the refusal names them (id, name and phone).
struct AddCustomerFailure : Failure
{
    std::optional<Customer> existing;

    bool operator==(const AddCustomerFailure &) const = default;
};

// The active shop's customer book. Without an active shop nothing is sent and every call fails
// with the "no shop selected" text. A refused call fails with the service's message; a call
// that got no verdict (no answer, a service fault, an unreadable answer) with the error model's
// offline or service text.
class CustomersRepository
{
public:
    virtual ~CustomersRepository() = default;

    // One page of 8: the cursor is the page number as text, none for the first page.
    virtual QCoro::Task<Either<Failure, PaginatedCustomers>>
    getCustomers(std::optional<QString> cursor, CustomerFilters filters, QString search) = 0;
    virtual QCoro::Task<Either<Failure, CustomerSummary>> getCustomerSummary() = 0;
    virtual QCoro::Task<Either<Failure, Customer>> getCustomerDetails(QString customerId) = 0;
    // Creates the customer with its signed opening balance (`totalBalance`) and answers it as
    // stored. The caller keeps one idempotency key for one customer across retries, so that a
    // repeated request creates one customer. A phone another customer of the shop has is
    // refused with the service's message, naming that customer.
    virtual QCoro::Task<Either<AddCustomerFailure, Customer>>
    addCustomer(Customer customer, QString idempotencyKey) = 0;
    // Saves the customer named by its id: every field the form edits, a cleared one as null so
    // that the service clears it; the balance is not sent. Answers the customer as stored, or
    // as given when the answer does not carry it. An answer that says it failed is a failure.
    virtual QCoro::Task<Either<Failure, Customer>> updateCustomer(Customer customer) = 0;
    virtual QCoro::Task<Either<Failure, bool>> deleteCustomer(QString customerId) = 0;
};
