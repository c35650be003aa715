/*
 * Registers how the credit feature's data source and repository are built, each from dependencies
 * taken out of the service registry.
 */
#include "core/di/service_registry.h"
#include "core/network/api_service.h"
#include "core/storage/auth_local_provider.h"
#include "features/credit/data/datasources/credit_remote_data_source.h"
#include "features/credit/data/repositories/credit_repository_impl.h"

void configureCreditDI()
{
    auto &registry = ServiceRegistry::instance();
    registry.registerFactory<CreditRemoteDataSource>(
        [] { return std::make_shared<CreditRemoteDataSource>(sl<ApiService>()); });
    // Registered under the interface, so whoever asks for CreditRepository does not depend on the
    // implementation.
    registry.registerFactory<CreditRepository>([] {
        return std::make_shared<CreditRepositoryImpl>(sl<CreditRemoteDataSource>(),
                                                      sl<AuthLocalProvider>());
    });
}
