#pragma once

#include "features/stock_transfer/domain/entities/stock_transfer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

// One transfer card of the transfer lists, keyed by the transfer's id. Roles: transferId,
// number (the transfer number, else the id), status (the status's name: "pending",
// "approved", "dispatched", "completed", "cancelled"), fromShopName, toShopName, itemsText
// ("3 Items (5.5 Qty)") and dateText ("Mar 05, 2026").
struct TransferCardRow
{
    StockTransfer transfer;

    static TransferCardRow of(const StockTransfer &transfer) { return {transfer}; }
    QString key() const { return transfer.id; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const TransferCardRow &) const = default;

    static QString statusName(TransferStatus status);
    static QString itemsText(const StockTransfer &transfer);
};
