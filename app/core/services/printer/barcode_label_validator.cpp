/*
 * Picks the symbology for a stored barcode by trying rules in a fixed order: QR, then EAN-13 by
 * digit count, then Code 39. resolve() trims the text and returns at the first rule that fits. QR
 * has to come first, since a web address or a long text would otherwise reach the stricter Code 39
 * checks and throw.
 */
#include "core/services/printer/barcode_label_validator.h"

#include "core/services/printer/barcode_patterns.h"

#include <QRegularExpression>

namespace {
const QRegularExpression &urlPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^https?://"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression &code39Pattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9A-Z\\-. $/+%]+$"));
    return pattern;
}

bool isAsciiDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; });
}

bool shouldUseQr(const QString &value)
{
    return urlPattern().match(value).hasMatch() || value.size() >= 49 ||
           (value.contains(u' ') && value.size() >= 25);
}
} // namespace

BarcodeFormatError::BarcodeFormatError(const QString &message)
    : m_message(message)
    , m_utf8(message.toUtf8())
{
}

ResolvedBarcode BarcodeLabelValidator::resolve(const QString &raw)
{
    const QString value = raw.trimmed();
    if (value.isEmpty())
        throw BarcodeFormatError(QStringLiteral("Barcode is empty"));
    if (shouldUseQr(value))
        return {BarcodeLabelSymbology::qr, value};
    if (isAsciiDigits(value)) {
        if (value.size() == 12)
            return {BarcodeLabelSymbology::ean13, value};
        if (value.size() == 13) {
            // For 4006381333931 the computed digit is 1, equal to the last one, so 400638133393 is
            // returned. A mismatch throws here because Code 39 would accept the same digits and
            // hide the error.
            if (BarcodePatterns::ean13CheckDigit(value) == value.at(12).unicode() - u'0')
                return {BarcodeLabelSymbology::ean13, value.left(12)};
            throw BarcodeFormatError(QStringLiteral("Invalid EAN-13 check digit for ") + value);
        }
        // 12345678 becomes 000012345678. Other digit counts go on to the Code 39 checks.
        if (value.size() >= 8 && value.size() <= 11)
            return {BarcodeLabelSymbology::ean13, value.rightJustified(12, u'0')};
    }
    const QString upper = value.toUpper();
    if (!code39Pattern().match(upper).hasMatch())
        throw BarcodeFormatError(
            QStringLiteral("Barcode contains unsupported characters for Code 39: ") + value);
    if (upper.size() >= 44)
        throw BarcodeFormatError(QStringLiteral("Barcode is too long for Code 39: ") + value);
    return {BarcodeLabelSymbology::code39, upper};
}
