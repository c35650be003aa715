#include "core/di/service_registry.h"
#include "features/stock_transfer/presentation/cubits/transfer_detail_page_model.h"
#include "features/stock_transfer/presentation/cubits/transfer_list_page_model.h"

// The stock received screens' state holders (the incoming side of the transfer models), each a
// factory over the repository configureStockTransferDI registers: the list with its header
// figures, and one transfer's detail.
void configureStockReceivedDI()
{
    auto &registry = ServiceRegistry::instance();
    registry.registerFactory<StockReceivedPageModel>(
        [] { return std::make_shared<StockReceivedPageModel>(); });
    registry.registerFactory<StockReceivedDetailPageModel>(
        [] { return std::make_shared<StockReceivedDetailPageModel>(); });
}
