#pragma once

#include "features/products/domain/entities/catalogue_numbers.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringView>
#include <optional>

// The one set of rules every route reads the numbers and texts of a request body by: a number is
// a JSON number (a figure sent as text, "138.1", is refused, never read as 0), finite, within the
// bounds the client's forms take, whole where it counts pieces, and still within them once
// rounded to paise; a text is text and no longer than its kind allows. A refusal names the field.
namespace BodyCheck {

// Where a number must lie; `whole` also asks for a whole number.
struct Range
{
    double min = 0;
    double max = 0;
    bool whole = false;
};

namespace Limits {
// A payment, a ledger amount, an opening balance or a discount: nine digits and paise, as the
// credit and customer forms take them.
inline constexpr double money = 999'999'999.99;
// One unit's price, as the product form takes it: one crore.
inline constexpr double price = CatalogueNumbers::maxPrice;
// A stock, a stock change, a low-stock level or a line's quantity, as the product form and the
// stock sheet take them.
inline constexpr double stock = CatalogueNumbers::maxStock;
// A purchase line's quantity, as the purchase form steps it.
inline constexpr double purchaseQuantity = 999'999;
// A bill's total and a customer's balance: the sum of lines within the bounds above stays below
// this, and every figure below it is held to the paisa by a double.
inline constexpr double bill = 1e12;
// A tax rate in percent.
inline constexpr double gstRate = CatalogueNumbers::maxGstRate;
// The copies of a receipt, as the receipt settings take them.
inline constexpr int copies = 5;
// A name, a phone, an e-mail, a code: a line of a form.
inline constexpr qsizetype shortText = 200;
// A note, an address, a description, a message.
inline constexpr qsizetype longText = 4000;
// The lines of one order, transfer or checkout.
inline constexpr qsizetype lines = 500;
} // namespace Limits

inline constexpr Range amount{0, Limits::money};
inline constexpr Range signedAmount{-Limits::money, Limits::money};
inline constexpr Range unitPrice{0, Limits::price};
inline constexpr Range stock{-Limits::stock, Limits::stock};
inline constexpr Range quantity{0, Limits::stock};
inline constexpr Range purchaseQuantity{0, Limits::purchaseQuantity};
inline constexpr Range gstRate{0, Limits::gstRate};
inline constexpr Range latitude{-90, 90};
inline constexpr Range longitude{-180, 180};
inline constexpr Range placeId{1, 999'999'999, true};
inline constexpr Range copies{1, Limits::copies, true};

// Units sold by the piece (a packet, a bottle, a box), whose quantities are whole numbers.
bool countsPieces(const QString &unit);
// `range` for the quantity of a product sold in `unit`: whole numbers for pieces.
Range forUnit(Range range, const QString &unit);

// The value as a number within `range`; none with the refusal's text in `refusal` otherwise.
std::optional<double> number(const QJsonValue &value, const Range &range, QString *refusal);

// Rupees rounded to paise; none when the figure or its rounding is not finite or lies beyond
// `bound` either way (a balance that rounding would carry past a double's range is never stored
// as null).
std::optional<double> paise(double amount, double bound = Limits::bill);

// Reads one body's members, gathering the refusals by field name (`prefix` before each, as
// "items[2].quantity").
class Fields
{
public:
    Fields(const QJsonObject &body, QJsonObject *errors, QString prefix = {});

    // The member as a number within `range`; none when it is absent or null (no refusal), or
    // refused.
    std::optional<double> number(QStringView key, const Range &range);
    // The same, refused when absent or null.
    std::optional<double> required(QStringView key, const Range &range);
    // The member as trimmed text of at most `maxLength` characters; none when absent or null,
    // or refused when it is no text or longer.
    std::optional<QString> text(QStringView key, qsizetype maxLength = Limits::shortText);
    // The member as a flag; none when absent or null, or refused when it is no flag.
    std::optional<bool> flag(QStringView key);

    void refuse(QStringView key, const QString &message);
    bool refused() const { return m_refused; }

private:
    QJsonObject m_body;
    QJsonObject *m_errors;
    QString m_prefix;
    bool m_refused = false;
};

// Refuses every text of the body (and of the objects and lists within it) longer than its kind
// allows: members that name or identify something (a name, a phone, an e-mail, a code) take
// Limits::shortText characters, any other Limits::longText. Answers whether all were within.
bool textsWithin(const QJsonObject &body, QJsonObject *errors);

} // namespace BodyCheck
