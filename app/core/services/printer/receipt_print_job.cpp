#include "core/services/printer/receipt_print_job.h"

ReceiptPrintJob ReceiptPrintJob::test(const std::optional<ReceiptSettings> &settings)
{
    return {.isTest = true, .copies = 1, .settings = settings};
}
