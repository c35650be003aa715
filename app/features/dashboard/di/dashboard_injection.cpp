#include "core/di/service_registry.h"
#include "core/network/api_service.h"
#include "core/services/active_shop_switch.h"
#include "core/session/active_shop_switch.h"
#include "core/session/auth_status_cubit.h"
#include "core/session/dashboard_filter_cubit.h"
#include "core/shop_figures/dashboard_remote_datasource.h"
#include "core/shop_figures/latest_dashboard_stats.h"
#include "core/storage/auth_local_provider.h"
#include "features/dashboard/data/repositories/dashboard_repository_impl.h"
#include "features/dashboard/presentation/cubits/dashboard_data/dashboard_data_cubit.h"

// The dashboard's statistics: a fresh data source and repository per lookup, one filter and one
// statistics holder for the process, both cleared when the session ends; the figures last loaded,
// for other screens; and the switch of the active shop that every shop selector uses.
void configureDashboardDI()
{
    auto &registry = ServiceRegistry::instance();
    registry.registerFactory<DashboardRemoteDataSource>([] {
        return std::make_shared<DashboardRemoteDataSource>(
            sl<ApiService>(), [] { return sl<AuthLocalProvider>()->activeShopId(); });
    });
    registry.registerFactory<DashboardRepository>(
        [] { return std::make_shared<DashboardRepositoryImpl>(sl<DashboardRemoteDataSource>()); });
    registry.registerSingleton<DashboardFilterCubit>(
        [] { return std::make_shared<DashboardFilterCubit>(); });
    registry.registerSingleton<DashboardDataCubit>([] {
        return std::make_shared<DashboardDataCubit>(sl<DashboardFilterCubit>(),
                                                    sl<DashboardRepository>());
    });
    registry.registerSingleton<LatestDashboardStats>([] {
        return std::make_shared<LatestDashboardStats>(
            LatestDashboardStats{.read = [] { return sl<DashboardDataCubit>()->state().stats; }});
    });
    registry.registerSingleton<ActiveShopSwitch>([] {
        return std::make_shared<ActiveShopSwitch>(ActiveShopSwitch{
            .select =
                [](const QString &shopId, const QString &shopName) {
                    switchActiveShop(sl<DashboardFilterCubit>(),
                                     ServiceRegistry::instance().getIfRegistered<AuthStatusCubit>(),
                                     shopId, shopName);
                },
        });
    });
    sl<AuthStatusCubit>()->registerSessionCleanup([] {
        sl<DashboardDataCubit>()->reset();
        sl<DashboardFilterCubit>()->reset();
    });
}
