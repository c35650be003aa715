#pragma once

#include "features/products/domain/entities/product.h"
#include "platform/json/ordered_json.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

// A product's optional fields as JSON values: null when absent, dates as ISO-8601 text.
namespace ProductModelDetail {
OrderedJson nullable(const std::optional<QString> &value);
OrderedJson nullable(const std::optional<QDateTime> &value);
OrderedJson nullable(const std::optional<QList<double>> &values);
} // namespace ProductModelDetail

// The JSON form of a product, reading every shape the service answers in. Numbers are read
// from their text form (12, 12.5 and "12.5" alike; unparsable or missing gives 0).
class ProductModel
{
public:
    // Throws JsonTypeError when "manageInventory" is not a flag, a trend is not a list, or the
    // price, GST rate, stock or low-stock level lies beyond what the catalogue takes
    // (CatalogueNumbers).
    static Product fromJson(const QJsonObject &json);
    // A value that must be one product object; throws JsonTypeError for anything else.
    static Product fromJsonValue(const QJsonValue &json);
    // The 22 fields in their order, absent values as null, the images under "imageUrls".
    static OrderedJson toJson(const Product &product);
};

// A category row: "id" and "name" as text, "image", else "iconName", as the image.
class ProductCategoryModel
{
public:
    // Throws JsonTypeError when the row is not an object.
    static ProductCategory fromRow(const QJsonValue &row);
    // The rows of an answer: its "data" when that is a list, the body itself when it is a list.
    // Throws JsonTypeError when the body is neither.
    static QList<ProductCategory> listFrom(const QJsonValue &body);
    static QJsonArray rowsOf(const QJsonValue &body);
    // True when the answer to page `asked` says in its "meta" {page, totalPages} that a later
    // page follows. Throws JsonTypeError when it states another page than the one asked: an
    // answer that does not move forward would be asked for again and again.
    static bool hasNextPage(const QJsonValue &body, qint64 asked);
};

// One page of the product list: "data" rows with "meta" {total, page, totalPages}, or the
// reshaped form {products, hasMore, nextCursor, totalCount}.
class ProductPageModel
{
public:
    // Throws JsonTypeError when the body is not an object, "data" is not a list of product
    // objects or a paging number is not an integer.
    static PaginatedProducts fromJson(const QJsonValue &body);
};

// The object a detail, summary, barcode or analytics answer carries: "data" when it is an
// object, else "body" when it is one, else the answer; then its "product" when that is one.
QJsonObject unwrapProductData(const QJsonObject &body);

class ProductSummaryModel
{
public:
    // Counts must be whole numbers when present (JsonTypeError otherwise).
    static ProductSummary fromJson(const QJsonObject &body);
};
