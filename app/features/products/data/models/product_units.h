#pragma once

#include <QString>

// The service's unit names and the spellings the client meets ("pcs", "Kg", "litre", "g").
namespace ProductUnits {

// A unit as the service stores it, and how many of the given unit make one of it (grams: 1000
// per KG): quantities are divided by that number and prices per unit multiplied by it.
struct ServerUnit
{
    QString name; // PIECE, KG, LITER, ML, METER, PACK, BOX, DOZEN, PAIR or OTHER
    double perServerUnit = 1;
};

// Any spelling, case ignored; unknown and empty spellings are OTHER. Grams become KG (1000 per
// KG), so stock and price keep their value.
ServerUnit toServer(const QString &unit);

// The form's name of a unit the service or the form named: pcs, kg, pack, liter, box and bottle,
// and the lower-cased service name for the rest ("dozen", "ml", "other"). Grams stay "g".
QString formUnit(const QString &unit);

// Whether stock in the unit is counted in whole items (pcs, pack, box, bottle, dozen, pair),
// so a fraction of it means a typing mistake; any spelling.
bool isCountedWhole(const QString &unit);

} // namespace ProductUnits
