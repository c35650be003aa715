#pragma once

#include "core/services/printer/receipt_print_job.h"
#include "features/invoices/domain/entities/invoice.h"
#include "features/receipt_settings/domain/entities/receipt_settings.h"

#include <optional>

// The receipt of an invoice as the printer service prints it: the invoice's number, lines and
// amounts, the method in capitals, the customer's name when the sale had a customer, and the
// shop's receipt settings (their number of copies and layout; one plain copy without settings).
ReceiptPrintJob invoiceReceipt(const Invoice &invoice,
                               const std::optional<ReceiptSettings> &settings);
