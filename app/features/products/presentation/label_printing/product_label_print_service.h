#pragma once

#include "features/products/domain/entities/product.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

class PrinterService;
class ProductsRepository;

// How one label print ended.
struct ProductLabelPrintOutcome
{
    // printerWanted: no printer is connected; the screen lets the user connect one and prints
    // again with the printer chosen.
    enum class Kind { success, failure, printerWanted };

    Kind kind = Kind::printerWanted;
    // success and printerWanted: the product as the service returned it after making its
    // barcode; none when it had one.
    std::optional<Product> updatedProduct;
    QString messageKey;            // failure: the text key of the reason
    std::optional<QString> detail; // failure: a technical message, shown instead of the key

    static ProductLabelPrintOutcome success(std::optional<Product> updatedProduct);
    static ProductLabelPrintOutcome failure(QString messageKey,
                                            std::optional<QString> detail = std::nullopt);
    static ProductLabelPrintOutcome printerWanted(std::optional<Product> updatedProduct);

    bool operator==(const ProductLabelPrintOutcome &) const = default;
};

// Prints a product's barcode label: makes the service generate a barcode when the product has
// none, asks for a printer when none is connected, marks the label with the shop's name and
// hands it to the printer service. Every outcome is a value, never an error; one print per
// product runs at a time. One for the process.
class ProductLabelPrintService
{
public:
    ProductLabelPrintService(std::shared_ptr<ProductsRepository> repository,
                             std::shared_ptr<PrinterService> printer);

    // Without a connected printer the print ends as printerWanted; once the user has chosen one
    // (`printerChosen`), it ends as a failure instead.
    QCoro::Task<ProductLabelPrintOutcome> printProductLabel(Product product,
                                                            bool printerChosen = false);
    bool isPrintingProduct(const QString &productId) const;

private:
    QCoro::Task<ProductLabelPrintOutcome> printOnce(Product product, bool printerChosen);

    std::shared_ptr<ProductsRepository> m_repository;
    std::shared_ptr<PrinterService> m_printer;
    QSet<QString> m_inFlight;
};
