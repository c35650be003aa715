/*
 * Serves the product, category and image endpoints of the dev server out of a DemoStore.
 * registerCatalogueRoutes, at the end, hooks up three groups of handlers; they capture the store
 * by reference, so it has to outlive the server's routes. Product and category handlers first
 * check the login, then settle the shop or look the record up through ownedRecord. A write goes on
 * through writeInputOf, then the apply functions, which fill a copy of the record and gather field
 * errors, and then the store. UploadBatch::keep() comes last, once the store has accepted the
 * record.
 */
#include "auth/request_auth.h"
#include "auth/shop_choice.h"
#include "catalogue/catalogue_index.h"
#include "catalogue/catalogue_stock.h"
#include "catalogue/multipart_body.h"
#include "catalogue/product_sales.h"
#include "catalogue/uploads.h"
#include "demo_store.h"
#include "dev_server.h"
#include "envelope.h"
#include "features/products/domain/entities/stock_level.h"
#include "routes/routes.h"
#include "validation/body_check.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeDatabase>
#include <QUuid>
#include <cmath>
#include <memory>

// The catalogue: products and categories of a shop, their images under "/uploads/".
namespace CatalogueRoutesDetail {

const QString products = QStringLiteral("products");
const QString categories = QStringLiteral("categories");
// Matching is exact and case-sensitive, so "kg" is refused. The order here is also the order in
// which the error message of applyProductFields lists the units.
const QStringList serverUnits{QStringLiteral("PIECE"), QStringLiteral("KG"),
                              QStringLiteral("LITER"), QStringLiteral("ML"),
                              QStringLiteral("METER"), QStringLiteral("PACK"),
                              QStringLiteral("BOX"),   QStringLiteral("DOZEN"),
                              QStringLiteral("PAIR"),  QStringLiteral("OTHER")};
constexpr int maxProductImages = 3;

QString nowText()
{
    // UTC keeps the stamps independent of the machine's time zone, and the milliseconds let two
    // writes within one second differ.
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// A record of the collection that belongs to one of the user's shops; 404 otherwise.
std::optional<QJsonObject> ownedRecord(const DemoStore &store, const QString &collection,
                                       const QString &id, const RequestAuth &auth)
{
    const std::optional<QJsonObject> record = store.get(collection, id);
    if (!record)
        return std::nullopt;
    // The create handlers store shopId as a number while a chosen shop's id is text, so both sides
    // go through idText before they are compared.
    const QString shopId = DemoStore::idText(record->value(u"shopId"));
    for (const QJsonValue &shop : RequestAuth::shopsOf(store, auth.user())) {
        if (DemoStore::idText(shop.toObject().value(u"id")) == shopId)
            return record;
    }
    // A record of another shop gives the same empty result as an unknown id, so the 404 of the
    // callers does not tell the two apart.
    return std::nullopt;
}

// A write's fields and files, from a JSON object or a multipart form.
struct WriteInput
{
    // A form's values are all texts here, while a JSON body keeps its types. That is why
    // numberField, flagField and keptImages accept both shapes.
    QJsonObject fields;
    QList<MultipartBody::Part> files;
    // False when the body could not be read; the routes then answer 400 before they change
    // anything.
    bool valid = true;
};

WriteInput writeInputOf(const DevRequest &request)
{
    const QByteArray contentType = request.header("Content-Type");
    // Only this comparison uses the lowered copy. parse() gets the header as it was sent, because
    // a multipart boundary is case-sensitive.
    if (contentType.toLower().startsWith("multipart/")) {
        const std::optional<MultipartBody> form = MultipartBody::parse(contentType, request.body);
        if (!form)
            return {{}, {}, false};
        WriteInput input;
        // insert() replaces, so of two form fields with the same name the last one counts.
        for (const MultipartBody::Part &field : form->fields())
            input.fields.insert(field.name, QString::fromUtf8(field.data));
        input.files = form->files();
        return input;
    }
    const QJsonValue json = request.jsonValue();
    // An empty body is valid and means "no fields": a product PATCH then changes only updatedAt,
    // and a product POST fails on its missing name. A body that is there but is not a JSON object,
    // such as a list, is refused.
    if (!request.body.isEmpty() && !json.isObject())
        return {{}, {}, false};
    return {json.toObject(), {}, true};
}

// A number from JSON or form text; none when absent or empty, an error when unreadable.
struct NumberField
{
    // There are three outcomes: a value, nothing sent (no value, invalid false) and refused (no
    // value, invalid true). Look at invalid first, since a missing value alone does not separate
    // the last two.
    std::optional<double> value;
    bool invalid = false;
};

// JSON 12.5 and the text " 12.5 " both give 12.5; null and blank text give nothing; "12 kg" and
// true give invalid.
NumberField numberField(const QJsonObject &fields, const QString &key)
{
    const QJsonValue value = fields.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    if (value.isDouble())
        return {value.toDouble(), false};
    // A flag, an object or a list is no number: refused, never read as absent.
    if (!value.isString())
        return {std::nullopt, true};
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return {std::nullopt, true};
    return {number, false};
}

// Takes a JSON flag or exactly the texts "true" and "false" that a form sends. "True", "1" and the
// number 1 give none, just as an absent key does, so the caller has to test for the key first.
std::optional<bool> flagField(const QJsonObject &fields, const QString &key)
{
    const QJsonValue value = fields.value(key);
    if (value.isBool())
        return value.toBool();
    if (value.isString() && (value.toString() == u"true" || value.toString() == u"false"))
        return value.toString() == u"true";
    return std::nullopt;
}

// The stored image path of an address the client sent back ("http://host/uploads/a.png").
QString storedImagePath(const QString &address)
{
    // Cutting everything before the first "/uploads/" keeps the stored path free of the host the
    // client happened to use. Text without that marker, empty text included, comes back unchanged.
    const qsizetype at = address.indexOf(QStringLiteral("/uploads/"));
    return at >= 0 ? address.mid(at) : address;
}

// Goods counted in pieces hold a whole stock. A stock already held in a fraction (a record from
// before the rule) is left alone while neither the stock nor the unit changes, so a name edit
// still saves, as the product form allows.
void refuseBrokenPieces(const QJsonObject &before, const QJsonObject &record,
                        const QString &stockKey, QJsonObject &errors)
{
    // Both values come from the record after the input was applied, so a change of unit alone is
    // caught too: 1.5 held in "KG" and then switched to a unit counted in pieces is refused
    // although no stock was sent.
    const QString unit = record.value(u"unit").toString();
    const double stock = record.value(u"currentStock").toDouble();
    const bool changed = before.value(u"unit") != record.value(u"unit") ||
                         before.value(u"currentStock") != record.value(u"currentStock");
    // Truncating alters only a fraction: 2.5 becomes 2 and is refused, 3.0 stays 3 and passes. An
    // error already noted under the stock key is left in place, since insert() would replace its
    // message.
    if (changed && BodyCheck::countsPieces(unit) && std::trunc(stock) != stock &&
        !errors.contains(stockKey))
        errors.insert(stockKey, QStringLiteral("Must be a whole number"));
}

// Applies the product fields of a create or change to the record. Field errors go to errors.
void applyProductFields(const WriteInput &input, QJsonObject &record, QJsonObject &errors,
                        bool creating)
{
    // The record is changed even when errors are found, so callers pass in a new record or a copy
    // and drop it unless errors stays empty.
    const QJsonObject &fields = input.fields;
    // This snapshot has to be taken before the first insert; refuseBrokenPieces compares it with
    // the finished record.
    const QJsonObject before = record;
    BodyCheck::textsWithin(fields, &errors);
    for (const QString &key : {QStringLiteral("name"), QStringLiteral("sku"),
                               QStringLiteral("description"), QStringLiteral("barcode")}) {
        // An absent key leaves the record's value alone, which is what lets a PATCH send only the
        // fields it changes.
        if (!fields.contains(key))
            continue;
        const QJsonValue value = fields.value(key);
        if (!value.isString() && !value.isNull()) {
            errors.insert(key, QStringLiteral("must be text"));
            continue;
        }
        const QString text = value.toString().trimmed();
        // Null or blank text clears sku, description and barcode to null. A blank name is stored
        // as empty text instead, and the check after the loop refuses it.
        record.insert(key, text.isEmpty() && key != u"name" ? QJsonValue() : QJsonValue(text));
    }
    // The check reads the record, not the input: a PATCH without a name passes on the stored one,
    // while a create without a name fails.
    if (record.value(u"name").toString().isEmpty())
        errors.insert(QStringLiteral("name"), QStringLiteral("is required"));
    if (fields.contains(u"unit")) {
        // A unit that is not text reads as an empty string, so the list check refuses it as well.
        const QString unit = fields.value(u"unit").toString();
        if (!serverUnits.contains(unit))
            errors.insert(QStringLiteral("unit"),
                          QStringLiteral("must be one of ") + serverUnits.join(u", "));
        else
            record.insert(QStringLiteral("unit"), unit);
    }
    // A create sends "initialStock" and a change sends "currentStock", yet both are stored as
    // currentStock. Errors go under the name that the client sent.
    const QString stockKey =
        creating ? QStringLiteral("initialStock") : QStringLiteral("currentStock");
    // Each pair holds the key to read and the key to store. The ranges below are looked up by the
    // stored key, so a new pair here needs a range there too.
    const QList<std::pair<QString, QString>> numbers{
        {QStringLiteral("basePrice"), QStringLiteral("basePrice")},
        {QStringLiteral("lowStockThreshold"), QStringLiteral("lowStockThreshold")},
        {QStringLiteral("gstRate"), QStringLiteral("gstRate")},
        {stockKey, QStringLiteral("currentStock")}};
    // The bounds the product form and stock sheet take (a multipart form sends them as text).
    const QHash<QString, BodyCheck::Range> ranges{
        {QStringLiteral("basePrice"), BodyCheck::unitPrice},
        {QStringLiteral("lowStockThreshold"), {0, BodyCheck::Limits::stock}},
        {QStringLiteral("gstRate"), BodyCheck::gstRate},
        {QStringLiteral("currentStock"), BodyCheck::stock}};
    for (const auto &[key, stored] : numbers) {
        // An absent, null or blank number is no error and keeps what the record holds: the default
        // on a create, the stored value on a change. A refused number is not stored either, so
        // refuseBrokenPieces then sees the earlier stock.
        const NumberField number = numberField(fields, key);
        QString refusal;
        if (number.invalid)
            errors.insert(key, QStringLiteral("must be a number"));
        else if (number.value && !BodyCheck::number(*number.value, ranges.value(stored), &refusal))
            errors.insert(key, refusal);
        else if (number.value)
            record.insert(stored, *number.value);
    }
    // This has to follow both the unit and the number steps, because the rule depends on the two
    // together.
    refuseBrokenPieces(before, record, stockKey, errors);
    if (fields.contains(u"manageInventory")) {
        // Unlike the numbers, a null or empty flag is an error: the key is known to be present
        // here, so none from flagField can only mean an unreadable value.
        if (const std::optional<bool> flag = flagField(fields, QStringLiteral("manageInventory")))
            record.insert(QStringLiteral("manageInventory"), *flag);
        else
            errors.insert(QStringLiteral("manageInventory"),
                          QStringLiteral("must be true or false"));
    }
}

// The addresses "keepImageUrls" lists: a list of texts, or its JSON text as a form sends it.
// None when it is something else (text that is no such list included), so a garbled field never
// reads as "keep none".
std::optional<QStringList> keptImages(const QJsonValue &keep)
{
    // For a text, toArray() gives an empty list, which the parsed document replaces below.
    QJsonArray listed = keep.toArray();
    if (keep.isString()) {
        QJsonParseError parseError;
        const QJsonDocument document =
            QJsonDocument::fromJson(keep.toString().toUtf8(), &parseError);
        if (parseError.error != QJsonParseError::NoError || !document.isArray())
            return std::nullopt;
        listed = document.array();
    } else if (!keep.isArray()) {
        return std::nullopt;
    }
    QStringList addresses;
    for (const QJsonValue &address : std::as_const(listed)) {
        // One entry that is not text rejects the whole list. An empty list passes and does mean
        // "keep none".
        if (!address.isString())
            return std::nullopt;
        addresses.append(storedImagePath(address.toString()));
    }
    return addresses;
}

// The images after a write: the kept addresses ("keepImageUrls", else all stored ones, or those
// the JSON body names), then the uploads, at most three.
bool applyImages(UploadBatch &uploads, const WriteInput &input, QJsonObject &record,
                 QJsonObject &errors)
{
    // On failure the record's images stay as they were. The callers decide by the entry in errors
    // and do not use the returned flag.
    QStringList images;
    const QJsonValue keep = input.fields.value(u"keepImageUrls");
    const QJsonValue named = input.fields.value(u"imageUrls");
    // A null keepImageUrls counts as not sent. When both fields are present, this one wins over
    // imageUrls.
    if (!keep.isUndefined() && !keep.isNull()) {
        const std::optional<QStringList> kept = keptImages(keep);
        if (!kept) {
            errors.insert(QStringLiteral("keepImageUrls"),
                          QStringLiteral("must be a JSON list of image addresses"));
            return false;
        }
        images = *kept;
    } else if (named.isArray()) {
        // Entries that are not text become empty strings here and are dropped further down,
        // whereas keptImages refuses such a list.
        for (const QJsonValue &address : named.toArray())
            images.append(storedImagePath(address.toString()));
    } else {
        // On a create the record has no images yet, so this loop adds nothing.
        for (const QJsonValue &image : record.value(u"images").toArray())
            images.append(image.toString());
    }
    for (const MultipartBody::Part &file : input.files) {
        // Files sent under another field name are passed over without an error.
        if (file.name != u"images")
            continue;
        const std::optional<QString> stored = uploads.save(file);
        if (!stored) {
            errors.insert(QStringLiteral("images"),
                          QStringLiteral("must be a JPEG, PNG, WebP or GIF image"));
            return false;
        }
        images.append(*stored);
    }
    // Blank entries go before the list is cut, so that they do not take up one of the three
    // places.
    images.removeAll(QString());
    // Kept images stand first and so win over uploads: two kept and two uploaded make four, and
    // the second upload is left out of the list.
    images = images.mid(0, maxProductImages);
    record.insert(QStringLiteral("images"), QJsonArray::fromStringList(images));
    // imageUrl repeats the first entry of images, or is null when there is none, so the two have
    // to be written together.
    record.insert(QStringLiteral("imageUrl"),
                  images.isEmpty() ? QJsonValue() : QJsonValue(images.first()));
    return true;
}

// Builds a 13-digit barcode from the product id: the prefix "890", the id padded to nine digits,
// and a check digit. The result depends on the id alone, so asking again gives the same code.
QString ean13(qint64 id)
{
    // Short ids are filled with zeros and longer ones keep only their last nine digits, so there
    // are twelve digits for the loop below: id 42 gives 890000000042.
    QString digits = QStringLiteral("890") + QString::number(id).rightJustified(9, u'0').right(9);
    int sum = 0;
    // Counting from the left, digits are weighted 1, 3, 1, 3 and so on. For 890000000042 that is 8
    // + 27 + 4 + 6 = 45.
    for (int i = 0; i < 12; ++i)
        sum += digits.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    // The check digit lifts the sum to the next multiple of ten: 45 needs 5, which gives
    // 8900000000425. The outer remainder turns 10 into 0 when the sum already ends in 0.
    return digits + QString::number((10 - sum % 10) % 10);
}

// Works the figures out from the product id instead of reading sales, so a product shows the same
// quantities on each call and only a new price moves the revenue.
QJsonObject analyticsPeriod(qint64 id, const QStringList &labels, double price, int scale)
{
    QJsonArray chart;
    double quantity = 0;
    double revenue = 0;
    int orders = 0;
    for (int i = 0; i < labels.size(); ++i) {
        // The remainder gives 0 to 8 units before scaling. For id 5 the first label gets 155 % 9 =
        // 2 and the second 172 % 9 = 1; with a scale of 5 these become 10 and 5.
        const int units = int((id * 31 + i * 17) % 9) * scale;
        quantity += units;
        revenue += units * price;
        // A label without units has no orders. Otherwise there is one order plus one for each full
        // three units, so 10 units make 1 + 3 = 4 orders.
        orders += units > 0 ? 1 + units / 3 : 0;
        // Each bar is rounded to two decimals on its own while the total is rounded once from the
        // exact sum, so the bars may add up to slightly more or less than totalRevenue.
        chart.append(QJsonObject{{QStringLiteral("label"), labels.at(i)},
                                 {QStringLiteral("value"), std::round(units * price * 100) / 100}});
    }
    QJsonObject metrics{{QStringLiteral("totalQuantity"), quantity},
                        {QStringLiteral("totalRevenue"), std::round(revenue * 100) / 100},
                        {QStringLiteral("orderCount"), orders}};
    // Guards the division: without orders, averageSales is missing from the metrics rather than 0.
    if (orders > 0)
        metrics.insert(QStringLiteral("averageSales"), std::round(revenue / orders * 100) / 100);
    return {{QStringLiteral("metrics"), metrics}, {QStringLiteral("chart"), chart}};
}

// A stock write that names the stock it was worked out from ("expectedStock") is refused with
// 409 when the product holds another stock now, so a sale booked meanwhile is never overwritten.
std::optional<DevResponse> staleStockRefusal(const WriteInput &input, const QJsonObject &product)
{
    // The check is the client's choice: without expectedStock, or with it null or blank, the write
    // goes ahead whatever stock is held.
    const NumberField expected = numberField(input.fields, QStringLiteral("expectedStock"));
    if (expected.invalid)
        return Envelope::validationFailed(
            {{QStringLiteral("expectedStock"), QStringLiteral("must be a number")}});
    if (!expected.value)
        return std::nullopt;
    // Example: a client reads 10, a sale leaves 8, and the client then sends currentStock 12 with
    // expectedStock 10. Held 8 does not match 10, so the write is refused and the product stays at
    // 8.
    const double held = product.value(u"currentStock").toDouble();
    if (CatalogueStock::sameStock(held, *expected.value))
        return std::nullopt;
    return Envelope::error(409, QStringLiteral("The stock changed since it was read"));
}

// "categoryId": a category of the shop, or empty for none.
void applyCategory(const DemoStore &store, const WriteInput &input, const QString &shopId,
                   QJsonObject &record, QJsonObject &errors)
{
    // An absent field keeps the current category; only a field that was sent can change or clear
    // it.
    if (!input.fields.contains(u"categoryId"))
        return;
    const QJsonValue sent = input.fields.value(u"categoryId");
    // A flag, a list or an object is refused here, so that it is not taken for an empty id, which
    // would clear the category.
    if (!sent.isDouble() && !sent.isString() && !sent.isNull()) {
        errors.insert(QStringLiteral("categoryId"), QStringLiteral("must be a category id"));
        return;
    }
    const QString id = DemoStore::idText(sent).trimmed();
    if (id.isEmpty()) {
        record.insert(QStringLiteral("categoryId"), QJsonValue());
        return;
    }
    const auto category = store.get(categories, id);
    // Comparing shops stops a product from pointing at a category of another shop, even one that
    // the same user owns. The message is the same for an unknown id.
    if (!category || DemoStore::idText(category->value(u"shopId")) != shopId) {
        errors.insert(QStringLiteral("categoryId"),
                      QStringLiteral("is not a category of this shop"));
        return;
    }
    // The category's own id value is stored, not the one sent, so a form's text "7" ends up in the
    // type that the category record uses.
    record.insert(QStringLiteral("categoryId"), category->value(u"id"));
}

// Only the GET /products handler uses the index. It copies the shared pointer, which keeps the
// index alive after registration returns; capturing the reference would leave it dangling, as the
// caller passes a temporary.
void registerProductRoutes(DevServer &server, DemoStore &store,
                           const std::shared_ptr<CatalogueIndex> &index)
{
    server.addRoute(
        HttpMethod::Get, QStringLiteral("/products"), [&store, index](const DevRequest &request) {
            const auto auth = RequestAuth::check(request, store);
            if (!auth)
                return auth.failure();
            const ShopChoice shop = ShopChoice::of(request, auth, store);
            if (shop.failure)
                return *shop.failure;
            CatalogueIndex::Query query;
            query.shopId = shop.shopId;
            if (request.hasQueryItem(QStringLiteral("categoryId")))
                query.categoryId = request.queryValue(QStringLiteral("categoryId"));
            CatalogueIndex::applyFilter(request.queryValue(QStringLiteral("filter")), query);
            query.search = request.queryValue(QStringLiteral("search"));
            const int page = Envelope::pageNumber(request);
            const int limit = Envelope::pageLimit(request);
            qsizetype total = 0;
            QJsonArray rows;
            // The offset counts the rows of the earlier pages: page 3 with a limit of 20 starts at
            // 40. The cast comes before the multiplication so that a large page number does not
            // overflow int. find() also fills total, which pageOf needs, so it has to run first.
            for (const QJsonObject &row :
                 index->find(query, qsizetype(page - 1) * limit, limit, &total))
                rows.append(row);
            return Envelope::pageOf(rows, total, page, limit);
        });

    // This path also fits the "/products/<id>" pattern of the next route and is registered ahead
    // of it.
    server.addRoute(HttpMethod::Get, QStringLiteral("/products/stats"),
                    [&store](const DevRequest &request) {
                        const auto auth = RequestAuth::check(request, store);
                        if (!auth)
                            return auth.failure();
                        const ShopChoice shop = ShopChoice::of(request, auth, store);
                        if (shop.failure)
                            return *shop.failure;
                        qint64 count = 0;
                        qint64 low = 0;
                        double value = 0;
                        for (const QJsonValue &row : store.list(products)) {
                            const QJsonObject product = row.toObject();
                            if (DemoStore::idText(product.value(u"shopId")) != shop.shopId)
                                continue;
                            ++count;
                            const double stock = product.value(u"currentStock").toDouble();
                            if (CatalogueStock::isLowStock(product))
                                ++low;
                            // A negative stock counts as zero, so -3 pieces at 10 add nothing
                            // instead of taking 30 off the shop's value. Such a product is still
                            // part of totalProducts.
                            value += std::max(stock, 0.0) * product.value(u"basePrice").toDouble();
                        }
                        return Envelope::ok(QJsonObject{{QStringLiteral("totalProducts"), count},
                                                        {QStringLiteral("lowStockCount"), low},
                                                        {QStringLiteral("totalInventoryValue"),
                                                         std::round(value * 100) / 100}});
                    });

    server.addRoute(HttpMethod::Get, QStringLiteral("/products/<id>"),
                    [&store](const DevRequest &request) {
                        const auto auth = RequestAuth::check(request, store);
                        if (!auth)
                            return auth.failure();
                        const auto product =
                            ownedRecord(store, products, request.arg(QStringLiteral("id")), auth);
                        if (!product)
                            return Envelope::error(404, QStringLiteral("Product not found"));
                        // The category is added to a copy for the answer only; the stored product
                        // keeps just its categoryId. When no category is found, the answer has no
                        // "category" key.
                        QJsonObject row = *product;
                        if (const auto category =
                                store.get(categories, DemoStore::idText(row.value(u"categoryId"))))
                            row.insert(QStringLiteral("category"), *category);
                        return Envelope::ok(row);
                    });

    server.addRoute(
        HttpMethod::Post, QStringLiteral("/products"), [&store](const DevRequest &request) {
            const auto auth = RequestAuth::check(request, store);
            if (!auth)
                return auth.failure();
            const ShopChoice shop = ShopChoice::of(request, auth, store);
            if (shop.failure)
                return *shop.failure;
            const WriteInput input = writeInputOf(request);
            if (!input.valid)
                return Envelope::error(400, QStringLiteral("Unreadable form body"));
            // These defaults let a request with nothing but a name succeed. The shop is fixed
            // here, and none of the apply functions writes shopId, so a field of that name in the
            // body does not replace it.
            QJsonObject record{{QStringLiteral("shopId"), shop.shopId.toLongLong()},
                               {QStringLiteral("unit"), QStringLiteral("PIECE")},
                               {QStringLiteral("basePrice"), 0},
                               {QStringLiteral("currentStock"), 0},
                               {QStringLiteral("lowStockThreshold"), 0},
                               {QStringLiteral("gstRate"), 0},
                               {QStringLiteral("manageInventory"), true},
                               {QStringLiteral("createdAt"), nowText()}};
            ProductSales::markUnsold(record);
            QJsonObject errors;
            applyProductFields(input, record, errors, true);
            applyCategory(store, input, shop.shopId, record, errors);
            // Uploads are saved only after the other fields have passed, so a request with a bad
            // price writes no image file. Any return before keep() leaves the batch not kept.
            UploadBatch uploads(store);
            if (errors.isEmpty())
                applyImages(uploads, input, record, errors);
            if (!errors.isEmpty())
                return Envelope::validationFailed(errors);
            // Runs after validation and fills in a missing or blank SKU. Id128 writes the UUID as
            // plain hex without dashes, so the first eight characters are all hex digits.
            if (record.value(u"sku").toString().isEmpty())
                record.insert(QStringLiteral("sku"),
                              QStringLiteral("SKU-") +
                                  QUuid::createUuid().toString(QUuid::Id128).left(8).toUpper());
            record.insert(QStringLiteral("updatedAt"), nowText());
            const auto created = store.insert(products, record);
            if (!created)
                return Envelope::error(500, QStringLiteral("Could not save the product"));
            uploads.keep();
            return Envelope::created(*created, QStringLiteral("Product created"));
        });

    server.addRoute(
        HttpMethod::Patch, QStringLiteral("/products/<id>"), [&store](const DevRequest &request) {
            const auto auth = RequestAuth::check(request, store);
            if (!auth)
                return auth.failure();
            const QString id = request.arg(QStringLiteral("id"));
            const auto product = ownedRecord(store, products, id, auth);
            if (!product)
                return Envelope::error(404, QStringLiteral("Product not found"));
            const WriteInput input = writeInputOf(request);
            if (!input.valid)
                return Envelope::error(400, QStringLiteral("Unreadable form body"));
            // Compares with the product as it was just read, before any field is applied;
            // afterwards the record could already hold the new stock.
            if (const std::optional<DevResponse> refused = staleStockRefusal(input, *product))
                return *refused;
            QJsonObject record = *product;
            QJsonObject errors;
            applyProductFields(input, record, errors, false);
            // The shop comes from the stored product, since this route makes no shop choice of its
            // own.
            applyCategory(store, input, DemoStore::idText(record.value(u"shopId")), record, errors);
            // When the request names no images, applyImages is skipped and both images and
            // imageUrl stay as stored.
            const bool imagesChanged = !input.files.isEmpty() ||
                                       input.fields.contains(u"keepImageUrls") ||
                                       input.fields.contains(u"imageUrls");
            UploadBatch uploads(store);
            if (errors.isEmpty() && imagesChanged)
                applyImages(uploads, input, record, errors);
            if (!errors.isEmpty())
                return Envelope::validationFailed(errors);
            record.insert(QStringLiteral("updatedAt"), nowText());
            const auto updated = store.update(products, id, record);
            if (!updated)
                return Envelope::error(500, QStringLiteral("Could not save the product"));
            uploads.keep();
            return Envelope::ok(*updated, QStringLiteral("Product updated"));
        });

    server.addRoute(
        HttpMethod::Delete, QStringLiteral("/products/<id>"), [&store](const DevRequest &request) {
            const auto auth = RequestAuth::check(request, store);
            if (!auth)
                return auth.failure();
            const QString id = request.arg(QStringLiteral("id"));
            if (!ownedRecord(store, products, id, auth))
                return Envelope::error(404, QStringLiteral("Product not found"));
            if (!store.remove(products, id))
                return Envelope::error(500, QStringLiteral("Could not delete the product"));
            return Envelope::ok(QJsonValue(), QStringLiteral("Product deleted"));
        });

    server.addRoute(
        HttpMethod::Post, QStringLiteral("/products/<id>/barcode"),
        [&store](const DevRequest &request) {
            const auto auth = RequestAuth::check(request, store);
            if (!auth)
                return auth.failure();
            const QString id = request.arg(QStringLiteral("id"));
            if (!ownedRecord(store, products, id, auth))
                return Envelope::error(404, QStringLiteral("Product not found"));
            // Only the barcode is handed over, so this depends on update() keeping the fields it
            // is not given. An earlier barcode is replaced.
            const auto updated =
                store.update(products, id, {{QStringLiteral("barcode"), ean13(id.toLongLong())}});
            if (!updated)
                return Envelope::error(500, QStringLiteral("Could not save the product"));
            return Envelope::ok(*updated, QStringLiteral("Barcode generated"));
        });

    server.addRoute(HttpMethod::Get, QStringLiteral("/products/<id>/analytics"),
                    [&store](const DevRequest &request) {
                        const auto auth = RequestAuth::check(request, store);
                        if (!auth)
                            return auth.failure();
                        const QString id = request.arg(QStringLiteral("id"));
                        const auto product = ownedRecord(store, products, id, auth);
                        if (!product)
                            return Envelope::error(404, QStringLiteral("Product not found"));
                        const double price = product->value(u"basePrice").toDouble();
                        // The id is the only seed, so the three periods share one pattern. They
                        // differ in the number of labels and in the scale, which is 1 for days, 5
                        // for weeks and 20 for months.
                        const qint64 seed = id.toLongLong();
                        return Envelope::ok(QJsonObject{
                            {QStringLiteral("daily"),
                             analyticsPeriod(seed,
                                             {QStringLiteral("Mon"), QStringLiteral("Tue"),
                                              QStringLiteral("Wed"), QStringLiteral("Thu"),
                                              QStringLiteral("Fri"), QStringLiteral("Sat"),
                                              QStringLiteral("Sun")},
                                             price, 1)},
                            {QStringLiteral("weekly"),
                             analyticsPeriod(seed,
                                             {QStringLiteral("W1"), QStringLiteral("W2"),
                                              QStringLiteral("W3"), QStringLiteral("W4")},
                                             price, 5)},
                            {QStringLiteral("monthly"),
                             analyticsPeriod(seed,
                                             {QStringLiteral("Jan"), QStringLiteral("Feb"),
                                              QStringLiteral("Mar"), QStringLiteral("Apr"),
                                              QStringLiteral("May"), QStringLiteral("Jun")},
                                             price, 20)}});
                    });
}

// A category's fields: "name" (required) and "image" (an address, a stored path or null), or
// an uploaded "image" file.
std::optional<DevResponse> applyCategoryFields(UploadBatch &uploads, const WriteInput &input,
                                               QJsonObject &record)
{
    QJsonObject errors;
    BodyCheck::textsWithin(input.fields, &errors);
    // A create has no name in its record and so must send one. A PATCH may leave it out, but a
    // name that is sent blank, or not as text, is refused.
    if (input.fields.contains(u"name") || !record.contains(u"name")) {
        const QString name = input.fields.value(u"name").toString().trimmed();
        if (name.isEmpty())
            errors.insert(QStringLiteral("name"), QStringLiteral("is required"));
        record.insert(QStringLiteral("name"), name);
    }
    if (input.fields.contains(u"image")) {
        const QJsonValue image = input.fields.value(u"image");
        // Null, empty text or a value that is not text clears the image.
        record.insert(QStringLiteral("image"), image.isString() && !image.toString().isEmpty()
                                                   ? QJsonValue(storedImagePath(image.toString()))
                                                   : QJsonValue());
    }
    // This runs after the "image" field, so an uploaded file wins over an address in the same
    // request, and the last of several files counts.
    for (const MultipartBody::Part &file : input.files) {
        if (file.name != u"image")
            continue;
        const std::optional<QString> stored = uploads.save(file);
        if (!stored)
            errors.insert(QStringLiteral("image"),
                          QStringLiteral("must be a JPEG, PNG, WebP or GIF image"));
        else
            record.insert(QStringLiteral("image"), *stored);
    }
    // The record may already be altered at this point, so callers must not store it after a
    // refusal. They also return without keep(), which matters here because a file is saved even
    // when the name was refused.
    if (!errors.isEmpty())
        return Envelope::validationFailed(errors);
    return std::nullopt;
}

void registerCategoryRoutes(DevServer &server, DemoStore &store)
{
    server.addRoute(HttpMethod::Get, QStringLiteral("/categories"),
                    [&store](const DevRequest &request) {
                        const auto auth = RequestAuth::check(request, store);
                        if (!auth)
                            return auth.failure();
                        const ShopChoice shop = ShopChoice::of(request, auth, store);
                        if (shop.failure)
                            return *shop.failure;
                        QJsonArray rows;
                        for (const QJsonValue &row : store.list(categories)) {
                            if (DemoStore::idText(row.toObject().value(u"shopId")) == shop.shopId)
                                rows.append(row);
                        }
                        // The whole filtered list goes to page() along with the request, unlike
                        // GET /products, where the index already returns a single page.
                        return Envelope::page(rows, request);
                    });

    server.addRoute(
        HttpMethod::Post, QStringLiteral("/categories"), [&store](const DevRequest &request) {
            const auto auth = RequestAuth::check(request, store);
            if (!auth)
                return auth.failure();
            const ShopChoice shop = ShopChoice::of(request, auth, store);
            if (shop.failure)
                return *shop.failure;
            const WriteInput input = writeInputOf(request);
            if (!input.valid)
                return Envelope::error(400, QStringLiteral("Unreadable form body"));
            // The name is left out on purpose of these defaults: applyCategoryFields takes its
            // absence as the sign of a create and then demands one.
            QJsonObject record{{QStringLiteral("shopId"), shop.shopId.toLongLong()},
                               {QStringLiteral("image"), QJsonValue()},
                               {QStringLiteral("createdAt"), nowText()}};
            UploadBatch uploads(store);
            if (const auto refused = applyCategoryFields(uploads, input, record))
                return *refused;
            const auto created = store.insert(categories, record);
            if (!created)
                return Envelope::error(500, QStringLiteral("Could not save the category"));
            uploads.keep();
            return Envelope::created(*created, QStringLiteral("Category created"));
        });

    server.addRoute(
        HttpMethod::Patch, QStringLiteral("/categories/<id>"), [&store](const DevRequest &request) {
            const auto auth = RequestAuth::check(request, store);
            if (!auth)
                return auth.failure();
            const QString id = request.arg(QStringLiteral("id"));
            const auto category = ownedRecord(store, categories, id, auth);
            if (!category)
                return Envelope::error(404, QStringLiteral("Category not found"));
            const WriteInput input = writeInputOf(request);
            if (!input.valid)
                return Envelope::error(400, QStringLiteral("Unreadable form body"));
            // The fields are applied to a copy, so a refused change leaves the stored category as
            // it was.
            QJsonObject record = *category;
            UploadBatch uploads(store);
            if (const auto refused = applyCategoryFields(uploads, input, record))
                return *refused;
            const auto updated = store.update(categories, id, record);
            if (!updated)
                return Envelope::error(500, QStringLiteral("Could not save the category"));
            uploads.keep();
            return Envelope::ok(*updated, QStringLiteral("Category updated"));
        });

    server.addRoute(
        HttpMethod::Delete, QStringLiteral("/categories/<id>"),
        [&store](const DevRequest &request) {
            const auto auth = RequestAuth::check(request, store);
            if (!auth)
                return auth.failure();
            const QString id = request.arg(QStringLiteral("id"));
            if (!ownedRecord(store, categories, id, auth))
                return Envelope::error(404, QStringLiteral("Category not found"));
            // A category still in use is not removed, since its products would be left with a
            // categoryId that leads nowhere. The count goes into the message, so the client can
            // tell how many products have to be moved.
            qint64 inUse = 0;
            for (const QJsonValue &row : store.list(products)) {
                if (DemoStore::idText(row.toObject().value(u"categoryId")) == id)
                    ++inUse;
            }
            if (inUse > 0)
                return Envelope::error(
                    409, QStringLiteral("Category has %1 products; move them first").arg(inUse));
            if (!store.remove(categories, id))
                return Envelope::error(500, QStringLiteral("Could not delete the category"));
            return Envelope::ok(QJsonValue(), QStringLiteral("Category deleted"));
        });
}

// GET /uploads/<file> at the host root: a stored image, never a path outside the folder.
void registerUploadRoutes(DevServer &server, DemoStore &store)
{
    server.addRootRoute(
        HttpMethod::Get, QStringLiteral("/uploads/<file>"), [&store](const DevRequest &request) {
            const QString name = request.arg(QStringLiteral("file"));
            // A leading dot rules out ".." as well as hidden files. Both slashes are refused
            // because the backslash separates folders on Windows too. The answer is the same 404
            // as for a file that does not exist.
            if (name.isEmpty() || name.startsWith(u'.') || name.contains(u'/') ||
                name.contains(u'\\'))
                return Envelope::error(404, QStringLiteral("File not found"));
            // The folder lies under the store's state directory, and the "/uploads/" paths kept in
            // records match this route.
            QFile file(QDir(store.stateDir()).filePath(QStringLiteral("uploads/") + name));
            if (!file.open(QIODevice::ReadOnly))
                return Envelope::error(404, QStringLiteral("File not found"));
            DevResponse response;
            // The type is worked out from the file itself, as no content type is kept in the
            // records; an image path is all they hold.
            response.contentType = QMimeDatabase().mimeTypeForFile(file.fileName()).name().toUtf8();
            response.rawBody = file.readAll();
            return response;
        });
}

} // namespace CatalogueRoutesDetail

void registerCatalogueRoutes(DevServer &server, DemoStore &store)
{
    namespace d = CatalogueRoutesDetail;
    // One index is built here from the store, and it lives on in the handler that copies the
    // pointer.
    d::registerProductRoutes(server, store, std::make_shared<CatalogueIndex>(store));
    d::registerCategoryRoutes(server, store);
    d::registerUploadRoutes(server, store);
}
