#pragma once

#include "features/pos/domain/entities/cart_item.h"
#include "features/pos/domain/entities/pos_customer.h"
#include "features/pos/presentation/cubits/pos_catalog_products.h"
#include "features/products/domain/entities/product.h"

#include <QList>
#include <QVariant>
#include <optional>

// The rows the sale screen hands its views.

// One row of the product grid: a category heading, or up to `columns` products of a section.
// Roles: "isHeader", "title" (the category name; empty for the uncategorized heading),
// "count", "products" (a list of tile maps, see posProductTile).
struct PosGridRow
{
    QString id;
    QString sectionId; // the category of the row's section; empty for the uncategorized
    bool isHeader = false;
    QString title;
    int count = 0;
    PosProductSelection products;

    QString key() const { return id; }
    static QList<QByteArray> roleNames() { return {"isHeader", "title", "count", "products"}; }
    QVariant roleValue(int role) const;
    // The roles whose values differ from `next`'s, without making the tiles of rows whose
    // products differ by id: a search changes the products of most rows, and only the rows a
    // view shows need their tiles made.
    QList<int> changedRoles(const PosGridRow &next) const;
    bool operator==(const PosGridRow &) const = default;
};

// A product tile's facts: "productId", "name", "priceText", "priceColor" (0..4), "weighed",
// "unitLabel", "imageUrl", "tracked", and the "currentStock" and "lowStockThreshold" its stock
// line is drawn from, so a tile changes with the catalogue's stock.
QVariantMap posProductTile(const PosCatalogProduct &product);

// Headings and rows of `columns` tiles for each category with shown products, in order, then
// the uncategorized products under a heading without a category.
QList<PosGridRow> posGridRows(const QList<ProductCategory> &categories,
                              const QHash<QString, PosProductSelection> &byCategory,
                              const PosProductSelection &uncategorized, int columns);

// The row of a category's heading in the grid's rows, or -1 when it has no section.
int posSectionHeadingRow(const QList<PosGridRow> &rows, const QString &categoryId);
// The category whose section the row belongs to; the products without a category, which come
// last, belong to the category above them. None for a row that is not there.
std::optional<QString> posCategoryAtRow(const QList<PosGridRow> &rows, int row);

// One thumbnail of the cart summary bar: roles "imageUrl" (empty without a picture), "weighed".
struct PosThumbnailRow
{
    QString lineId;
    QString imageUrl;
    bool weighed = false;

    QString key() const { return lineId; }
    static QList<QByteArray> roleNames() { return {"imageUrl", "weighed"}; }
    QVariant roleValue(int role) const;
    bool operator==(const PosThumbnailRow &) const = default;
};

// One category chip: roles "categoryId", "name" ("Food & Beverage" reads "Food & Bev"), "image".
struct PosCategoryRow
{
    QString id;
    QString name;
    QString image;

    QString key() const { return id; }
    static QList<QByteArray> roleNames() { return {"categoryId", "name", "image"}; }
    QVariant roleValue(int role) const;
    bool operator==(const PosCategoryRow &) const = default;
};

// One cart line: roles "lineId", "name", "quantityText", "unitLabel", "unitPriceText",
// "lineTotalText", "weighed", "imageUrl".
struct PosCartLineRow
{
    CartItem item;
    QString stockNotice; // the service's refusal of this line's stock, when it gave one

    QString key() const { return item.id; }
    static QList<QByteArray> roleNames()
    {
        return {"lineId",        "name",    "quantityText", "unitLabel",  "unitPriceText",
                "lineTotalText", "weighed", "imageUrl",     "stockNotice"};
    }
    QVariant roleValue(int role) const;
    bool operator==(const PosCartLineRow &) const = default;
};

// The row of the one line that a change of the cart added or raised, when exactly one was:
// the line a scan or a tap just rang up. None for a cart loaded, cleared or resumed whole.
std::optional<int> posRungUpLineRow(const QList<CartItem> &before, const QList<CartItem> &after);

// One customer of the picker: roles "customerId", "name", "phone", "initials", "avatarColor",
// "dueText", "walletText" (empty when nothing is due or held).
struct PosCustomerRow
{
    PosCustomer customer;

    QString key() const { return customer.id; }
    static QList<QByteArray> roleNames()
    {
        return {"customerId", "name", "phone", "initials", "avatarColor", "dueText", "walletText"};
    }
    QVariant roleValue(int role) const;
    bool operator==(const PosCustomerRow &) const = default;
};

// One quick amount chip of the checkout: roles "amount", "label" (the amount in whole rupees),
// "exact" (the bill itself), "selected" (the amount received).
struct PosQuickAmountRow
{
    double amount = 0;
    QString label;
    bool exact = false;
    bool selected = false;

    QString key() const { return QString::number(amount, 'f', 2); }
    static QList<QByteArray> roleNames() { return {"amount", "label", "exact", "selected"}; }
    QVariant roleValue(int role) const;
    bool operator==(const PosQuickAmountRow &) const = default;
};

// The picker's search: the trimmed, lower-case query in the name or the phone.
QList<PosCustomer> posFilterCustomers(const QList<PosCustomer> &customers, const QString &query);
