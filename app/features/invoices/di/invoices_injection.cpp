/*
 * Registers how the invoice data source and repository are built. The factories look up their
 * dependencies when they run, not here, so the two may be registered in either order, but before
 * the first sl<InvoicesRepository>().
 */
#include "core/di/service_registry.h"
#include "core/network/api_service.h"
#include "core/storage/auth_local_provider.h"
#include "features/invoices/data/datasources/invoices_remote_data_source.h"
#include "features/invoices/data/repositories/invoices_repository_impl.h"

void configureInvoicesDI()
{
    auto &registry = ServiceRegistry::instance();
    registry.registerFactory<InvoicesRemoteDataSource>(
        [] { return std::make_shared<InvoicesRemoteDataSource>(sl<ApiService>()); });
    registry.registerFactory<InvoicesRepository>([] {
        return std::make_shared<InvoicesRepositoryImpl>(sl<InvoicesRemoteDataSource>(),
                                                        sl<AuthLocalProvider>());
    });
}
