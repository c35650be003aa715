/*
 * Registers how the transfer data layer is built: the remote data source over ApiService, and the
 * repository over that source.
 */
#include "core/di/service_registry.h"
#include "core/network/api_service.h"
#include "core/storage/auth_local_provider.h"
#include "features/stock_transfer/data/datasources/stock_transfers_remote_data_source.h"
#include "features/stock_transfer/data/repositories/stock_transfers_repository_impl.h"

void configureStockTransferDI()
{
    auto &registry = ServiceRegistry::instance();
    registry.registerFactory<StockTransfersRemoteDataSource>(
        [] { return std::make_shared<StockTransfersRemoteDataSource>(sl<ApiService>()); });
    registry.registerFactory<StockTransfersRepository>([] {
        // The shop is looked up at each call, so a repository already built follows a change of
        // active shop.
        return std::make_shared<StockTransfersRepositoryImpl>(
            sl<StockTransfersRemoteDataSource>(),
            [] { return sl<AuthLocalProvider>()->activeShopId(); });
    });
}
