#pragma once

#include "features/products/domain/entities/product.h"
#include "features/products/presentation/form/product_form_values.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"
#include "platform/state/form_model.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class AddProductCubit;
class ImageCompressionService;
class ImagePickerService;
class ProductsRepository;

// The product form's images: local files and stored addresses, and how their last check and
// compression went (the picked ones, or all of them before a save).
struct ProductFormState
{
    QStringList images;
    ActionStatus::Value imagesStatus = ActionStatus::Initial;
    QString imagesErrorMessage; // failure only: the picker's message or the refused files
    int imageRefusals = 0;      // counts the failures

    bool operator==(const ProductFormState &) const = default;
};

// The product form screen's state: the inputs' fields, the unit, category and inventory choices,
// the images (local files and stored addresses), picking and compressing images, the stock
// hand-over from the stock sheet, and the save through its own AddProductCubit. The view tells
// the outcomes: the save's `status` and `errorMessage`, the images' `imagesStatus` and
// `imagesErrorMessage`; refused() follows a save its checks stopped.
class ProductForm : public StateHolderBase(Cubit<ProductFormState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool editing READ editing NOTIFY openedChanged)
    // The text inputs ("name", "categoryId" (the chosen category's id), "price", "sku",
    // "barcode", "stock", "threshold", "description") and their messages, checked on each save.
    Q_PROPERTY(FormModel *fields READ fields CONSTANT)
    Q_PROPERTY(QString unit READ unit NOTIFY valuesChanged)
    Q_PROPERTY(QString categoryName READ categoryName NOTIFY valuesChanged)
    Q_PROPERTY(bool manageInventory READ manageInventory NOTIFY valuesChanged)
    Q_PROPERTY(QStringList units READ units NOTIFY openedChanged)
    Q_PROPERTY(QStringList images READ images NOTIFY stateChanged)
    Q_PROPERTY(bool canAddMoreImages READ canAddMoreImages NOTIFY stateChanged)
    // The save: Loading while the product is sent, Success once the service holds it.
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY statusChanged)
    // Images being checked and compressed (picked ones, or all of them before a save): Loading
    // while they are; Failure with the picker's message or the refused files by name.
    Q_PROPERTY(ActionStatus::Value imagesStatus READ imagesStatus NOTIFY stateChanged)
    Q_PROPERTY(QString imagesErrorMessage READ imagesErrorMessage NOTIFY stateChanged)
    // Counts the images' failures, so the same failure twice is told twice.
    Q_PROPERTY(int imageRefusals READ imageRefusals NOTIFY stateChanged)
    // Grows with every stock the stock sheet saved, so the stock input starts afresh.
    Q_PROPERTY(int stockFieldRevision READ stockFieldRevision NOTIFY valuesChanged)

public:
    static constexpr int maxImages = 3;

    // With the registry's services.
    explicit ProductForm(QObject *parent = nullptr);
    ProductForm(std::shared_ptr<AddProductCubit> cubit, std::shared_ptr<ImagePickerService> picker,
                std::shared_ptr<ImageCompressionService> compression, QObject *parent = nullptr);
    ~ProductForm() override;

    // Fills the form from the product to edit (a Product in the variant); anything else opens
    // an empty form for a new product.
    Q_INVOKABLE void open(const QVariant &product);
    Q_INVOKABLE void chooseUnit(const QString &unit);
    Q_INVOKABLE void chooseCategory(const QString &id, const QString &name);
    Q_INVOKABLE void setManageInventory(bool manage);
    // Puts a new local 12-digit code starting with "2" into the barcode input.
    Q_INVOKABLE void generateBarcode();
    // Lets the user pick images (up to three in all); each is checked and compressed.
    Q_INVOKABLE void addImages();
    Q_INVOKABLE void removeImage(int index);
    // Checks every field and, when they pass, sends the product. Ignored while images are
    // processed or the product is sent.
    Q_INVOKABLE void save();
    // The address an image view reads a picked file from.
    Q_INVOKABLE QUrl fileUrl(const QString &path) const { return QUrl::fromLocalFile(path); }
    // The edited product with the form's current stock, for the stock sheet.
    Q_INVOKABLE QVariant stockProduct() const;

    QCoro::Task<void> addImagesNow();
    QCoro::Task<void> addPickedImages(QStringList paths);
    QCoro::Task<void> saveNow();

    // "2" and the last 11 digits of the time in microseconds (padded right with zeros).
    static QString localBarcode(qint64 microseconds);

    bool editing() const { return m_opened.has_value(); }
    FormModel *fields() const { return m_fields; }
    // The form's values as typed and chosen.
    ProductFormValues formValues() const;
    QString unit() const { return m_unit; }
    QString categoryName() const { return m_categoryName; }
    bool manageInventory() const { return m_manageInventory; }
    QStringList units() const { return m_units; }
    QStringList images() const { return state().images; }
    bool canAddMoreImages() const { return state().images.size() < maxImages; }
    ActionStatus::Value status() const;
    QString errorMessage() const;
    ActionStatus::Value imagesStatus() const { return state().imagesStatus; }
    QString imagesErrorMessage() const { return state().imagesErrorMessage; }
    int imageRefusals() const { return state().imageRefusals; }
    int stockFieldRevision() const { return m_stockFieldRevision; }

signals:
    void openedChanged();
    // The unit, category or inventory choice changed, or the stock sheet's stock came in.
    void valuesChanged();
    void statusChanged();
    // A save found failing fields and sent nothing; fields()->firstError() names the first.
    void refused();

private:
    // The service holds this stock of the edited product now (a stock sheet saved it).
    void applyStock(double stock);
    void fill(const ProductFormValues &values);
    FormField *field(const QString &name) const;
    bool busy() const;
    void setImages(QStringList images);
    void setImagesStatus(ActionStatus::Value status, const QString &errorMessage = {});

    std::shared_ptr<AddProductCubit> m_cubit;
    std::shared_ptr<ImagePickerService> m_picker;
    std::shared_ptr<ImageCompressionService> m_compression;
    std::optional<Product> m_opened;
    FormModel *m_fields;
    QString m_unit;
    QString m_categoryName;
    bool m_manageInventory = false;
    QStringList m_units = ProductFormValues::units();
    int m_stockFieldRevision = 0;
};
