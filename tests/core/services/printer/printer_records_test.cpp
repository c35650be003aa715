/*
 * Checks the plain records around printing: which message key each failure maps to, how a failure
 * reads as text, and how receipt jobs compare. Errors are wrapped as exception pointers, the form
 * in which printerLocalizationKeyFrom takes them.
 */
#include "core/services/printer/printer_exception.h"
#include "core/services/printer/receipt_print_job.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {
// Taking the concrete type as a template parameter matters: make_exception_ptr stores a copy by
// static type, so a base-class parameter would slice the error.
template <typename Error> std::exception_ptr raised(Error error)
{
    return std::make_exception_ptr(std::move(error));
}

TEST(PrinterException, LocalizationKeyOfEachError)
{
    // A cause such as timeout does not change the key. Errors from outside the printer classes,
    // and a null pointer, fall back to the key of a failed print.
    const std::pair<std::exception_ptr, const char *> cases[] = {
        {raised(PrinterBluetoothDisabledException()), "receipt_err_bt_disabled"},
        {raised(PrinterPermissionDeniedException()), "receipt_err_bt_permission"},
        {raised(PrinterNotConnectedException()), "receipt_err_no_printer"},
        {raised(PrinterConnectionFailedException(QStringLiteral("timeout"))),
         "receipt_err_connect"},
        {raised(PrinterWriteFailedException(QStringLiteral("broken pipe"))),
         "receipt_err_print_failed"},
        {raised(PrinterScanFailedException()), "receipt_err_scan"},
        {raised(PrinterException(PrinterFailureCode::noDevicesFound)), "receipt_no_devices"},
        {raised(PrinterException(PrinterFailureCode::invalidBarcode)),
         "label_print_invalid_barcode"},
        {raised(std::invalid_argument("format")), "receipt_err_print_failed"},
        {std::exception_ptr(), "receipt_err_print_failed"},
    };
    for (const auto &[error, key] : cases)
        EXPECT_EQ(printerLocalizationKeyFrom(error), QLatin1StringView(key));
    EXPECT_EQ(PrinterNotConnectedException().localizationKey(),
              QStringLiteral("receipt_err_no_printer"));
}

TEST(PrinterException, TextFormShowsTheCodeAndAnyCause)
{
    // Without a cause the text ends after the code; with one, a colon and the cause follow it.
    EXPECT_EQ(PrinterConnectionFailedException().toString(),
              QStringLiteral("PrinterException(PrinterFailureCode.connectionFailed)"));
    EXPECT_EQ(PrinterWriteFailedException(QStringLiteral("socket closed")).toString(),
              QStringLiteral("PrinterException(PrinterFailureCode.writeFailed: socket closed)"));
    EXPECT_STREQ(PrinterScanFailedException().what(),
                 "PrinterException(PrinterFailureCode.scanFailed)");
}

TEST(ReceiptPrintJob, ComparesByValueAndBuildsTheTestReceipt)
{
    const ReceiptPrintJob job{.receiptNumber = QStringLiteral("INV-1"),
                              .items = {{QStringLiteral("Rice"), QStringLiteral("1"), {}, 50}},
                              .total = 50};
    ReceiptPrintJob same = job;
    EXPECT_EQ(job, same);
    // Copies alone is changed, so the inequality shows that this field takes part in the
    // comparison.
    same.copies = 2;
    EXPECT_NE(job, same);

    const ReceiptPrintJob test = ReceiptPrintJob::test(ReceiptLayout{});
    // Comparing with a job that names three fields also proves that the others keep their
    // defaults; the next check spells out four that must stay unset.
    EXPECT_EQ(test, (ReceiptPrintJob{.isTest = true, .copies = 1, .layout = ReceiptLayout{}}));
    EXPECT_FALSE(test.receiptNumber || test.total || test.customerName || test.paymentMethod);
}
} // namespace
