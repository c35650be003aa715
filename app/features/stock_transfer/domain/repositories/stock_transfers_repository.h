#pragma once

#include "core/network/failures.h"
#include "features/stock_transfer/domain/entities/stock_transfer.h"
#include "platform/either.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// Which transfers of the active shop a list asks for: those it sends or receives, or only
// those coming in to it.
enum class TransferDirection { both, incoming };

// A step of a transfer's life, each taken only from the step before it.
enum class TransferStep { approve, dispatch, receive, cancel };

// The stock transfers of the active shop, the one data layer of the transfer and stock received
// screens. The shop travels in the client's shop header; without an active shop nothing is sent
// and every call fails with the text table's "no shop selected". Every failure is a Failure with
// the text to show: the service's message, the error model's offline or service text for a call
// without a verdict, else the operation's own text.
class StockTransfersRepository
{
public:
    virtual ~StockTransfersRepository() = default;

    // One page of 10 transfers, newest first; the cursor is the page number as text (page 1
    // without one, or for one that is not a number).
    virtual QCoro::Task<Either<Failure, PaginatedStockTransfers>>
    getStockTransfers(std::optional<QString> cursor, std::optional<TransferStatus> status,
                      TransferDirection direction) = 0;
    virtual QCoro::Task<Either<Failure, TransferSummary>>
    getTransferSummary(TransferDirection direction) = 0;
    virtual QCoro::Task<Either<Failure, StockTransfer>> getStockTransferById(QString id) = 0;
    // Sends the new transfer; its sync id (else its local id) makes a repeated request (a retry
    // after a time-out) create it once. True once the service took it.
    virtual QCoro::Task<Either<Failure, bool>> createStockTransfer(StockTransfer transfer) = 0;
    // True once the service took the step.
    virtual QCoro::Task<Either<Failure, bool>> moveStockTransfer(QString id, TransferStep step) = 0;

    // The session's active shop; empty without one.
    virtual QString activeShopId() const = 0;

    static constexpr int pageSize = 10;
};
