/*
 * Wires the purchasing feature into the service registry as a chain: a state holder asks for the
 * repository interface, which is built over the remote data source, which is built over the API
 * service. Each lambda looks up its dependencies when it runs, so the order of the registrations
 * here does not matter. ApiService and AuthLocalProvider are not registered here and must be in
 * the registry before the first purchasing object is built.
 */
#include "core/di/service_registry.h"
#include "core/network/api_service.h"
#include "core/storage/auth_local_provider.h"
#include "features/purchases/data/datasources/purchases_remote_data_source.h"
#include "features/purchases/data/repositories/purchases_repository_impl.h"
#include "features/purchases/presentation/cubits/add_purchase_order_cubit.h"
#include "features/purchases/presentation/cubits/add_supplier_cubit.h"
#include "features/purchases/presentation/cubits/purchase_order_details_cubit.h"
#include "features/purchases/presentation/cubits/purchases_page_model.h"
#include "features/purchases/presentation/cubits/receive_purchase_order_cubit.h"

// Every entry is a factory: each screen takes fresh state holders, each over a repository of
// its own. The purchases screen's holder keeps its tab, its order list and its supplier list.
void configurePurchasesDI()
{
    auto &registry = ServiceRegistry::instance();
    registry.registerFactory<PurchasesRemoteDataSource>(
        [] { return std::make_shared<PurchasesRemoteDataSource>(sl<ApiService>()); });
    // Registered under the interface, so the holders below name only PurchasesRepository and the
    // implementation can be exchanged here alone.
    registry.registerFactory<PurchasesRepository>([] {
        return std::make_shared<PurchasesRepositoryImpl>(sl<PurchasesRemoteDataSource>(),
                                                         sl<AuthLocalProvider>());
    });
    registry.registerFactory<PurchasesPageModel>(
        [] { return std::make_shared<PurchasesPageModel>(sl<PurchasesRepository>()); });
    // Built without a repository argument, unlike the holders around it.
    registry.registerFactory<AddSupplierCubit>([] { return std::make_shared<AddSupplierCubit>(); });
    registry.registerFactory<AddPurchaseOrderCubit>(
        [] { return std::make_shared<AddPurchaseOrderCubit>(sl<PurchasesRepository>()); });
    registry.registerFactory<ReceivePurchaseOrderCubit>(
        [] { return std::make_shared<ReceivePurchaseOrderCubit>(sl<PurchasesRepository>()); });
    registry.registerFactory<PurchaseOrderDetailsCubit>(
        [] { return std::make_shared<PurchaseOrderDetailsCubit>(sl<PurchasesRepository>()); });
}
