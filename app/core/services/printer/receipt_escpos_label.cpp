/*
 * Turns a product label into printer bytes by one of two routes. A raster printer gets a rendered
 * image behind the wake sequence. Other printers, and labels that could not be rendered, get text
 * lines with the printer's own QR or barcode command.
 */
#include "core/services/printer/escpos_raster_helper.h"
#include "core/services/printer/escpos_writer.h"
#include "core/services/printer/label_raster_encoder.h"
#include "core/services/printer/receipt_escpos_encoder.h"

namespace {
// Store the value in the printer's QR memory and print it: model 2, 6-dot modules, level L.
void appendQrCode(EscPosWriter &out, const QString &value)
{
    const QByteArray data = EscPosWriter::encodeText(value);
    // The length field counts the three bytes 31 50 30 along with the data and is sent low byte
    // first: 300 bytes of data give 303, sent as 2F 01.
    const qsizetype length = data.size() + 3;
    // Model, module size and error level are set before the data is stored; the print command
    // comes last because it prints what was stored.
    out.raw(literalBytes("\x1D\x28\x6B\x04\x00\x31\x41\x32\x00"));
    out.raw(literalBytes("\x1D\x28\x6B\x03\x00\x31\x43\x06"));
    out.raw(literalBytes("\x1D\x28\x6B\x03\x00\x31\x45\x30"));
    out.raw(literalBytes("\x1D\x28\x6B"));
    out.raw(QByteArray(1, static_cast<char>(length % 256)));
    out.raw(QByteArray(1, static_cast<char>(length / 256)));
    out.raw(literalBytes("\x31\x50\x30"));
    out.raw(data);
    out.raw(literalBytes("\x1D\x28\x6B\x03\x00\x31\x51\x30"));
}

// The captions already stand in the row above the values, so "SKU: 123" is cut to "123". Text
// without the caption is only trimmed.
QString withoutLabel(const QString &text, const QString &label)
{
    return QString(text).remove(label).trimmed();
}
} // namespace

QByteArray ReceiptEscPosEncoder::encodeLabel(const LabelPrintJob &job) const
{
    return encodeLabel(job, currentContext().printerName);
}

QByteArray ReceiptEscPosEncoder::encodeLabel(const LabelPrintJob &job,
                                             const QString &printerName) const
{
    if (!EscPosRasterHelper::shouldUseRaster(printerName))
        return encodeLabelEscPos(job);
    const std::optional<QImage> bitmap = LabelRasterEncoder::render(job);
    if (!bitmap)
        return encodeLabelEscPos(job);
    QByteArray out;
    EscPosRasterHelper::appendPocketPrinterWake(out);
    out.append("\x1B\x40");
    EscPosRasterHelper::appendRasterBitmap(out, *bitmap);
    return out;
}

QByteArray ReceiptEscPosEncoder::encodeLabelEscPos(const LabelPrintJob &job) const
{
    EscPosWriter out(32);
    out.initialize();
    out.align(EscPosWriter::Alignment::left);
    out.characterSize(EscPosWriter::CharacterSize::normal);
    out.text(QStringLiteral("Product Name: "));
    out.bold(true);
    out.text(job.name + u'\n');
    out.bold(false);
    out.text(QString(32, u'_') + u'\n');
    out.text(ReceiptTextLayout::formatThreeColumns(QStringLiteral("SKU:"), QStringLiteral("MRP:"),
                                                   QStringLiteral("MARK:")) +
             u'\n');
    out.bold(true);
    out.text(
        ReceiptTextLayout::formatThreeColumns(withoutLabel(job.skuText, QStringLiteral("SKU:")),
                                              withoutLabel(job.mrpText, QStringLiteral("MRP:")),
                                              job.shopMark.value_or(QString())) +
        u'\n');
    out.bold(false);
    out.text(QString(32, u'-') + u'\n');
    out.align(EscPosWriter::Alignment::center);
    if (job.symbology == BarcodeLabelSymbology::qr) {
        appendQrCode(out, job.encodedValue);
        out.text(QStringLiteral("\n"));
    } else {
        // Bars 60 dots high. GS H 0 turns off the printer's own readable text, since job.barcode
        // is printed below as bold text.
        out.raw(literalBytes("\x1D\x68\x3C\x1D\x48\x00"));
        // EAN-13 is GS k 2 with module width 2; other symbologies go out as CODE39, GS k 4, with
        // width 1. In both forms a 00 byte ends the data.
        out.raw(job.symbology == BarcodeLabelSymbology::ean13
                    ? literalBytes("\x1D\x77\x02\x1D\x6B\x02")
                    : literalBytes("\x1D\x77\x01\x1D\x6B\x04"));
        out.raw(EscPosWriter::encodeText(job.encodedValue));
        out.raw(literalBytes("\x00"));
    }
    out.bold(true);
    out.characterSize(EscPosWriter::CharacterSize::normal);
    out.text(job.barcode + u'\n');
    out.bold(false);
    out.raw(literalBytes("\x1B\x64\x04\x1D\x56\x00"));
    return out.takeBytes();
}
