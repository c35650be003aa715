/*
 * Builds the test job by naming three fields, so the others keep their declared defaults.
 */
#include "core/services/printer/receipt_print_job.h"

ReceiptPrintJob ReceiptPrintJob::test(const std::optional<ReceiptLayout> &layout)
{
    return {.isTest = true, .copies = 1, .layout = layout};
}
