/*
 * Turns products, cart lines, customers and quick amounts into the rows and role values that the
 * sale screen's lists show. posGridRows flattens the catalogue into headings and rows of tiles,
 * and the heading and category lookups then work on that flat list through each row's sectionId.
 * In every roleValue the case numbers are positions in the row type's roleNames, so the two must
 * change together. The functions keep no state: the same input gives the same rows and keys.
 */
#include "features/pos/presentation/screen/pos_sale_rows.h"

#include "core/utils/person_initials.h"
#include "core/utils/pos_format_utils.h"
#include "features/pos/presentation/screen/pos_sale_rules.h"

#include <QColor>
#include <QVariantMap>
#include <algorithm>

QVariantMap posProductTile(const PosCatalogProduct &product)
{
    const bool weighed = isWeightedUnit(product.unit());
    return {
        {QStringLiteral("productId"), product.id},
        {QStringLiteral("name"), product.name},
        {QStringLiteral("priceText"), formatPosPrice(product.price, product.unit(), weighed)},
        {QStringLiteral("priceColor"), posPriceColorIndex(product.id)},
        {QStringLiteral("weighed"), weighed},
        {QStringLiteral("unitLabel"), formatPosUnitLabel(product.unit())},
        {QStringLiteral("imageUrl"), product.imageUrl().value_or(QString())},
        {QStringLiteral("tracked"), product.manageInventory},
        {QStringLiteral("currentStock"), product.currentStock},
        {QStringLiteral("lowStockThreshold"), product.lowStockThreshold},
    };
}

namespace {

// Whether both selections show the same tiles, in the same order.
bool sameTiles(const PosProductSelection &shown, const PosProductSelection &next)
{
    // The sizes are compared first, which also keeps next.at(index) in range in the loop.
    if (shown.size() != next.size())
        return false;
    for (qsizetype index = 0; index < shown.size(); ++index) {
        const PosCatalogProduct &before = shown.at(index);
        const PosCatalogProduct &after = next.at(index);
        // The same object in both selections needs no comparison, so no tile is made for it.
        if (&before == &after)
            continue;
        // A tile names its product.
        if (before.id != after.id || posProductTile(before) != posProductTile(after))
            return false;
    }
    return true;
}

} // namespace

QVariant PosGridRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return isHeader;
    case 1:
        return title;
    case 2:
        return count;
    case 3: {
        QVariantList tiles;
        tiles.reserve(products.size());
        for (const PosCatalogProduct &product : products)
            tiles.append(posProductTile(product));
        return tiles;
    }
    default:
        return {};
    }
}

// Returns role numbers as roleValue uses them. An empty list means that no shown value differs,
// although operator== may still find the rows unequal, for example by sectionId.
QList<int> PosGridRow::changedRoles(const PosGridRow &next) const
{
    QList<int> changed;
    if (isHeader != next.isHeader)
        changed.append(0);
    if (title != next.title)
        changed.append(1);
    if (count != next.count)
        changed.append(2);
    if (!sameTiles(products, next.products))
        changed.append(3);
    return changed;
}

namespace {

// Adds a heading and then the section's products in slices of `columns`. Seven products in three
// columns start slices at 0, 3 and 6, giving the ids "p:<section>:0" to "p:<section>:2", the last
// with one product. The id names a position and not the products in it, so a row keeps its key
// when its products change.
void appendSection(QList<PosGridRow> &rows, const QString &sectionId, const QString &title,
                   const PosProductSelection &products, int columns)
{
    // The heading counts the whole section, while the product rows below carry a count of 0.
    rows.append({.id = QStringLiteral("h:") + sectionId,
                 .sectionId = sectionId,
                 .isHeader = true,
                 .title = title,
                 .count = int(products.size()),
                 .products = {}});
    for (qsizetype first = 0; first < products.size(); first += columns) {
        rows.append({.id = QStringLiteral("p:") + sectionId + QLatin1Char(':') +
                           QString::number(first / columns),
                     .sectionId = sectionId,
                     .isHeader = false,
                     .title = {},
                     .count = 0,
                     .products = products.mid(first, columns)});
    }
}

} // namespace

QList<PosGridRow> posGridRows(const QList<ProductCategory> &categories,
                              const QHash<QString, PosProductSelection> &byCategory,
                              const PosProductSelection &uncategorized, int columns)
{
    // With columns at 0 the loop in appendSection would not advance and its row number would
    // divide by zero; a negative value would step backwards.
    columns = std::max(1, columns);
    QList<PosGridRow> rows;
    // The order of `categories` sets the order of the sections. Products filed under an id that is
    // not in this list get no row.
    for (const ProductCategory &category : categories) {
        const auto found = byCategory.constFind(category.id);
        if (found == byCategory.cend() || found->isEmpty())
            continue;
        appendSection(rows, category.id, category.name, *found, columns);
    }
    if (!uncategorized.isEmpty())
        appendSection(rows, QString(), QString(), uncategorized, columns);
    return rows;
}

int posSectionHeadingRow(const QList<PosGridRow> &rows, const QString &categoryId)
{
    // The uncategorized heading has an empty sectionId, so without this check an empty id would
    // find that heading instead of -1.
    if (categoryId.isEmpty())
        return -1;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        if (rows.at(row).isHeader && rows.at(row).sectionId == categoryId)
            return int(row);
    }
    return -1;
}

std::optional<QString> posCategoryAtRow(const QList<PosGridRow> &rows, int row)
{
    if (row < 0 || row >= rows.size())
        return std::nullopt;
    // Walks up to the nearest row with a category. With a heading and tiles of category A in rows
    // 0 and 1, and the uncategorized heading and tiles in rows 2 and 3, row 3 gives A. If the grid
    // has only uncategorized products the walk runs out and gives none.
    for (int at = row; at >= 0; --at) {
        if (!rows.at(at).sectionId.isEmpty())
            return rows.at(at).sectionId;
    }
    return std::nullopt;
}

QVariant PosThumbnailRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return imageUrl;
    case 1:
        return weighed;
    default:
        return {};
    }
}

QVariant PosCategoryRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return id;
    case 1:
        // Only the shown text is shortened, and only on an exact match; the name field keeps the
        // full text, which operator== compares.
        return name == QLatin1String("Food & Beverage") ? QStringLiteral("Food & Bev") : name;
    case 2:
        return image;
    default:
        return {};
    }
}

QVariant PosCartLineRow::roleValue(int role) const
{
    const Product &product = item.product;
    switch (role) {
    case 0:
        return item.id;
    case 1:
        return product.name;
    case 2:
        return formatPosLineQuantity(item.quantity);
    case 3:
        return product.unit.trimmed().toLower();
    case 4:
        return formatPosCurrency(product.price) + QLatin1Char('/') +
               product.unit.trimmed().toLower();
    case 5:
        return formatPosCurrency(product.price * item.quantity);
    case 6:
        return isWeightedUnit(product.unit);
    case 7:
        return product.imageUrl.value_or(QString());
    case 8:
        return stockNotice;
    default:
        return {};
    }
}

QVariant PosCustomerRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return customer.id;
    case 1:
        return customer.name;
    case 2:
        return customer.phone.value_or(QString());
    case 3:
        return personInitials(customer.name);
    case 4:
        // fromRgba reads the value as 0xAARRGGBB and keeps its alpha, so a value without alpha
        // bits gives a fully transparent colour.
        return QColor::fromRgba(customer.avatarColorValue);
    case 5:
        // Zero and negative amounts both give an empty text, here and for the wallet.
        return customer.dueAmount > 0 ? formatPosCurrency(customer.dueAmount) : QString();
    case 6:
        return customer.walletBalance > 0 ? formatPosCurrency(customer.walletBalance) : QString();
    default:
        return {};
    }
}

QList<PosCustomer> posFilterCustomers(const QList<PosCustomer> &customers, const QString &query)
{
    const QString needle = query.trimmed().toLower();
    // A query of nothing but spaces counts as no search and gives back the full list.
    if (needle.isEmpty())
        return customers;
    QList<PosCustomer> shown;
    for (const PosCustomer &customer : customers) {
        if (customer.name.toLower().contains(needle) ||
            (customer.phone && customer.phone->toLower().contains(needle)))
            shown.append(customer);
    }
    return shown;
}

std::optional<int> posRungUpLineRow(const QList<CartItem> &before, const QList<CartItem> &after)
{
    std::optional<int> rungUp;
    // A line counts when its id is new or its quantity rose. From A 1, B 2 to A 1, B 3 the answer
    // is row 1; from A 1, B 2 to A 2, B 3 two lines rose and the answer is none. Removed lines are
    // not looked at, and lowered ones are passed over.
    for (int row = 0; row < after.size(); ++row) {
        const CartItem &line = after.at(row);
        const auto earlier = std::find_if(before.cbegin(), before.cend(),
                                          [&](const CartItem &old) { return old.id == line.id; });
        if (earlier != before.cend() && earlier->quantity >= line.quantity)
            continue;
        if (rungUp)
            return std::nullopt;
        rungUp = row;
    }
    return rungUp;
}

QVariant PosQuickAmountRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return amount;
    case 1:
        return label;
    case 2:
        return exact;
    case 3:
        return selected;
    default:
        return {};
    }
}
