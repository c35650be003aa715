/*
 * Converts between the service's JSON and the product, category, page and summary values. Reading
 * runs from the outside in: a page picks its rows, each row must be an object, and the product
 * reader then takes it field by field, falling back to 0 or an absent value where a field allows
 * it. Bounded figures, trends and the inventory flag can throw instead, and one bad row fails the
 * whole page or category list. Writing turns absent values into null, so the keys stay the same
 * for every product. Nothing here keeps state between calls.
 */
#include "features/products/data/models/product_model.h"

#include "core/utils/json_reader.h"
#include "core/utils/media_url_utils.h"
#include "features/products/domain/entities/catalogue_numbers.h"

#include <QJsonArray>

namespace ProductModelDetail {

// Missing and unreadable values both end as 0 here; a field that must tell them from a real 0
// calls Json::real itself, as lastPurchasedQuantity does.
double realOf(const QJsonValue &value)
{
    return Json::real(value).value_or(0);
}

std::optional<QDateTime> dateOf(const QJsonValue &value)
{
    const std::optional<QString> text = Json::optionalText(value);
    return text ? Json::parseIsoDateTime(*text) : std::nullopt;
}

// A missing list gives no trend, an empty one an empty trend. A point that does not read stays in
// as 0, so the points after it keep their positions.
std::optional<QList<double>> trendOf(const QJsonObject &json, QStringView key)
{
    const std::optional<QJsonArray> points = Json::strictArray(json, key);
    if (!points)
        return std::nullopt;
    QList<double> trend;
    for (const QJsonValue &point : *points)
        trend.append(realOf(point));
    return trend;
}

// The image candidates of "images": non-empty texts, and the "url" (else "path") of objects.
QStringList imageCandidates(const QJsonValue &images)
{
    QStringList candidates;
    // An "images" value that is not a list turns into an empty array here, so it yields no
    // candidates instead of an error.
    for (const QJsonValue &item : images.toArray()) {
        QString candidate;
        if (item.isString()) {
            candidate = item.toString();
        } else if (item.isObject()) {
            const QJsonObject image = item.toObject();
            candidate = Json::text(Json::firstPresent(image, {u"url", u"path"}));
        }
        if (!candidate.isEmpty())
            candidates.append(candidate);
    }
    return candidates;
}

// Fills the image list and the main image separately: with images ["a", "b"] and imageUrl "c" the
// list holds a and b and the main image is c, while an imageUrl alone forms a list of one. Each
// path is resolved before it is stored.
void readImages(const QJsonObject &json, Product &product)
{
    const QStringList candidates = imageCandidates(json.value(u"images"));
    const QJsonValue main = json.value(u"imageUrl");
    QString mainImage;
    // An imageUrl that counts as present wins even as an empty text; the first candidate steps in
    // only when it is missing.
    if (!Json::isMissing(main))
        mainImage = Json::text(main);
    else if (!candidates.isEmpty())
        mainImage = candidates.first();
    const QStringList list = candidates.isEmpty()
                                 ? (mainImage.isEmpty() ? QStringList() : QStringList{mainImage})
                                 : candidates;
    for (const QString &path : list)
        product.imageUrls.append(MediaUrlUtils::resolveMediaUrl(path));
    const QString resolvedMain = MediaUrlUtils::resolveMediaUrl(mainImage);
    // Left unset rather than set to an empty text, so toJson writes null for a product without a
    // main image.
    if (!resolvedMain.isEmpty())
        product.imageUrl = resolvedMain;
}

OrderedJson nullable(const std::optional<QString> &value)
{
    return value ? OrderedJson(*value) : OrderedJson();
}

OrderedJson nullable(const std::optional<QDateTime> &value)
{
    return value ? OrderedJson(value->toString(Qt::ISODateWithMs)) : OrderedJson();
}

OrderedJson nullable(const std::optional<QList<double>> &values)
{
    if (!values)
        return {};
    OrderedJson array = OrderedJson::array();
    for (double value : *values)
        array.append(value);
    return array;
}

// A price, GST rate or stock beyond what the catalogue takes (±1e308, a negative price) is no
// figure to sell at: the product does not read.
double boundedFigure(double value, double min, double max, const char *what)
{
    // Written as a negated range test because these comparisons are false for NaN: NaN therefore
    // throws, where testing value < min || value > max would let it pass.
    if (!(value >= min && value <= max))
        throw JsonTypeError(QStringLiteral("a product's %1 lies beyond %2 to %3")
                                .arg(QLatin1String(what))
                                .arg(min, 0, 'f', 0)
                                .arg(max, 0, 'f', 0));
    return value;
}

} // namespace ProductModelDetail

// Missing texts and figures do not stop the read, but a throw from a bounded figure, a trend or
// the flag discards the product as a whole; a half-read product is never returned.
Product ProductModel::fromJson(const QJsonObject &json)
{
    namespace d = ProductModelDetail;
    Product product;
    product.id = Json::text(json.value(u"id"));
    product.name = Json::text(json.value(u"name"));
    product.sku = Json::text(json.value(u"sku"));
    product.categoryId = Json::text(json.value(u"categoryId"));
    product.categoryName = Json::text(json.value(u"categoryName"));
    // The nested category object is asked for its name only when the flat categoryName is missing
    // or empty.
    if (product.categoryName.isEmpty() && json.value(u"category").isObject())
        product.categoryName = Json::text(json.value(u"category").toObject().value(u"name"));
    // The first key present decides, even when its value reads as 0.
    for (const QStringView key : {QStringView(u"basePrice"), QStringView(u"price")}) {
        if (json.contains(key)) {
            product.price = d::boundedFigure(d::realOf(json.value(key)), 0,
                                             CatalogueNumbers::maxPrice, "price");
            break;
        }
    }
    for (const QStringView key :
         {QStringView(u"currentStock"), QStringView(u"stock"), QStringView(u"quantity")}) {
        // A null counts as present too: {"currentStock": null, "stock": 5} gives 0, since the loop
        // stops at the first key found.
        if (json.contains(key)) {
            // An oversold product's stock may be below 0.
            product.currentStock =
                d::boundedFigure(d::realOf(json.value(key)), -CatalogueNumbers::maxStock,
                                 CatalogueNumbers::maxStock, "stock");
            break;
        }
    }
    product.unit = Json::text(json.value(u"unit"), QStringLiteral("pcs"));
    d::readImages(json, product);
    product.lowStockThreshold = d::boundedFigure(d::realOf(json.value(u"lowStockThreshold")), 0,
                                                 CatalogueNumbers::maxStock, "low-stock level");
    product.description = Json::optionalText(json.value(u"description"));
    product.gstRate = d::boundedFigure(d::realOf(json.value(u"gstRate")), 0,
                                       CatalogueNumbers::maxGstRate, "GST rate");
    product.totalSold = Json::integer(json.value(u"totalSold")).value_or(0);
    product.revenueGenerated = d::realOf(json.value(u"revenueGenerated"));
    product.lastSoldDate = d::dateOf(json.value(u"lastSoldDate"));
    product.lastPurchasedDate = d::dateOf(json.value(u"lastPurchasedDate"));
    product.lastPurchasedQuantity = Json::real(json.value(u"lastPurchasedQuantity"));
    product.weeklySalesTrend = d::trendOf(json, u"weeklySalesTrend");
    product.monthlySalesTrend = d::trendOf(json, u"monthlySalesTrend");
    // An answer without the flag means that the product's stock is managed.
    product.manageInventory = Json::strictFlag(json, u"manageInventory").value_or(true);
    product.barcode = Json::optionalText(json.value(u"barcode"));
    return product;
}

Product ProductModel::fromJsonValue(const QJsonValue &json)
{
    if (!json.isObject())
        throw JsonTypeError(QStringLiteral("a product entry is not an object"));
    return fromJson(json.toObject());
}

// The result is also the starting point of the JSON create body, where
// ProductWriteBodyDetail::createJson removes some members by key and sets others, so renaming or
// adding a key here changes what that request carries.
OrderedJson ProductModel::toJson(const Product &product)
{
    namespace d = ProductModelDetail;
    OrderedJson images = OrderedJson::array();
    for (const QString &image : product.imageUrls)
        images.append(image);
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("id"), product.id)
        .insert(QStringLiteral("name"), product.name)
        .insert(QStringLiteral("sku"), product.sku)
        .insert(QStringLiteral("categoryId"), product.categoryId)
        .insert(QStringLiteral("categoryName"), product.categoryName)
        .insert(QStringLiteral("price"), product.price)
        .insert(QStringLiteral("currentStock"), product.currentStock)
        .insert(QStringLiteral("unit"), product.unit)
        .insert(QStringLiteral("imageUrl"), d::nullable(product.imageUrl))
        .insert(QStringLiteral("imageUrls"), std::move(images))
        .insert(QStringLiteral("lowStockThreshold"), product.lowStockThreshold)
        .insert(QStringLiteral("description"), d::nullable(product.description))
        .insert(QStringLiteral("gstRate"), product.gstRate)
        .insert(QStringLiteral("totalSold"), product.totalSold)
        .insert(QStringLiteral("revenueGenerated"), product.revenueGenerated)
        .insert(QStringLiteral("lastSoldDate"), d::nullable(product.lastSoldDate))
        .insert(QStringLiteral("lastPurchasedDate"), d::nullable(product.lastPurchasedDate))
        .insert(QStringLiteral("lastPurchasedQuantity"),
                product.lastPurchasedQuantity ? OrderedJson(*product.lastPurchasedQuantity)
                                              : OrderedJson())
        .insert(QStringLiteral("weeklySalesTrend"), d::nullable(product.weeklySalesTrend))
        .insert(QStringLiteral("monthlySalesTrend"), d::nullable(product.monthlySalesTrend))
        .insert(QStringLiteral("manageInventory"), product.manageInventory)
        .insert(QStringLiteral("barcode"), d::nullable(product.barcode));
    return json;
}

ProductCategory ProductCategoryModel::fromRow(const QJsonValue &row)
{
    if (!row.isObject())
        throw JsonTypeError(QStringLiteral("a category entry is not an object"));
    const QJsonObject json = row.toObject();
    return {.id = Json::text(json.value(u"id")),
            .name = Json::text(json.value(u"name")),
            .image = Json::optionalText(Json::firstPresent(json, {u"image", u"iconName"}))};
}

// An object without "data" yields an empty list, so the caller sees no categories rather than an
// error; a body that is neither list nor object throws.
QJsonArray ProductCategoryModel::rowsOf(const QJsonValue &body)
{
    if (body.isArray())
        return body.toArray();
    if (body.isObject())
        return Json::strictArray(body.toObject(), u"data").value_or(QJsonArray());
    throw JsonTypeError(QStringLiteral("the category answer is not a list"));
}

bool ProductCategoryModel::hasNextPage(const QJsonValue &body, qint64 asked)
{
    // A bare list carries no "meta" and so counts as the last page.
    const std::optional<QJsonObject> meta =
        body.isObject() ? Json::strictObject(body.toObject(), u"meta") : std::nullopt;
    if (!meta)
        return false;
    // An answer that leaves out its page number is taken to be the page asked for, so the check
    // below rejects only a stated mismatch.
    const qint64 answered = Json::strictInteger(*meta, u"page").value_or(asked);
    if (answered != asked)
        throw JsonTypeError(QStringLiteral("the categories answered page %1 when page %2 was asked")
                                .arg(answered)
                                .arg(asked));
    // With totalPages 3, asking for page 2 gives true and page 3 false; without totalPages one
    // page is assumed, so page 1 is the last.
    return asked < Json::strictInteger(*meta, u"totalPages").value_or(1);
}

QList<ProductCategory> ProductCategoryModel::listFrom(const QJsonValue &body)
{
    const QJsonArray rows = rowsOf(body);
    QList<ProductCategory> categories;
    categories.reserve(rows.size());
    for (const QJsonValue &row : rows)
        categories.append(fromRow(row));
    return categories;
}

PaginatedProducts ProductPageModel::fromJson(const QJsonValue &body)
{
    if (!body.isObject())
        throw JsonTypeError(QStringLiteral("the product list answer is not an object"));
    const QJsonObject json = body.toObject();
    PaginatedProducts page;
    // Rows under "data" win over "products"; with neither key the page is empty and still valid.
    const QJsonArray rows =
        Json::strictArray(json, u"data")
            .value_or(Json::strictArray(json, u"products").value_or(QJsonArray()));
    page.products.reserve(rows.size());
    for (const QJsonValue &row : rows)
        page.products.append(ProductModel::fromJsonValue(row));

    if (const std::optional<QJsonObject> meta = Json::strictObject(json, u"meta")) {
        const qint64 current = Json::strictInteger(*meta, u"page").value_or(1);
        const qint64 totalPages = Json::strictInteger(*meta, u"totalPages").value_or(1);
        page.hasMore = current < totalPages;
        // Page 2 of 5 gives the cursor "3"; on page 5 no cursor is set.
        if (page.hasMore)
            page.nextCursor = QString::number(current + 1);
        // Without a total the rows of this page are counted, so the figure then says nothing about
        // other pages.
        page.totalCount = Json::strictInteger(*meta, u"total").value_or(page.products.size());
        return page;
    }
    page.hasMore = Json::strictFlag(json, u"hasMore").value_or(false);
    page.nextCursor = Json::strictText(json, u"nextCursor");
    page.totalCount = Json::strictInteger(json, u"totalCount").value_or(page.products.size());
    return page;
}

// Peels at most two layers: {"data": {"product": {"id": "7"}}} gives {"id": "7"}, and an answer
// without wrappers comes back as it is. When "data" is present but not an object, "body" is not
// tried and "product" is looked for in the answer itself.
QJsonObject unwrapProductData(const QJsonObject &body)
{
    QJsonObject taken = body;
    if (body.contains(u"data")) {
        if (body.value(u"data").isObject())
            taken = body.value(u"data").toObject();
    } else if (body.value(u"body").isObject()) {
        taken = body.value(u"body").toObject();
    }
    if (taken.value(u"product").isObject())
        return taken.value(u"product").toObject();
    return taken;
}

ProductSummary ProductSummaryModel::fromJson(const QJsonObject &body)
{
    // The figures are read strictly, unlike a product's own, so a wrong type throws while an
    // absent figure is 0.
    const QJsonObject json = unwrapProductData(body);
    return {.totalProducts = Json::strictInteger(json, u"totalProducts").value_or(0),
            .lowStockCount = Json::strictInteger(json, u"lowStockCount").value_or(0),
            .totalInventoryValue = Json::strictNumber(json, u"totalInventoryValue").value_or(0)};
}
