/*
 * Runs the product form from opening to saving. Opening fills the text fields and the choices from
 * a product or from defaults; saving reads them back as ProductFormValues, checks them, compresses
 * the images and hands the product to the AddProductCubit. m_opened decides between a new product
 * and a change, and is the base a change is built on. The image list and its status sit in this
 * cubit's state, the save's status in the other cubit, and save() does nothing while either is
 * Loading. Coroutines copy the services they need before awaiting and test a guard before touching
 * the form again.
 */
#include "features/products/presentation/form/product_form.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/services/image_compression_service.h"
#include "core/services/image_picker_service.h"
#include "core/sync/product_catalogue_changes.h"
#include "features/products/presentation/form/add_product_cubit.h"
#include "platform/state/form_model.h"

#include <QDateTime>
#include <QFileInfo>
#include <chrono>

namespace {

// Why a picked file cannot be added, or nothing when it can.
std::optional<QString> productFormRefusal(const QString &path)
{
    using Check = ImageCompressionService::FileCheck;
    const Check check = ImageCompressionService::checkImageFile(path);
    if (check == Check::image)
        return std::nullopt;
    // Every result other than an image or a file that is too large is told as not being an image.
    // The text names the file without its folder.
    const QString key = check == Check::tooLarge ? QStringLiteral("err_image_too_large")
                                                 : QStringLiteral("err_image_not_image");
    return AppLocalizations::trArgs(key, {{QStringLiteral("name"), QFileInfo(path).fileName()}});
}

} // namespace

ProductForm::ProductForm(QObject *parent)
    : ProductForm(sl<AddProductCubit>(), sl<ImagePickerService>(), sl<ImageCompressionService>(),
                  parent)
{
}

ProductForm::ProductForm(std::shared_ptr<AddProductCubit> cubit,
                         std::shared_ptr<ImagePickerService> picker,
                         std::shared_ptr<ImageCompressionService> compression, QObject *parent)
    : Cubit(ProductFormState(), parent)
    , m_cubit(std::move(cubit))
    , m_picker(std::move(picker))
    , m_compression(std::move(compression))
    , m_fields(new FormModel(this))
{
    // These names tie the fields to ProductFormValues: fill() looks each one up in toMap(), and
    // formValues() passes each to setText(). A name unknown there would show an empty input and
    // lose what is typed. setText() does not take categoryId, so formValues() sets that one
    // itself.
    for (const char *name :
         {"name", "categoryId", "price", "sku", "barcode", "stock", "threshold", "description"})
        m_fields->add(QString::fromLatin1(name));
    fill({});
    // status() and errorMessage() read straight from the save cubit, so its changes have to be
    // passed on as this form's signal.
    m_cubit->listen(this, [this](const AddProductState &) { emit statusChanged(); });
    connect(&ProductCatalogueChanges::instance(), &ProductCatalogueChanges::stockChanged, this,
            [this](const QString &productId, double stock) {
                // Stock changes of other products are ignored, and so is every change while a new
                // product is being entered, since there is no opened product to match.
                if (m_opened && m_opened->id == productId)
                    applyStock(stock);
            });
}

ProductForm::~ProductForm()
{
    m_cubit->close();
}

void ProductForm::open(const QVariant &product)
{
    if (product.metaType() == QMetaType::fromType<Product>()) {
        m_opened = product.value<Product>();
        const ProductFormValues values = ProductFormValues::fromProduct(*m_opened);
        fill(values);
        // Passing the product's own unit keeps it selectable even when it is not one of the
        // standard units.
        m_units = ProductFormValues::units(values.unit);
        setImages(m_opened->displayImages());
    } else {
        m_opened.reset();
        fill({});
        m_units = ProductFormValues::units();
        setImages({});
    }
    // The same field objects serve each opening, so messages left from the product before are
    // cleared.
    m_fields->clearErrors();
    emit openedChanged();
    emit valuesChanged();
}

// Emits nothing itself: open() signals once the units and images are set too, so that listeners do
// not read a half-filled form.
void ProductForm::fill(const ProductFormValues &values)
{
    const QVariantMap texts = values.toMap();
    for (FormField *input : m_fields->fields())
        input->setText(texts.value(input->name()).toString());
    m_unit = values.unit;
    m_categoryName = values.categoryName;
    m_manageInventory = values.manageInventory;
}

FormField *ProductForm::field(const QString &name) const
{
    return m_fields->field(name);
}

ProductFormValues ProductForm::formValues() const
{
    ProductFormValues values{.categoryId = field(QStringLiteral("categoryId"))->text(),
                             .categoryName = m_categoryName,
                             .unit = m_unit,
                             .manageInventory = m_manageInventory};
    for (const FormField *input : m_fields->fields())
        values.setText(input->name(), input->text());
    return values;
}

void ProductForm::chooseUnit(const QString &unit)
{
    // Only a unit offered since the last open() is taken; another leaves the choice as it was.
    if (!m_units.contains(unit))
        return;
    m_unit = unit;
    emit valuesChanged();
}

void ProductForm::chooseCategory(const QString &id, const QString &name)
{
    field(QStringLiteral("categoryId"))->edit(id);
    m_categoryName = name;
    emit valuesChanged();
}

void ProductForm::setManageInventory(bool manage)
{
    m_manageInventory = manage;
    emit valuesChanged();
}

QString ProductForm::localBarcode(qint64 microseconds)
{
    QString digits = QString::number(microseconds);
    // Keeps the fast-changing end of the time. 1700000000123456 gives "00000123456" and so the
    // code "200000123456"; a short 42 is filled up to "42000000000" and gives "242000000000".
    digits = digits.size() <= 11 ? digits.leftJustified(11, u'0') : digits.right(11);
    return u'2' + digits;
}

void ProductForm::generateBarcode()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    field(QStringLiteral("barcode"))
        ->setText(localBarcode(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
}

void ProductForm::addImages()
{
    if (imagesStatus() == ActionStatus::Loading)
        return;
    // A full form is told at once, without opening the picker.
    if (!canAddMoreImages()) {
        setImagesStatus(ActionStatus::Failure,
                        AppLocalizations::tr(QStringLiteral("err_image_limit_reached")));
        return;
    }
    detachReported(addImagesNow());
}

QCoro::Task<void> ProductForm::addImagesNow()
{
    const Guard alive = guard();
    const std::shared_ptr<ImagePickerService> picker = m_picker;
    // With two images in the form the picker is asked for one more at most.
    const int room = maxImages - int(images().size());
    const MultiImagePickResult picked = co_await picker->pickMultipleFromGallery(room);
    if (!alive)
        co_return;
    // A pick that brings neither paths nor an error key leaves the images and their status as they
    // were.
    if (!picked.paths.isEmpty())
        co_await addPickedImages(picked.paths);
    else if (picked.errorKey)
        setImagesStatus(ActionStatus::Failure, AppLocalizations::tr(*picked.errorKey));
}

QCoro::Task<void> ProductForm::addPickedImages(QStringList paths)
{
    // The room is measured again, since the images may have changed while the picker was open and
    // this method can also be called directly.
    if (paths.isEmpty() || !canAddMoreImages())
        co_return;
    const Guard alive = guard();
    const std::shared_ptr<ImageCompressionService> compression = m_compression;
    setImagesStatus(ActionStatus::Loading);
    QStringList added;
    QStringList refusals;
    for (const QString &path : paths.mid(0, maxImages - images().size())) {
        // A refused file does not stop the rest: its text is collected and the loop goes on.
        if (const std::optional<QString> refusal = productFormRefusal(path)) {
            refusals << *refusal;
            continue;
        }
        const std::optional<QString> compressed = co_await compression->compressImageFile(path);
        if (!alive)
            co_return;
        if (compressed)
            added << *compressed;
    }
    // The list is read again after the awaits, so an image removed during compression does not
    // come back.
    setImages(images() + added);
    // One refusal makes the whole pick a Failure even when other files were added: with one good
    // and one oversized file, the list grows by one and the message names the other.
    if (refusals.isEmpty())
        setImagesStatus(ActionStatus::Success);
    else
        setImagesStatus(ActionStatus::Failure, refusals.join(u'\n'));
}

void ProductForm::removeImage(int index)
{
    if (index < 0 || index >= images().size())
        return;
    QStringList kept = images();
    kept.removeAt(index);
    setImages(std::move(kept));
}

ActionStatus::Value ProductForm::status() const
{
    return m_cubit->state().status;
}

QString ProductForm::errorMessage() const
{
    return m_cubit->state().errorMessage;
}

bool ProductForm::busy() const
{
    return imagesStatus() == ActionStatus::Loading || status() == ActionStatus::Loading;
}

void ProductForm::setImages(QStringList images)
{
    ProductFormState next = state();
    next.images = std::move(images);
    emitState(std::move(next));
}

void ProductForm::setImagesStatus(ActionStatus::Value status, const QString &errorMessage)
{
    ProductFormState next = state();
    next.imagesStatus = status;
    // The message is empty unless the caller gives one, so moving to Loading or Success wipes the
    // last failure's text.
    next.imagesErrorMessage = errorMessage;
    if (status == ActionStatus::Failure)
        ++next.imageRefusals;
    emitState(std::move(next));
}

void ProductForm::save()
{
    if (busy())
        return;
    // For an edited product the opened values go along, so that check() can tell a stock the user
    // changed from one that was stored that way.
    const QVariantMap failing = formValues().check(
        m_opened ? std::optional(ProductFormValues::fromProduct(*m_opened)) : std::nullopt);
    const bool passed = m_fields->check([&failing](const FormField &input) {
        // A field without an entry yields an empty key and passes. Keys are translated only here,
        // when the message is put on the field.
        const QString key = failing.value(input.name()).toString();
        return key.isEmpty() ? QString() : AppLocalizations::tr(key);
    });
    if (!passed) {
        emit refused();
        return;
    }
    detachReported(saveNow());
}

QCoro::Task<void> ProductForm::saveNow()
{
    const Guard alive = guard();
    const std::shared_ptr<ImageCompressionService> compression = m_compression;
    const std::shared_ptr<AddProductCubit> cubit = m_cubit;
    // Set before the first await, so busy() is already true when save() returns and a second press
    // is ignored.
    setImagesStatus(ActionStatus::Loading);
    // Made outside the co_await: g++ 12 destroys temporaries there twice.
    auto compressing = compression->compressImageFiles(images());
    const QStringList compressed = co_await std::move(compressing);
    if (!alive)
        co_return;
    setImagesStatus(ActionStatus::Success);
    const std::optional<Product> opened = m_opened;
    // Building on the opened product keeps what the form does not edit, such as the id. A new
    // product starts from an empty one.
    Product draft = formValues().toProduct(opened.value_or(Product{}), compressed);
    if (opened) {
        Product before = *opened;
        co_await cubit->updateProduct(std::move(draft), std::move(before));
    } else {
        co_await cubit->saveProduct(std::move(draft));
    }
}

QVariant ProductForm::stockProduct() const
{
    if (!m_opened)
        return {};
    // Text that is no number falls back to the opened stock: with 10 stored, "12" hands over 12
    // and "abc" hands over 10.
    return QVariant::fromValue(
        m_opened->withStock(ProductFormValues::readNumber(field(QStringLiteral("stock"))->text())
                                .value_or(m_opened->currentStock)));
}

// Rewrites the stock input alone, so unsaved text in the other fields stays.
void ProductForm::applyStock(double stock)
{
    // The service holds this stock now: a later save sends it again only when it changes.
    if (m_opened)
        m_opened->currentStock = stock;
    field(QStringLiteral("stock"))->setText(ProductFormValues::numberText(stock));
    ++m_stockFieldRevision;
    emit valuesChanged();
}
