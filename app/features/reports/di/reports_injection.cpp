/*
 * Registers the factories for the reports page, from the data source up to the data cubit. Each
 * lambda looks up its dependencies when it runs, not when it is registered, so the order of the
 * registrations does not matter here.
 */
#include "core/di/service_registry.h"
#include "core/network/api_service.h"
#include "core/storage/auth_local_provider.h"
#include "features/reports/data/datasources/reports_remote_data_source.h"
#include "features/reports/data/repositories/reports_repository_impl.h"
#include "features/reports/presentation/cubits/reports_data_cubit.h"
#include "features/reports/presentation/cubits/reports_filter_cubit.h"

// The reports page's objects, new on every lookup: the page takes its own filter and builds
// its data holder on it.
void configureReportsDI()
{
    auto &registry = ServiceRegistry::instance();
    registry.registerFactory<ReportsRemoteDataSource>(
        [] { return std::make_shared<ReportsRemoteDataSource>(sl<ApiService>()); });
    registry.registerFactory<ReportsRepository>(
        [] { return std::make_shared<ReportsRepositoryImpl>(sl<ReportsRemoteDataSource>()); });
    registry.registerFactory<ReportsFilterCubit>(
        [] { return std::make_shared<ReportsFilterCubit>(sl<AuthLocalProvider>()); });
    // The filter is looked up anew for this cubit, so a ReportsFilterCubit obtained by a separate
    // lookup is a different object and does not drive these loads.
    registry.registerFactory<ReportsDataCubit>([] {
        return std::make_shared<ReportsDataCubit>(sl<ReportsRepository>(), sl<ReportsFilterCubit>(),
                                                  sl<AuthLocalProvider>());
    });
}
