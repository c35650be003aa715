#pragma once

#include <QString>
#include <QTime>

// How every sale view writes rupee amounts, quantities and unit names, and which units are weighed.

// x × 100 rounded to a whole number (halves away from zero), ÷ 100; an amount too large for
// that (beyond 1e306) as it is.
double roundPosMoney(double amount);
// Rounded to paise, then written in Indian grouping with the rupee sign: ₹1,23,457, or
// ₹1,23,456.70 with decimals; a negative amount as -₹251; an infinite or NaN amount as "—".
QString formatPosCurrency(double amount, bool withDecimals = false);
// A whole quantity as its digits ("2"), beyond 64 bits the nearest 64-bit end; any other with
// two decimals ("0.30"); an infinite or NaN quantity as "—".
QString formatPosQuantity(double quantity);
// A cart line's quantity: as formatPosQuantity, but a weighed gram stays ("0.255", "1.50").
QString formatPosLineQuantity(double quantity);
// A receipt's quantity text: always a point and at least one decimal ("2.0", "0.25", "1.5").
QString posReceiptQuantityText(double quantity);
// The price in whole rupees; for weighed goods followed by "/" and the unit text as given.
QString formatPosPrice(double price, const QString &unit, bool isWeighted = false);
// Goods sold by weight or measure: the unit text exactly as given, upper-cased, is one of KG,
// LITER, LITRE, L, ML, METRE, METER or MITRE (an old spelling of metre). Blanks around it count.
bool isWeightedUnit(const QString &unit);
// The short label of a unit ("KG" → "kg", "Pieces" → "pcs"); unknown units in lower case.
QString formatPosUnitLabel(const QString &unit);
// "0.50 kg"
QString formatPosQtyWithUnit(const QString &unit, double quantity);
// A time on the 12-hour clock: "9:05 am", "12:10 am", "12:30 pm".
QString posClockTime(const QTime &time);
