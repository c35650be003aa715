#pragma once

#include "features/stock_transfer/domain/repositories/stock_transfers_repository.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <memory>

// A stock transfers repository for state holder tests. Lists are answered from `pages` by
// status name ("" for all) and cursor ("1" without one), transfers from `transfers` by id;
// `failure`, when set, is the failure of every call. While `hold` is set a call waits until the
// test answers it with release(). Creates and steps are recorded.
class ScriptedTransfersRepository : public StockTransfersRepository
{
public:
    struct ListCall
    {
        std::optional<QString> cursor;
        std::optional<TransferStatus> status;
        TransferDirection direction;
    };
    struct StepCall
    {
        QString id;
        TransferStep step;
    };

    QHash<QString, PaginatedStockTransfers> pages; // key: "<status>/<cursor>"
    QHash<QString, StockTransfer> transfers;
    TransferSummary summary;
    QString failure;
    bool failureMayBeDone = false; // the failure is one without a verdict
    bool hold = false;
    QString shop = QStringLiteral("1");
    QList<ListCall> listCalls;
    QList<StepCall> stepCalls;
    int transferReads = 0; // calls of getStockTransferById
    QList<StockTransfer> created;

    ScriptedTransfersRepository();
    ~ScriptedTransfersRepository() override;

    // Answers held call number `index` (0-based over all held calls).
    void release(int index);
    int heldCount() const;

    static QString pageKey(std::optional<TransferStatus> status, const QString &cursor);

    QCoro::Task<Either<Failure, PaginatedStockTransfers>>
    getStockTransfers(std::optional<QString> cursor, std::optional<TransferStatus> status,
                      TransferDirection direction) override;
    QCoro::Task<Either<Failure, TransferSummary>>
    getTransferSummary(TransferDirection direction) override;
    QCoro::Task<Either<Failure, StockTransfer>> getStockTransferById(QString id) override;
    QCoro::Task<Either<Failure, bool>> createStockTransfer(StockTransfer transfer) override;
    QCoro::Task<Either<Failure, bool>> moveStockTransfer(QString id, TransferStep step) override;
    QString activeShopId() const override { return shop; }

private:
    QCoro::Task<void> waitIfHeld();
    // The scripted failure, else `value`.
    template <typename T> Either<Failure, T> answer(T value) const
    {
        if (!failure.isEmpty()) {
            Failure failed = Failure::server(failure);
            failed.mayBeDone = failureMayBeDone;
            return Either<Failure, T>::left(failed);
        }
        return Either<Failure, T>::right(std::move(value));
    }

    class Gate;
    QList<std::shared_ptr<Gate>> m_gates;
};

// A transfer with that id between two shops, in that status, with one 2.5 kg line.
StockTransfer transferOf(const QString &id, TransferStatus status,
                         const QString &from = QStringLiteral("1"),
                         const QString &to = QStringLiteral("2"));
