/*
 * Creates the detail cubit for a transfer screen and closes it when the screen's model is
 * destroyed; the two subclasses differ only in the received flag.
 */
#include "features/stock_transfer/presentation/cubits/transfer_detail_page_model.h"

#include "core/di/service_registry.h"
#include "features/stock_transfer/presentation/cubits/stock_transfer_detail_cubit.h"

TransferDetailPageModel::TransferDetailPageModel(
    std::shared_ptr<StockTransfersRepository> repository, bool received, QObject *parent)
    : QObject(parent)
    , m_detail(new StockTransferDetailCubit(std::move(repository), received, this))
{
}

TransferDetailPageModel::~TransferDetailPageModel()
{
    // The cubit is a QObject child, deleted after this body has run, so it still exists when
    // closed.
    m_detail->close();
}

StockTransferDetailPageModel::StockTransferDetailPageModel(QObject *parent)
    : TransferDetailPageModel(sl<StockTransfersRepository>(), false, parent)
{
}

StockReceivedDetailPageModel::StockReceivedDetailPageModel(QObject *parent)
    : TransferDetailPageModel(sl<StockTransfersRepository>(), true, parent)
{
}
