/*
 * Answers the stock transfer calls from scripted values and records them, and can hold an answer
 * back until the test lets it go. While hold is set, the list, read, create and move calls each
 * record themselves and then wait at a new gate; the summary is answered without waiting.
 * release() opens a gate by its place in the order the calls were held. An opened gate stays in
 * the list, so later indexes do not shift.
 */
#include "scripted_transfers_repository.h"

#include "core/network/failures.h"

#include <QCoro/QCoroSignal>

class ScriptedTransfersRepository::Gate : public QObject
{
    Q_OBJECT

public:
    bool released = false;

signals:
    void opened();
};

ScriptedTransfersRepository::ScriptedTransfersRepository() = default;
ScriptedTransfersRepository::~ScriptedTransfersRepository() = default;

void ScriptedTransfersRepository::release(int index)
{
    // An index outside the list gives a null gate, so releasing a call that was never held does
    // nothing.
    const auto gate = m_gates.value(index);
    if (!gate || gate->released)
        return;
    // Set before the signal, so code run by the signal that releases the same gate again returns
    // early.
    gate->released = true;
    emit gate->opened();
}

int ScriptedTransfersRepository::heldCount() const
{
    // Counts released gates too, so it tells how many calls were held so far, not how many still
    // wait.
    return int(m_gates.size());
}

QString ScriptedTransfersRepository::pageKey(std::optional<TransferStatus> status,
                                             const QString &cursor)
{
    // No status with cursor "1" gives "/1"; a status puts its word before the slash.
    return (status ? TransferStatuses::word(*status) : QString()) + u'/' + cursor;
}

QCoro::Task<void> ScriptedTransfersRepository::waitIfHeld()
{
    // Read once per call: clearing hold later does not free a call that already waits.
    if (!hold)
        co_return;
    auto gate = std::make_shared<Gate>();
    m_gates.append(gate);
    co_await qCoro(gate.get(), &Gate::opened);
}

QCoro::Task<Either<Failure, PaginatedStockTransfers>>
ScriptedTransfersRepository::getStockTransfers(std::optional<QString> cursor,
                                               std::optional<TransferStatus> status,
                                               TransferDirection direction)
{
    listCalls.append({cursor, status, direction});
    const QString key = pageKey(status, cursor.value_or(QStringLiteral("1")));
    co_await waitIfHeld();
    // Looked up after the wait, so a page scripted while the call is held still counts. The
    // direction is recorded but is not part of the key.
    co_return answer(pages.value(key));
}

QCoro::Task<Either<Failure, TransferSummary>>
ScriptedTransfersRepository::getTransferSummary(TransferDirection)
{
    co_return answer(summary);
}

QCoro::Task<Either<Failure, StockTransfer>>
ScriptedTransfersRepository::getStockTransferById(QString id)
{
    ++transferReads;
    co_await waitIfHeld();
    // A scripted failure takes precedence over the not-found answer for an unknown id.
    if (failure.isEmpty() && !transfers.contains(id))
        co_return Either<Failure, StockTransfer>::left(
            Failure::server(QStringLiteral("Stock transfer not found")));
    co_return answer(transfers.value(id));
}

QCoro::Task<Either<Failure, bool>>
ScriptedTransfersRepository::createStockTransfer(StockTransfer transfer)
{
    created.append(transfer);
    co_await waitIfHeld();
    co_return answer(true);
}

QCoro::Task<Either<Failure, bool>> ScriptedTransfersRepository::moveStockTransfer(QString id,
                                                                                  TransferStep step)
{
    stepCalls.append({id, step});
    co_await waitIfHeld();
    co_return answer(true);
}

StockTransfer transferOf(const QString &id, TransferStatus status, const QString &from,
                         const QString &to)
{
    return {.id = id,
            .fromShopId = from,
            .fromShopName = QStringLiteral("Shop ") + from,
            .toShopId = to,
            .toShopName = QStringLiteral("Shop ") + to,
            .date = QDateTime(QDate(2026, 3, 5), QTime(9, 5)),
            .status = status,
            .items = {{.productId = QStringLiteral("p1"),
                       .productName = QStringLiteral("Rice"),
                       .quantity = 2.5,
                       .unit = QStringLiteral("kg")}}};
}

#include "scripted_transfers_repository.moc"
