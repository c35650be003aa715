#pragma once

#include "features/customers/domain/repositories/customers_repository.h"
#include "platform/http/http_request.h"

#include <memory>

class AuthLocalProvider;
class CustomersRemoteDataSource;

// CustomersRepository over the remote data source, for the session's active shop read at each
// call.
class CustomersRepositoryImpl : public CustomersRepository
{
public:
    CustomersRepositoryImpl(std::shared_ptr<CustomersRemoteDataSource> remote,
                            std::shared_ptr<AuthLocalProvider> session);

    QCoro::Task<Either<Failure, PaginatedCustomers>>
    getCustomers(std::optional<QString> cursor, CustomerFilters filters, QString search) override;
    QCoro::Task<Either<Failure, CustomerSummary>> getCustomerSummary() override;
    QCoro::Task<Either<Failure, Customer>> getCustomerDetails(QString customerId) override;
    QCoro::Task<Either<AddCustomerFailure, Customer>> addCustomer(Customer customer,
                                                                  QString idempotencyKey) override;
    QCoro::Task<Either<Failure, Customer>> updateCustomer(Customer customer) override;
    QCoro::Task<Either<Failure, bool>> deleteCustomer(QString customerId) override;

    // The bodies of a create and an update, members in the service's order.
    static HttpBody createBody(const Customer &customer);
    static HttpBody updateBody(const Customer &customer);

private:
    std::shared_ptr<CustomersRemoteDataSource> m_remote;
    std::shared_ptr<AuthLocalProvider> m_session;
};
