#pragma once

#include "core/services/printer/receipt_print_job.h"
#include "features/invoices/domain/entities/invoice.h"
#include "features/receipt_settings/domain/entities/receipt_settings.h"

#include <optional>

// The receipt of an invoice as the sale printed it: the invoice's number, the sale's time on
// the shop's clock, its lines with their quantities in full, the amounts, the method in
// capitals (with "UDHAAR" when part stays owed) with what was paid and what stays owed, the
// customer's name when the sale had a customer, and the shop's receipt settings (their number
// of copies and layout; one plain copy without settings).
ReceiptPrintJob invoiceReceipt(const Invoice &invoice,
                               const std::optional<ReceiptSettings> &settings);
