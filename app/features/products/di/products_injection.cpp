/*
 * Tells the registry how to build the catalogue's objects, from the category ranking and remote
 * source up to the repository, label printing and the product form. AuthStatusCubit must be
 * registered beforehand, because configureProductsDI resolves it at once to add its cleanup; what
 * the builder lambdas need is looked up when they run.
 */
#include "core/di/service_registry.h"
#include "core/network/api_service.h"
#include "core/services/printer/printer_service.h"
#include "core/session/auth_status_cubit.h"
#include "core/shop_figures/dashboard_remote_datasource.h"
#include "core/storage/auth_local_provider.h"
#include "core/storage/shared_pref.h"
#include "features/products/data/datasources/products_remote_data_source.h"
#include "features/products/data/local/category_cache.h"
#include "features/products/data/local/shop_category_stats_local_data_source.h"
#include "features/products/data/repositories/category_id_table.h"
#include "features/products/data/repositories/products_repository_impl.h"
#include "features/products/presentation/form/add_product_cubit.h"
#include "features/products/presentation/label_printing/product_label_print_service.h"
#include "platform/async/detach.h"

void configureCategoryRankingDI()
{
    ServiceRegistry::instance().registerSingleton<ShopCategoryStatsLocalDataSource>([] {
        // The source gets two functions, one loading the settings and one fetching a shop's
        // statistics. The dashboard source is looked up at each fetch, so it need not be
        // registered yet when the ranking is built.
        return std::make_shared<ShopCategoryStatsLocalDataSource>(
            [] { return SharedPref::load(); },
            [](QString shopId) {
                return sl<DashboardRemoteDataSource>()->getCategoryStats(shopId);
            });
    });
}

void configureProductsDI()
{
    configureCategoryRankingDI();
    auto &registry = ServiceRegistry::instance();
    registry.registerFactory<ProductsRemoteDataSource>([] {
        return std::make_shared<ProductsRemoteDataSource>(sl<ApiService>(),
                                                          sl<AuthLocalProvider>());
    });
    // However many repositories are built, they agree on placeholder ids, because those live in
    // the static CategoryIdTable.
    registry.registerFactory<ProductsRepository>([] {
        return std::make_shared<ProductsRepositoryImpl>(sl<ProductsRemoteDataSource>(),
                                                        sl<ShopCategoryStatsLocalDataSource>());
    });
    registry.registerSingleton<ProductLabelPrintService>([] {
        return std::make_shared<ProductLabelPrintService>(sl<ProductsRepository>(),
                                                          sl<PrinterService>());
    });
    registry.registerFactory<AddProductCubit>(
        [] { return std::make_shared<AddProductCubit>(sl<ProductsRepository>()); });
    // Categories belong to the signed-in user's shop: forget them when the session ends.
    sl<AuthStatusCubit>()->registerSessionCleanup([] {
        // The id table is empty at once, while clearing the stored cache is a task that the
        // callback starts without waiting for it.
        CategoryIdTable::clear();
        detach(CategoryCache::clear());
    });
    // Needs the ranking registration made at the top. Being detached, it may still be running when
    // this function returns.
    detach(sl<ShopCategoryStatsLocalDataSource>()->init());
}
