#pragma once

#include "core/services/printer/receipt_print_job.h"
#include "features/pos/domain/entities/delivery_order.h"
#include "features/receipt_settings/domain/entities/receipt_settings.h"

#include <optional>

// The receipt of a delivery order as the delivery list prints it: the order's number, lines and
// amounts and the customer's name, in the shop's receipt layout (the plain one without
// settings); one copy whatever the settings say, no payment method, round-off or discount.
ReceiptPrintJob deliveryOrderReceipt(const DeliveryOrder &order,
                                     const std::optional<ReceiptSettings> &settings);
