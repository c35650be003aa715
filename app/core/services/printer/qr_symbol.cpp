/*
 * Encodes bytes through libqrencode and copies the result into Qt types, so callers do not hold
 * the library's memory.
 */
#include "core/services/printer/qr_symbol.h"

#include <memory>
#include <qrencode.h>

std::optional<QrSymbol> QrSymbol::encode(const QByteArray &data)
{
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(static_cast<int>(data.size()),
                          reinterpret_cast<const unsigned char *>(data.constData()), 0,
                          QR_ECLEVEL_L),
        &QRcode_free);
    if (!code)
        return std::nullopt;
    QrSymbol symbol;
    symbol.size = code->width;
    symbol.modules.reserve(qsizetype(code->width) * code->width);
    // Bit 0 of a libqrencode module byte is its colour; the higher bits are dropped.
    for (int index = 0; index < code->width * code->width; ++index)
        symbol.modules.append((code->data[index] & 1) != 0);
    return symbol;
}
