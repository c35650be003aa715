// Measures how fast receipts and labels are encoded: a 12-line 58 mm receipt with its barcode,
// an ESC/POS label with a QR code, and raster labels (EAN-13 bars, QR symbol). Prints one line
// per kind with the number encoded per second.
#include "bench_common/window_bench.h"
#include "core/services/printer/receipt_escpos_encoder.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>

namespace {
// Builds one fixed job that main encodes over and over, so each round handles the same input. The
// layout switches on GST number, cashier name, customer details, barcode and tax together, which
// keeps the optional parts in the measured work.
ReceiptPrintJob twelveLineReceipt()
{
    const ReceiptLayout layout{.headerMessage = QStringLiteral("Quality you can trust"),
                               .footerMessage =
                                   QStringLiteral("Goods once sold will not be taken back"),
                               .paperWidth = ReceiptPaperWidth::mm58,
                               .showGstNumber = true,
                               .showCashierName = true,
                               .showCustomerDetails = true,
                               .showBarcode = true,
                               .showTax = true,
                               .storeName = QStringLiteral("Asha Kirana Stores"),
                               .gstin = QStringLiteral("27ABCDE1234F1Z5")};
    ReceiptPrintJob job{.receiptNumber = QStringLiteral("INV-2026-000123"),
                        .subtotal = 2945,
                        .tax = 147.25,
                        .roundOff = -0.25,
                        .discount = 20,
                        .layout = layout,
                        .customerName = QStringLiteral("Anita Deshmukh"),
                        .paymentMethod = QStringLiteral("upi")};
    double total = 0;
    for (int line = 1; line <= 12; ++line) {
        const double amount = 12.5 * line + 0.75;
        job.items.append({QStringLiteral("Product number %1 of the shelf").arg(line),
                          QString::number(line % 3 + 0.5),
                          line % 2 ? QStringLiteral("kg") : QString(), amount});
        total += amount;
    }
    job.total = total + 147.25 - 20 - 0.25;
    return job;
}

// Takes any callable whose result has a size() and returns timed calls per second. The sizes are
// summed so that each result is used, and a sum of zero is reported on stderr while the rate is
// still returned.
template <typename Encode> double perSecond(int rounds, Encode encode)
{
    qsizetype bytes = 0;
    // Untimed calls come first, a tenth of the rounds plus one: 5001 for 50000, and still one when
    // rounds is 0.
    for (int warm = 0; warm < rounds / 10 + 1; ++warm)
        bytes += encode().size();
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < rounds; ++round)
        bytes += encode().size();
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (bytes == 0)
        std::fputs("nothing was encoded\n", stderr);
    return rounds / seconds;
}

// The labels differ only in their barcode text, so differences between their rates come from that
// text and the printer name.
LabelPrintJob labelOf(const QString &barcode)
{
    return LabelPrintJob::fromProduct(QStringLiteral("Toor Dal 1kg"), QStringLiteral("TD-1"), 145,
                                      barcode, QStringLiteral("Asha"));
}
} // namespace

int main(int argc, char *argv[])
{
    // Must come before the QGuiApplication, which picks its platform plugin on construction. It
    // replaces a value already set in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // An argument that is not a number becomes 0, because toInt() returns 0 on failure.
    const int rounds = argc > 1 ? QByteArray(argv[1]).toInt() : 50000;
    const ReceiptEscPosEncoder encoder;
    // Built once outside the timed calls, so each receipt carries the same time and reading the
    // clock is not measured.
    const ReceiptEscPosEncoder::PrintContext thermal{QStringLiteral("BlueThermal 58"),
                                                     QDateTime::currentDateTime()};
    const ReceiptPrintJob receipt = twelveLineReceipt();
    const LabelPrintJob qrLabel = labelOf(QStringLiteral("https://shop.example/p/td-1"));
    const LabelPrintJob eanLabel = labelOf(QStringLiteral("5901234123457"));
    // The QR label is encoded under this name and under the thermal printer's; the name is the
    // only argument that differs between those two calls.
    const QString pocket = QStringLiteral("Pocket Printer");

    printCoresAndLoad("Start");
    std::printf("receipts (12 lines, 58 mm, barcode): %.0f per second\n",
                perSecond(rounds, [&] { return encoder.encode(receipt, thermal); }));
    // One round is a receipt and a label joined together, so the rate counts pairs and includes
    // the joining.
    std::printf("receipt + QR label (ESC/POS):       %.0f per second\n", perSecond(rounds, [&] {
                    return encoder.encode(receipt, thermal) +
                           encoder.encodeLabel(qrLabel, thermal.printerName);
                }));
    // Raster labels get a tenth of the rounds, 5000 by default. The rate is divided by that
    // smaller number, so it compares directly with the others.
    std::printf("raster labels, EAN-13:              %.0f per second\n",
                perSecond(rounds / 10, [&] { return encoder.encodeLabel(eanLabel, pocket); }));
    std::printf("raster labels, QR symbol:           %.0f per second\n",
                perSecond(rounds / 10, [&] { return encoder.encodeLabel(qrLabel, pocket); }));
    printCoresAndLoad("End");
    return 0;
}
