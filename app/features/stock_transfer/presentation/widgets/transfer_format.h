#pragma once

#include <QDateTime>
#include <QString>

// How the transfer screens write quantities and dates (fixed English texts).
namespace TransferFormat {

// The shortest digits that read back to the same value, with ".0" for a whole number: 12.0,
// 2.5, 0.125.
QString plainDecimal(double value);
// A unit as the screens name it: "pcs", "kg", "L", "pack" (the service's names are mapped).
QString unitLabel(const QString &unit);
// "Mar 05, 2026", in local time.
QString listDate(const QDateTime &date);
// "Mar 05, 2026 - 09:05 AM", in local time.
QString detailDateTime(const QDateTime &date);

} // namespace TransferFormat
