#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// How a label draws its product's barcode.
enum class BarcodeLabelSymbology { ean13, code39, qr };

// A stored barcode that no label symbology can carry; the message names the problem.
class BarcodeFormatError : public std::exception
{
public:
    explicit BarcodeFormatError(const QString &message);
    QString message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

struct ResolvedBarcode
{
    BarcodeLabelSymbology symbology = BarcodeLabelSymbology::code39;
    QString encodedValue; // EAN-13: twelve digits, the check digit left to the drawing

    bool operator==(const ResolvedBarcode &) const = default;
};

// Decides for a stored barcode whether a label prints it as EAN-13, Code 39 or QR.
class BarcodeLabelValidator
{
public:
    // Web addresses, values of 49 characters or more and values of 25 or more with a blank go
    // to QR; 12 digits, 13 digits with a right check digit (dropped) and 8 to 11 digits (padded
    // with zeros) to EAN-13; the rest, upper-cased, to Code 39 when it fits its character set and
    // is shorter than 44 characters. Throws BarcodeFormatError otherwise.
    static ResolvedBarcode resolve(const QString &raw);
};
