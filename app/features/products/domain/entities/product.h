#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One sellable item of a shop's catalogue. Compared by value over all fields.
struct Product
{
    QString id; // the server's id; a local id for a product not saved yet
    QString name;
    QString sku;
    QString categoryId;              // empty when the product has no category
    QString categoryName;            // empty when the service gave none
    double price = 0;                // selling price in rupees (the service's base price)
    double currentStock = 0;         // in units; fractional for loose goods
    QString unit;                    // as the service or the form names it ("pcs", "KG", ...)
    std::optional<QString> imageUrl; // the main image, an absolute address
    QStringList imageUrls;           // every image: addresses, or local files before upload
    double lowStockThreshold = 0;
    std::optional<QString> description;
    double gstRate = 0; // percent
    qint64 totalSold = 0;
    double revenueGenerated = 0;
    std::optional<QDateTime> lastSoldDate;
    std::optional<QDateTime> lastPurchasedDate;
    std::optional<double> lastPurchasedQuantity;
    std::optional<QList<double>> weeklySalesTrend;
    std::optional<QList<double>> monthlySalesTrend;
    bool manageInventory = true;
    std::optional<QString> barcode;

    // A copy with only the stock replaced (a stock level that was just changed).
    Product withStock(double stock) const;
    // imageUrls when not empty; else imageUrl when it is non-empty text; else none.
    QStringList displayImages() const;

    bool operator==(const Product &) const = default;
};

// A category of a shop's catalogue.
struct ProductCategory
{
    QString id;                   // empty when the service gave none
    QString name;                 // empty when none
    std::optional<QString> image; // an image path or address, or an icon name

    bool operator==(const ProductCategory &) const = default;
};

// One page of a product list.
struct PaginatedProducts
{
    QList<Product> products; // in the service's order
    bool hasMore = false;
    std::optional<QString> nextCursor; // the next page's number as text
    qint64 totalCount = 0;             // products matching the query on all pages

    bool operator==(const PaginatedProducts &) const = default;
};

// The catalogue counts of the products tab.
struct ProductSummary
{
    qint64 totalProducts = 0;
    qint64 lowStockCount = 0;
    double totalInventoryValue = 0; // rupees

    bool operator==(const ProductSummary &) const = default;
};
