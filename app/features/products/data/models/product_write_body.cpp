/*
 * Builds the request bodies for creating and updating a product, setting its stock and saving a
 * category. For creates and updates, price, stock and low-stock level are first converted to the
 * service's unit, and the writers send those converted figures. A local image makes a create or
 * category body a multipart form, since the file travels with the fields; otherwise these two go
 * as JSON. An update is always a form, and it leaves out stock, GST rate and kept images when they
 * match the product as it was opened.
 */
#include "features/products/data/models/product_write_body.h"

#include "features/products/data/models/product_model.h"
#include "features/products/data/models/product_units.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <algorithm>

namespace ProductWriteBodyDetail {

// The product's values as the service takes them: the unit's server name, and stock, low-stock
// level and price in that unit.
struct WireValues
{
    QString unit;
    double price = 0;
    double stock = 0;
    double lowStockThreshold = 0;
};

// For grams, 2500 in stock at 0.05 each with a low-stock level of 500 become 2.5 KG at 50 with a
// level of 0.5. For the other units the factor is 1 and the figures stay as they are.
WireValues wireValues(const Product &product)
{
    const ProductUnits::ServerUnit unit = ProductUnits::toServer(product.unit);
    return {.unit = unit.name,
            .price = product.price * unit.perServerUnit,
            .stock = product.currentStock / unit.perServerUnit,
            .lowStockThreshold = product.lowStockThreshold / unit.perServerUnit};
}

// The type the file's content shows (its name when the content says nothing).
QMimeType contentTypeOf(const QString &path)
{
    const QMimeDatabase database;
    const QMimeType byContent = database.mimeTypeForFile(path, QMimeDatabase::MatchContent);
    // The default type is the database's answer for content it does not recognise, so it counts as
    // no answer and the lookup below brings in the file name.
    if (byContent.isValid() && !byContent.isDefault())
        return byContent;
    return database.mimeTypeForFile(path);
}

void addImageFile(MultipartForm &form, const QString &field, const QString &baseName,
                  const QString &path)
{
    const QMimeType type = contentTypeOf(path);
    // JPEG is pinned to "jpg" so the name does not depend on which suffix the MIME database
    // prefers. A type without a suffix takes the one of the path, and failing that the bare base
    // name is sent.
    QString suffix = type.name() == u"image/jpeg" ? QStringLiteral("jpg") : type.preferredSuffix();
    if (suffix.isEmpty())
        suffix = QFileInfo(path).suffix();
    const QString fileName = suffix.isEmpty() ? baseName : baseName + u'.' + suffix;
    form.addFileFromPath(field, path, fileName, type.name().toUtf8());
}

QStringList remoteImages(const Product &product)
{
    QStringList remote;
    for (const QString &image : product.displayImages()) {
        if (ProductWriteBody::isRemoteImage(image))
            remote.append(image);
    }
    return remote;
}

// The fields both writes start with, in order.
void addCommonFields(MultipartForm &form, const Product &product, const WireValues &wire)
{
    namespace w = ProductWriteBody;
    form.addField(QStringLiteral("name"), product.name);
    form.addField(QStringLiteral("sku"), product.sku);
    form.addField(QStringLiteral("basePrice"), w::formReal(wire.price));
    form.addField(QStringLiteral("unit"), wire.unit);
    form.addField(QStringLiteral("lowStockThreshold"), w::formReal(wire.lowStockThreshold));
    form.addField(QStringLiteral("description"), product.description.value_or(QString()));
}

void addImageFiles(MultipartForm &form, const Product &product)
{
    // All files share the field "images" and are told apart by file name, numbered from 1:
    // product_1, product_2 and so on.
    const QStringList paths = ProductWriteBody::localImagePaths(product);
    for (qsizetype index = 0; index < paths.size(); ++index)
        addImageFile(form, QStringLiteral("images"), QStringLiteral("product_%1").arg(index + 1),
                     paths.at(index));
}

QString flagText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

OrderedJson createJson(const Product &product, const WireValues &wire)
{
    OrderedJson json = ProductModel::toJson(product);
    OrderedJson::Object &members = json.members();
    // Price and stock leave under their old keys because they go in below as basePrice and
    // initialStock, in the service's unit. An empty category is left out altogether instead of
    // being sent as an empty id.
    std::erase_if(members, [&product](const OrderedJson::Member &member) {
        return member.key == u"price" || member.key == u"currentStock" ||
               (member.key == u"categoryId" && product.categoryId.isEmpty());
    });
    // Unit, level, price and stock must all come from the same conversion: a gram level of 500
    // sent beside the unit KG would mean 500 kilograms.
    json.insert(QStringLiteral("unit"), wire.unit);
    json.insert(QStringLiteral("lowStockThreshold"), wire.lowStockThreshold);
    json.insert(QStringLiteral("basePrice"), wire.price);
    json.insert(QStringLiteral("initialStock"), wire.stock);
    return json;
}

} // namespace ProductWriteBodyDetail

namespace ProductWriteBody {

QString formReal(double value)
{
    // Uses the shortest digits that read back as the same double and marks whole numbers as reals:
    // 12 gives "12.0" and 0.5 stays "0.5". Exponent forms, inf and nan get no suffix, since ".0"
    // after them would not be a number.
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u"inf") &&
        !text.contains(u"nan"))
        text += QStringLiteral(".0");
    return text;
}

bool isRemoteImage(const QString &image)
{
    return image.startsWith(u"http://") || image.startsWith(u"https://");
}

QStringList localImagePaths(const Product &product)
{
    QStringList images;
    for (const QString &image : product.displayImages()) {
        // Empty entries take no place, but remote images do: the limit is applied before the
        // remote ones are filtered out, so a local image that comes after the limit is reached is
        // not uploaded.
        if (!image.isEmpty())
            images.append(image);
        if (images.size() == maxUploadedImages)
            break;
    }
    QStringList local;
    std::copy_if(images.cbegin(), images.cend(), std::back_inserter(local),
                 [](const QString &image) { return !isRemoteImage(image); });
    return local;
}

HttpBody forCreate(const Product &product)
{
    namespace d = ProductWriteBodyDetail;
    const d::WireValues wire = d::wireValues(product);
    // Both forms carry the same converted figures; only the presence of a local file decides
    // between them.
    if (localImagePaths(product).isEmpty())
        return d::createJson(product, wire);
    MultipartForm form;
    d::addCommonFields(form, product, wire);
    form.addField(QStringLiteral("initialStock"), formReal(wire.stock));
    if (!product.categoryId.isEmpty())
        form.addField(QStringLiteral("categoryId"), product.categoryId);
    form.addField(QStringLiteral("manageInventory"), d::flagText(product.manageInventory));
    form.addField(QStringLiteral("barcode"), product.barcode.value_or(QString()));
    form.addField(QStringLiteral("gstRate"), formReal(product.gstRate));
    d::addImageFiles(form, product);
    return form;
}

MultipartForm forUpdate(const Product &edited, const Product &opened)
{
    namespace d = ProductWriteBodyDetail;
    const d::WireValues wire = d::wireValues(edited);
    MultipartForm form;
    d::addCommonFields(form, edited, wire);
    const bool unitChanged =
        ProductUnits::toServer(edited.unit).name != ProductUnits::toServer(opened.unit).name;
    // Saving just a new name sends no stock figure. A change from pcs to box sends it even when
    // the number is the same, because the number then counts something else.
    if (edited.currentStock != opened.currentStock || unitChanged)
        form.addField(QStringLiteral("currentStock"), formReal(wire.stock));
    if (!edited.categoryId.isEmpty())
        form.addField(QStringLiteral("categoryId"), edited.categoryId);
    form.addField(QStringLiteral("manageInventory"), d::flagText(edited.manageInventory));
    form.addField(QStringLiteral("barcode"), edited.barcode.value_or(QString()));
    if (edited.gstRate != opened.gstRate)
        form.addField(QStringLiteral("gstRate"), formReal(edited.gstRate));
    const QStringList kept = d::remoteImages(edited);
    // The lists are compared in order, so moving a remote image counts as a change too. Removing
    // the last one sends "[]", which differs from leaving the field out when nothing changed.
    if (kept != d::remoteImages(opened)) {
        OrderedJson keptJson = OrderedJson::array();
        for (const QString &address : kept)
            keptJson.append(address);
        form.addField(QStringLiteral("keepImageUrls"), QString::fromUtf8(keptJson.toJson()));
    }
    d::addImageFiles(form, edited);
    return form;
}

// Both figures go out as given, without the unit conversion that forCreate and forUpdate apply.
MultipartForm forStock(double stock, double expectedStock)
{
    MultipartForm form;
    form.addField(QStringLiteral("currentStock"), formReal(stock));
    form.addField(QStringLiteral("expectedStock"), formReal(expectedStock));
    return form;
}

HttpBody forCategory(const ProductCategory &category)
{
    const QString image = category.image.value_or(QString());
    // Only an existing regular file is uploaded; a web address, an icon name or a path that is no
    // longer there goes into the JSON body as text, and an absent image as null.
    if (!image.isEmpty() && !isRemoteImage(image) && QFileInfo(image).isFile()) {
        MultipartForm form;
        form.addField(QStringLiteral("name"), category.name);
        ProductWriteBodyDetail::addImageFile(form, QStringLiteral("image"),
                                             QStringLiteral("category_image"), image);
        return form;
    }
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("name"), category.name);
    json.insert(QStringLiteral("image"),
                category.image ? OrderedJson(*category.image) : OrderedJson());
    return json;
}

} // namespace ProductWriteBody
