#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// Where a transfer stands, in the order screens list the statuses.
enum class TransferStatus { pending, approved, dispatched, completed, cancelled };

// The stock received list's filter: pending, received (completed) and cancelled transfers.
enum class ReceivedStatus { pending, received, cancelled };

namespace TransferStatuses {
// The service's word for a status ("REQUESTED", "APPROVED", "IN_TRANSIT", "RECEIVED",
// "CANCELLED").
QString word(TransferStatus status);
// A status word of the service, case ignored; "PENDING", "DISPATCHED" and "COMPLETED" are read
// too. Any other word, and none, read as pending.
TransferStatus fromWord(const QString &word);
// The transfer status a received-list filter asks for.
TransferStatus ofReceived(ReceivedStatus status);
} // namespace TransferStatuses

// One line of a transfer.
struct TransferItem
{
    QString productId;
    QString productName;
    QString sku;
    double quantity = 0; // as entered in the form, or as the service reports it
    QString unit;        // a unit label such as "pcs" or "kg"
    bool isCountable = true;
    double availableStock = 0; // the source shop's stock when the line was picked; never sent
    std::optional<qint64> id;
    std::optional<double> requestedQty;
    std::optional<double> sentQty;
    std::optional<double> receivedQty;
    std::optional<QDateTime> createdAt;
    std::optional<qint64> stockTransferId;

    TransferItem withQuantity(double newQuantity) const;

    bool operator==(const TransferItem &) const = default;
};

// A movement of stock from one of the owner's shops (the source) to another (the destination).
struct StockTransfer
{
    QString id; // the service's id; a local "TRF-..." id for a transfer not sent yet
    QString fromShopId;
    QString fromShopName;
    QString toShopId;
    QString toShopName;
    QDateTime date; // the date lists show
    TransferStatus status = TransferStatus::pending;
    QList<TransferItem> items;
    std::optional<QString> note;
    std::optional<QString> transferNo; // shown in place of the id when present
    std::optional<qint64> requestedBy;
    std::optional<qint64> approvedBy;
    std::optional<qint64> receivedBy;
    std::optional<QDateTime> approvedAt;
    std::optional<QDateTime> dispatchedAt;
    std::optional<QDateTime> receivedAt;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<QString> syncId;
    std::optional<QString> requestedByName;
    std::optional<QString> approvedByName;
    std::optional<QString> receivedByName;
    std::optional<qint64> totalItems;
    std::optional<double> serverTotalQuantity;

    // The service's total when it gave one (0 included), else the sum of the lines.
    double totalQuantity() const;
    // The service's count of lines when it gave one, else the number of lines.
    qint64 totalUniqueItems() const;
    // The transfer number, or the id without one.
    QString displayNumber() const;
    // The local id of a transfer put together on this machine: "TRF-" and the milliseconds
    // since the epoch without their first five digits.
    static QString localId(const QDateTime &now);

    bool operator==(const StockTransfer &) const = default;
};

// The number of transfers in each status.
struct TransferSummary
{
    qint64 total = 0;
    qint64 pending = 0;
    qint64 approved = 0;
    qint64 dispatched = 0;
    qint64 completed = 0;
    qint64 cancelled = 0;

    bool operator==(const TransferSummary &) const = default;
};

// One page of the transfer list.
struct PaginatedStockTransfers
{
    QList<StockTransfer> transfers;
    bool hasMore = false;
    std::optional<QString> nextCursor; // the next page's number as text
};
