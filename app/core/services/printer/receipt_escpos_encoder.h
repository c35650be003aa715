#pragma once

#include "core/services/printer/label_print_job.h"
#include "core/services/printer/receipt_print_job.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Turns receipts and product labels into the bytes a Bluetooth thermal printer takes: ESC/POS
// text and commands, or bitmaps for raster ("pocket") printers. Stateless.
class ReceiptEscPosEncoder
{
public:
    // What an encoding depends on besides the job.
    struct PrintContext
    {
        QString printerName; // the last connected printer's name; "" when there was none
        QDateTime now;       // the shop's clock, printed on a receipt without its order's time
    };
    // The "last_connected_printer_name" setting and the shop's clock.
    static PrintContext currentContext();

    // Characters a receipt line holds in this layout: 48 on 80 mm paper, else 32.
    static int receiptColumns(const std::optional<ReceiptLayout> &layout);

    // The whole receipt: the shop's layout when the job has one, else the plain one. On
    // raster printers it is one bitmap after the wake sequence and 1B 40 (a test receipt its own
    // short page, any other the picture of its paper), with no feed and cut.
    QByteArray encode(const ReceiptPrintJob &job) const;
    QByteArray encode(const ReceiptPrintJob &job, const PrintContext &context) const;
    // The test receipt drawn as one bitmap: wake sequence, 1B 40, the image.
    QByteArray encodeTestRaster(const ReceiptPrintJob &job, const PrintContext &context) const;

    // The label as ESC/POS text with the printer's code commands, or as one 384-dot bitmap on
    // raster printers (falling back to the commands when the code does not fit the bitmap).
    QByteArray encodeLabel(const LabelPrintJob &job) const;
    QByteArray encodeLabel(const LabelPrintJob &job, const QString &printerName) const;
    QByteArray encodeLabelEscPos(const LabelPrintJob &job) const;
};
