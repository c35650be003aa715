/*
 * Tells the registry how to build the portal's remote data source and repository, the repository
 * on top of the data source and the data source on top of the API service.
 */
#include "core/di/service_registry.h"
#include "core/network/api_service.h"
#include "features/customer_portal/data/datasources/customer_portal_remote_data_source.h"
#include "features/customer_portal/data/repositories/customer_portal_repository_impl.h"

void configureCustomerPortalDI()
{
    auto &registry = ServiceRegistry::instance();
    registry.registerFactory<CustomerPortalRemoteDataSource>(
        [] { return std::make_shared<CustomerPortalRemoteDataSource>(sl<ApiService>()); });
    // Keyed by the interface, which is the type the state holders ask for.
    registry.registerFactory<CustomerPortalRepository>([] {
        return std::make_shared<CustomerPortalRepositoryImpl>(sl<CustomerPortalRemoteDataSource>());
    });
}
