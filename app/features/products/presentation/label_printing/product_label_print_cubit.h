#pragma once

#include "features/products/domain/entities/product.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>
#include <optional>

class ProductLabelPrintService;

// A screen's label print: the product whose label prints, Loading while it does (with the
// product to print once the screen's printer is chosen while it is asked for), Success once
// printed, Failure with the text of why, Initial again when it was called off.
struct ProductLabelPrintState
{
    QString printingProductId;
    ActionStatus::Value status = ActionStatus::Initial;
    QString errorMessage; // failure only, in the language shown
    std::optional<Product> printerWanted;

    bool operator==(const ProductLabelPrintState &) const = default;
};

// Prints one product's label at a time from a screen. A print that finds no printer connected
// asks the screen for one (printerPickerRequested()) and waits for no dialog: the screen's
// answer, printerPickerFinished(), prints again or calls the print off.
class ProductLabelPrintCubit : public StateHolderBase(Cubit<ProductLabelPrintState>)
{
    Q_OBJECT

public:
    // `labels` is looked up on the first print.
    explicit ProductLabelPrintCubit(
        std::function<std::shared_ptr<ProductLabelPrintService>()> labels,
        QObject *parent = nullptr);

    // Ignored while a print runs or that product's label prints from another screen.
    void print(const Product &product);
    void printerPickerFinished(bool connected);

signals:
    void printerPickerRequested();

private:
    QCoro::Task<void> run(Product product, bool printerChosen);

    std::function<std::shared_ptr<ProductLabelPrintService>()> m_lookUp;
    std::shared_ptr<ProductLabelPrintService> m_labels;
};
