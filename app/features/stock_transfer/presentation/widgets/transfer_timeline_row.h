#pragma once

#include "features/stock_transfer/domain/entities/stock_transfer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

// One step of a transfer's life on its detail screens, keyed by the step. Roles: label (the
// step's text key, "transfer_approved_by"), value (who took it, or "In transit") and time (the
// date and time shown, empty when the service gave none).
struct TransferTimelineRow
{
    QString label;
    QString value;
    QString time;

    QString key() const { return label; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const TransferTimelineRow &) const = default;

    // The transfer's steps in the order requested, approved, dispatched, received; a step
    // the transfer has not taken has no row.
    static QList<TransferTimelineRow> of(const StockTransfer &transfer);
};
