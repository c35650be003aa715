/*
 * Translates transfer statuses to and from the service's words, and works out the figures and ids
 * that screens show for a transfer. The totals and the display number prefer what the service sent
 * and fall back on the transfer's own lines or id.
 */
#include "features/stock_transfer/domain/entities/stock_transfer.h"

namespace TransferStatuses {

QString word(TransferStatus status)
{
    switch (status) {
    case TransferStatus::pending:
        return QStringLiteral("REQUESTED");
    case TransferStatus::approved:
        return QStringLiteral("APPROVED");
    case TransferStatus::dispatched:
        return QStringLiteral("IN_TRANSIT");
    case TransferStatus::completed:
        return QStringLiteral("RECEIVED");
    case TransferStatus::cancelled:
        break;
    }
    return QStringLiteral("CANCELLED");
}

TransferStatus fromWord(const QString &word)
{
    // Spaces and case are dropped before comparing, so " in_transit " reads as dispatched.
    const QString upper = word.trimmed().toUpper();
    if (upper == u"APPROVED")
        return TransferStatus::approved;
    if (upper == u"IN_TRANSIT" || upper == u"DISPATCHED")
        return TransferStatus::dispatched;
    if (upper == u"RECEIVED" || upper == u"COMPLETED")
        return TransferStatus::completed;
    if (upper == u"CANCELLED")
        return TransferStatus::cancelled;
    // "REQUESTED" has no test of its own: it gets its right answer from this fallback, so changing
    // the fallback changes that word too.
    return TransferStatus::pending;
}

TransferStatus ofReceived(ReceivedStatus status)
{
    switch (status) {
    case ReceivedStatus::pending:
        return TransferStatus::pending;
    case ReceivedStatus::received:
        return TransferStatus::completed;
    case ReceivedStatus::cancelled:
        break;
    }
    return TransferStatus::cancelled;
}

} // namespace TransferStatuses

TransferItem TransferItem::withQuantity(double newQuantity) const
{
    TransferItem copy = *this;
    copy.quantity = newQuantity;
    return copy;
}

double StockTransfer::totalQuantity() const
{
    if (serverTotalQuantity)
        return *serverTotalQuantity;
    double sum = 0;
    for (const TransferItem &item : items)
        sum += item.quantity;
    return sum;
}

qint64 StockTransfer::totalUniqueItems() const
{
    return totalItems.value_or(items.size());
}

QString StockTransfer::displayNumber() const
{
    return transferNo.value_or(id);
}

QString StockTransfer::localId(const QDateTime &now)
{
    // With the clock at 1700000000000 ms, dropping five digits leaves "TRF-00000000"; a 13-digit
    // time gives eight digits.
    return QStringLiteral("TRF-") + QString::number(now.toMSecsSinceEpoch()).mid(5);
}
