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

    QCoro::Task<Either<Failure, PaginatedStockTransfers>>
    getStockTransfers(std::optional<QString> cursor, std::optional<TransferStatus> status,
                      TransferDirection direction) override;
    QCoro::Task<Either<Failure, TransferSummary>>
    getTransferSummary(TransferDirection direction) override;
    QCoro::Task<Either<Failure, StockTransfer>> getStockTransferById(QString id) override;
    QCoro::Task<Either<Failure, bool>> createStockTransfer(StockTransfer transfer) override;
    QCoro::Task<Either<Failure, bool>> moveStockTransfer(QString id, TransferStep step) override;
    QString activeShopId() const override;

    // The text of a step the service did not take.
    static QString stepFailureText(TransferStep step);

private:
    // The text table's "no shop selected" without an active shop.
    std::optional<Failure> missingShop() const;

    std::shared_ptr<StockTransfersRemoteDataSource> m_remote;
    std::function<QString()> m_activeShopId;
};
