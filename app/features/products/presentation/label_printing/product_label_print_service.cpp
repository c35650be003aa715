/*
 * Takes a product to a printed label and reports how that ended as a value. printProductLabel()
 * keeps a product from being printed twice at once and turns what is thrown into a failure;
 * printOnce() does the steps in order: barcode, connection, label. A generated barcode travels
 * back in the outcome, so a print that stops for want of a printer can be repeated without
 * generating another. The set of ids in flight is shared by all callers of the service.
 */
#include "features/products/presentation/label_printing/product_label_print_service.h"

#include "core/services/printer/barcode_label_validator.h"
#include "core/services/printer/label_print_job.h"
#include "core/services/printer/printer_exception.h"
#include "core/services/printer/printer_service.h"
#include "core/storage/shared_pref.h"
#include "features/products/domain/repositories/products_repository.h"

namespace product_label_print_detail {
// A barcode of blanks only counts as none, so "  " leads to a generated one just as an absent
// value does.
bool hasBarcode(const Product &product)
{
    return product.barcode && !product.barcode->trimmed().isEmpty();
}

// None rather than an empty text when the stored shop name is missing or blank.
std::optional<QString> shopMark()
{
    const QString name = SharedPref::getString(QStringLiteral("shopName")).trimmed();
    return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
}

// The failure of building or printing a label.
ProductLabelPrintOutcome printFailure(const std::exception_ptr &error)
{
    // Rethrowing lets the handlers sort the error by type. They run in order, so std::exception
    // stays below the specific types: placed first, it would also take those that derive from it
    // and their own message keys would be lost.
    try {
        std::rethrow_exception(error);
    } catch (const PrinterException &printer) {
        return ProductLabelPrintOutcome::failure(printer.localizationKey());
    } catch (const BarcodeFormatError &format) {
        return ProductLabelPrintOutcome::failure(QStringLiteral("label_print_invalid_barcode"),
                                                 format.message());
    } catch (const InvalidArgumentError &argument) {
        // An empty message becomes no detail, because a present but empty detail would be shown in
        // place of the key's text.
        return ProductLabelPrintOutcome::failure(QStringLiteral("label_print_no_barcode"),
                                                 argument.message().isEmpty()
                                                     ? std::nullopt
                                                     : std::optional<QString>(argument.message()));
    } catch (const std::exception &other) {
        return ProductLabelPrintOutcome::failure(QStringLiteral("receipt_err_print_failed"),
                                                 QString::fromUtf8(other.what()));
    } catch (...) {
    }
    return ProductLabelPrintOutcome::failure(QStringLiteral("receipt_err_print_failed"));
}
} // namespace product_label_print_detail

ProductLabelPrintOutcome ProductLabelPrintOutcome::success(std::optional<Product> updatedProduct)
{
    return {.kind = Kind::success, .updatedProduct = std::move(updatedProduct)};
}

ProductLabelPrintOutcome ProductLabelPrintOutcome::failure(QString messageKey,
                                                           std::optional<QString> detail)
{
    return {
        .kind = Kind::failure, .messageKey = std::move(messageKey), .detail = std::move(detail)};
}

ProductLabelPrintOutcome
ProductLabelPrintOutcome::printerWanted(std::optional<Product> updatedProduct)
{
    return {.kind = Kind::printerWanted, .updatedProduct = std::move(updatedProduct)};
}

ProductLabelPrintService::ProductLabelPrintService(std::shared_ptr<ProductsRepository> repository,
                                                   std::shared_ptr<PrinterService> printer)
    : m_repository(std::move(repository))
    , m_printer(std::move(printer))
{
}

bool ProductLabelPrintService::isPrintingProduct(const QString &productId) const
{
    return m_inFlight.contains(productId);
}

QCoro::Task<ProductLabelPrintOutcome>
ProductLabelPrintService::printProductLabel(Product product, bool printerChosen)
{
    const QString id = product.id;
    // The mark is per product id: a second print of the same product fails here, while different
    // products can print side by side. Returning before the insert leaves the running print's mark
    // in place.
    if (m_inFlight.contains(id))
        co_return ProductLabelPrintOutcome::failure(QStringLiteral("label_print_in_progress"));
    m_inFlight.insert(id);
    ProductLabelPrintOutcome outcome;
    try {
        // Made outside the co_await: g++ 12 destroys temporaries there twice.
        auto printing = printOnce(std::move(product), printerChosen);
        outcome = co_await std::move(printing);
    } catch (...) {
        // Catching here, whatever the type, guarantees that the removal below is reached; a mark
        // left behind would refuse this product's later prints.
        outcome = product_label_print_detail::printFailure(std::current_exception());
    }
    m_inFlight.remove(id);
    co_return outcome;
}

QCoro::Task<ProductLabelPrintOutcome> ProductLabelPrintService::printOnce(Product product,
                                                                          bool printerChosen)
{
    namespace d = product_label_print_detail;
    std::optional<Product> updatedProduct;
    if (!d::hasBarcode(product)) {
        const auto repository = m_repository;
        const auto generated = co_await repository->generateBarcode(product.id);
        // A call that failed says why (offline, the service's refusal), never that the
        // product can have no barcode.
        if (generated.isLeft())
            co_return ProductLabelPrintOutcome::failure(QStringLiteral("label_print_no_barcode"),
                                                        generated.leftValue().message);
        if (!d::hasBarcode(generated.rightValue()))
            co_return ProductLabelPrintOutcome::failure(QStringLiteral("label_print_no_barcode"),
                                                        QStringLiteral("Barcode not available."));
        // The returned product replaces the whole argument, so the label's name, sku and price
        // come from the same answer as its barcode.
        product = generated.rightValue();
        updatedProduct = product;
    }
    const auto printer = m_printer;
    if (!co_await printer->isConnectionAlive()) {
        // The first try asks for a printer; a try made after the user chose one fails instead,
        // which keeps the screen from asking again and again.
        if (!printerChosen)
            co_return ProductLabelPrintOutcome::printerWanted(std::move(updatedProduct));
        co_return ProductLabelPrintOutcome::failure(QStringLiteral("receipt_err_no_printer"));
    }
    // Building the job is inside the try as well, so a barcode the label cannot carry is reported
    // the same way as a printer error.
    try {
        LabelPrintJob job = LabelPrintJob::fromProduct(product.name, product.sku, product.price,
                                                       product.barcode, d::shopMark());
        co_await printer->printLabel(std::move(job));
    } catch (...) {
        co_return d::printFailure(std::current_exception());
    }
    co_return ProductLabelPrintOutcome::success(std::move(updatedProduct));
}
