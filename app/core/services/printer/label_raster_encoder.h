#pragma once

#include "core/services/printer/label_print_job.h"

#include <QImage>
#include <optional>

// Draws a product label as one bitmap, 384 dots wide: name and price as text, the barcode as
// bars (EAN-13, Code 39) or as a QR symbol, and the barcode's text under the bars.
class LabelRasterEncoder
{
public:
    static constexpr int labelWidth = 384;
    static constexpr int barsHeight = 60;

    // None when the code cannot be drawn readably within the label (a Code 39 value too long
    // for the narrowest bars, a QR value too long for any symbol that fits); the label is then
    // printed with the printer's own code commands.
    static std::optional<QImage> render(const LabelPrintJob &job);

    // Text as it is drawn: scaled to 30 dots high and this wide.
    static int measureTextWidth(const QString &text);
    // "MRP: Rs. 45.00" -> "Rs. 45"; other decimals are kept.
    static QString compactPrice(const QString &mrpText);
};
