#pragma once

#include "features/stock_transfer/domain/repositories/stock_transfers_repository.h"

#include <functional>
#include <memory>

class StockTransfersRemoteDataSource;

// StockTransfersRepository over the REST calls; `activeShopId` reads the session's active shop
// ("" for none).
class StockTransfersRepositoryImpl : public StockTransfersRepository
{
public:
    StockTransfersRepositoryImpl(std::shared_ptr<StockTransfersRemoteDataSource> remote,
                                 std::function<QString()> activeShopId);

    QCoro::Task<PaginatedStockTransfers> getStockTransfers(std::optional<QString> cursor,
                                                           std::optional<TransferStatus> status,
                                                           TransferDirection direction) override;
    QCoro::Task<TransferSummary> getTransferSummary(TransferDirection direction) override;
    QCoro::Task<StockTransfer> getStockTransferById(QString id) override;
    QCoro::Task<void> createStockTransfer(StockTransfer transfer) override;
    QCoro::Task<void> moveStockTransfer(QString id, TransferStep step) override;
    QString activeShopId() const override;

    // The text of a step the service did not take.
    static QString stepFailureText(TransferStep step);

private:
    void requireShop() const;

    std::shared_ptr<StockTransfersRemoteDataSource> m_remote;
    std::function<QString()> m_activeShopId;
};
