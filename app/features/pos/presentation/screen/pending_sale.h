#pragma once

#include "features/pos/domain/entities/booked_sale.h"
#include "features/pos/domain/entities/cart_item.h"
#include "features/pos/domain/entities/sale_scope.h"
#include "features/receipt_settings/domain/entities/receipt_settings.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <memory>
#include <optional>

// One checkout: the lines and bill it sells, the settings read for it and who sells it; once
// booked, the order as it was sent and the answer, which its receipt prints (the next sale
// may start before the receipt prints).
struct PendingSale
{
    SaleScope scope; // whose cart the lines are
    QList<CartItem> items;
    double bill = 0;
    std::optional<ReceiptSettings> settings;
    QString cashierName;
    std::optional<BookedSale> booked;
    bool receiptKept = false; // stored as an unprinted receipt until it prints
    // Held from the booking until the receipt is settled: a close waits for it.
    std::shared_ptr<const void> receiptOnItsWay;
};

// The shop's receipt settings being read while the order is on its way; none when they could not
// be read.
using PendingSettingsRead = QCoro::Task<std::optional<ReceiptSettings>>;
