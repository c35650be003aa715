/*
 * Registers how the customer feature's data source and repository are built. The lookups of their
 * dependencies sit inside the factories, so they happen when a factory runs. The repository is
 * registered under its interface, which hides the implementation from callers.
 */
#include "core/di/service_registry.h"
#include "core/network/api_service.h"
#include "core/storage/auth_local_provider.h"
#include "features/customers/data/datasources/customers_remote_data_source.h"
#include "features/customers/data/repositories/customers_repository_impl.h"

void configureCustomersDI()
{
    auto &registry = ServiceRegistry::instance();
    registry.registerFactory<CustomersRemoteDataSource>(
        [] { return std::make_shared<CustomersRemoteDataSource>(sl<ApiService>()); });
    registry.registerFactory<CustomersRepository>([] {
        return std::make_shared<CustomersRepositoryImpl>(sl<CustomersRemoteDataSource>(),
                                                         sl<AuthLocalProvider>());
    });
}
