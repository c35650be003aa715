/*
 * Converts between a product and the texts of the form's inputs, and checks those texts.
 * fromProduct() makes the texts, toMap() and setText() exchange them by field name, check()
 * answers error keys per field, and toProduct() writes the values onto a base product. Numbers
 * stay text until they are needed, and checks and conversion both read them with readNumber(), so
 * a figure is judged by the value that is stored. toProduct() reports no errors, so check() has to
 * come first.
 */
#include "features/products/presentation/form/product_form_values.h"

#include "features/products/data/models/product_units.h"
#include "features/products/domain/entities/catalogue_numbers.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {

// units() offers them in this order and extends only a copy.
const QStringList productFormUnits{QStringLiteral("pcs"),   QStringLiteral("kg"),
                                   QStringLiteral("pack"),  QStringLiteral("bottle"),
                                   QStringLiteral("liter"), QStringLiteral("box")};

// The key of an optional number input: empty passes; a text that is no plain decimal fails
// with `invalidKey`, a figure above `max` with `tooLargeKey`.
QString optionalNumberError(const QString &text, const QString &invalidKey, double max,
                            const QString &tooLargeKey)
{
    if (text.trimmed().isEmpty())
        return {};
    const std::optional<double> value = ProductFormValues::readNumber(text);
    if (!value)
        return invalidKey;
    // The limit itself passes; only a figure above it fails.
    return *value > max ? tooLargeKey : QString();
}

// Unlike the other numbers a price is required, so a blank one fails before the shared check,
// which would let it pass. Zero is tested last, on a text known to be readable: "abc" is invalid,
// "0.00" is zero.
QString priceError(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("err_price_empty");
    const QString error =
        optionalNumberError(text, QStringLiteral("err_price_invalid"), CatalogueNumbers::maxPrice,
                            QStringLiteral("err_price_too_large"));
    if (!error.isEmpty())
        return error;
    return ProductFormValues::readNumber(text) == 0.0 ? QStringLiteral("err_price_zero")
                                                      : QString();
}

} // namespace

ProductFormValues ProductFormValues::fromProduct(const Product &product)
{
    // A missing barcode or description becomes an empty text. The unit is stored as formUnit()
    // gives it, and check() later compares the chosen unit with that form.
    return {.name = product.name,
            .categoryId = product.categoryId,
            .categoryName = product.categoryName,
            .price = numberText(product.price),
            .unit = ProductUnits::formUnit(product.unit),
            .sku = product.sku,
            .barcode = product.barcode.value_or(QString()),
            .stock = numberText(product.currentStock),
            .threshold = numberText(product.lowStockThreshold),
            .description = product.description.value_or(QString()),
            .manageInventory = product.manageInventory};
}

QVariantMap ProductFormValues::toMap() const
{
    return {{QStringLiteral("name"), name},
            {QStringLiteral("categoryId"), categoryId},
            {QStringLiteral("categoryName"), categoryName},
            {QStringLiteral("price"), price},
            {QStringLiteral("unit"), unit},
            {QStringLiteral("sku"), sku},
            {QStringLiteral("barcode"), barcode},
            {QStringLiteral("stock"), stock},
            {QStringLiteral("threshold"), threshold},
            {QStringLiteral("description"), description},
            {QStringLiteral("manageInventory"), manageInventory}};
}

bool ProductFormValues::setText(const QString &field, const QString &text)
{
    // Points at the member to write, or at nothing. The category, unit and inventory choice are
    // not text inputs, so their names return false and change nothing.
    QString *target = field == u"name"          ? &name
                      : field == u"price"       ? &price
                      : field == u"sku"         ? &sku
                      : field == u"barcode"     ? &barcode
                      : field == u"stock"       ? &stock
                      : field == u"threshold"   ? &threshold
                      : field == u"description" ? &description
                                                : nullptr;
    if (!target)
        return false;
    *target = text;
    return true;
}

QVariantMap ProductFormValues::check(const std::optional<ProductFormValues> &opened) const
{
    QVariantMap errors;
    // An empty key means the check passed and adds no entry, so helper results can be handed over
    // untested and an empty map means that everything passed.
    const auto fail = [&errors](const QString &field, const QString &key) {
        if (!key.isEmpty())
            errors.insert(field, key);
    };
    if (name.trimmed().isEmpty())
        fail(QStringLiteral("name"), QStringLiteral("err_product_name"));
    if (categoryId.isEmpty())
        fail(QStringLiteral("categoryId"), QStringLiteral("err_category"));
    fail(QStringLiteral("price"), priceError(price));
    if (sku.trimmed().isEmpty())
        fail(QStringLiteral("sku"), QStringLiteral("err_sku"));
    // Spaces at the ends are allowed because toProduct() trims them too: " 123 " passes, "12 3"
    // fails.
    if (barcode.trimmed().contains(QRegularExpression(QStringLiteral(R"(\s)"))))
        fail(QStringLiteral("barcode"), QStringLiteral("err_barcode_spaces"));
    const QString tooLarge = QStringLiteral("err_number_too_large");
    QString stockError = optionalNumberError(stock, QStringLiteral("err_stock_invalid"),
                                             CatalogueNumbers::maxStock, tooLarge);
    // Stocks are compared as numbers, not as texts, so "2.5" retyped as "2.50" counts as
    // untouched. Without opened values the stock always counts as touched, and a new unit makes
    // even an unchanged stock be checked again.
    const bool stockTouched =
        !opened || readNumber(opened->stock) != readNumber(stock) || opened->unit != unit;
    // Runs only when the stock has no error yet, so an invalid or too large figure keeps its own
    // message.
    if (stockError.isEmpty() && stockTouched && ProductUnits::isCountedWhole(unit)) {
        const double value = readNumber(stock).value_or(0);
        // 2.5 is cut to 2 and fails; 3.0 equals its whole part and passes.
        if (value != std::trunc(value))
            stockError = QStringLiteral("err_stock_whole_units");
    }
    fail(QStringLiteral("stock"), stockError);
    // The threshold shares the stock's upper limit but may be a fraction in any unit.
    fail(QStringLiteral("threshold"),
         optionalNumberError(threshold, QStringLiteral("err_threshold_invalid"),
                             CatalogueNumbers::maxStock, tooLarge));
    return errors;
}

// Takes the base by value and overwrites only what the form holds, so other members, such as the
// id, come through unchanged.
Product ProductFormValues::toProduct(Product base, const QStringList &images) const
{
    base.name = name;
    base.sku = sku;
    base.categoryId = categoryId;
    base.categoryName = categoryName;
    base.price = readNumber(price).value_or(0);
    // A text that cannot be read as a number, such as an empty input, is stored as 0.
    base.currentStock = readNumber(stock).value_or(0);
    base.unit = unit;
    base.lowStockThreshold = readNumber(threshold).value_or(0);
    base.manageInventory = manageInventory;
    base.description = description;
    const QString trimmedBarcode = barcode.trimmed();
    // A blank barcode is stored as none at all, not as an empty text.
    base.barcode = trimmedBarcode.isEmpty() ? std::nullopt : std::optional<QString>(trimmedBarcode);
    base.imageUrls = images;
    // The main image follows the list: the first one, or none when the list is empty, whatever the
    // base had.
    base.imageUrl = images.isEmpty() ? std::nullopt : std::optional<QString>(images.first());
    return base;
}

QStringList ProductFormValues::units(const QString &stored)
{
    QStringList offered = productFormUnits;
    // A stored unit outside the list is added at the end, once: units("dozen") gives the six and
    // "dozen", units("kg") just the six.
    if (!stored.isEmpty() && !offered.contains(stored))
        offered.append(stored);
    return offered;
}

QString ProductFormValues::numberText(double value)
{
    // Fixed notation with the fewest digits that read back as the same value: 3 gives "3", 2.5
    // gives "2.5", and a million gives "1000000" with no exponent. The decimal sign is a point
    // whatever the language.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

std::optional<double> ProductFormValues::readNumber(const QString &text)
{
    return CatalogueNumbers::readPlainDecimal(text);
}
