#pragma once

#include "features/products/domain/entities/product.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class PrinterService;
class ProductsRepository;

// How one label print ended.
struct ProductLabelPrintOutcome
{
    enum class Kind { success, failure, cancelled };

    Kind kind = Kind::cancelled;
    // success: the product as the service returned it after making its barcode; none when it
    // had one.
    std::optional<Product> updatedProduct;
    QString messageKey;            // failure: the text key of the reason
    std::optional<QString> detail; // failure: a technical message, shown instead of the key

    static ProductLabelPrintOutcome success(std::optional<Product> updatedProduct);
    static ProductLabelPrintOutcome failure(QString messageKey,
                                            std::optional<QString> detail = std::nullopt);
    static ProductLabelPrintOutcome cancelled();

    bool operator==(const ProductLabelPrintOutcome &) const = default;
};

// Prints a product's barcode label: makes the service generate a barcode when the product has
// none, lets the user connect a printer when none is, marks the label with the shop's name and
// hands it to the printer service. Every outcome is a value, never an error; one print per
// product runs at a time. One for the process.
class ProductLabelPrintService
{
public:
    // Lets the user connect a printer; true once one is connected.
    using ConnectPrinter = std::function<QCoro::Task<bool>()>;

    ProductLabelPrintService(std::shared_ptr<ProductsRepository> repository,
                             std::shared_ptr<PrinterService> printer);

    QCoro::Task<ProductLabelPrintOutcome> printProductLabel(Product product,
                                                            ConnectPrinter onConnectPrinter);
    bool isPrintingProduct(const QString &productId) const;

private:
    QCoro::Task<ProductLabelPrintOutcome> printOnce(Product product,
                                                    ConnectPrinter onConnectPrinter);

    std::shared_ptr<ProductsRepository> m_repository;
    std::shared_ptr<PrinterService> m_printer;
    QSet<QString> m_inFlight;
};
