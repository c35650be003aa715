#pragma once

#include <QList>
#include <QString>

// Bar patterns of the linear codes that labels draw.
namespace BarcodePatterns {

// Code 39 of "*" + value + "*" as element widths in narrow units (1 narrow, 3 wide), bar first
// and alternating, with one narrow space after every character. Characters outside the Code 39
// set are skipped.
QList<int> code39Elements(const QString &value);

// The EAN-13 check digit of twelve digits (weights 1 and 3 from the left).
int ean13CheckDigit(QStringView twelveDigits);
// The 95 modules of thirteen digits ("1" dark): guards, L/G codes by the first digit's parity
// pattern, centre guard, R codes, end guard.
QString ean13Modules(QStringView thirteenDigits);

} // namespace BarcodePatterns
