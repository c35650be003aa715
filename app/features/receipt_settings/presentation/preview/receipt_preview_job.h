#pragma once

#include "core/services/printer/receipt_print_job.h"
#include "features/receipt_settings/domain/entities/receipt_settings.h"

// The sample receipt of the live preview as a print job: the settings' sample lines, totals,
// customer and payment, with a sample receipt number, so that the preview is the receipt
// encoder's own output for these settings.
namespace ReceiptPreviewJob {

ReceiptPrintJob of(const ReceiptSettings &settings);
QString sampleReceiptNumber();

} // namespace ReceiptPreviewJob
