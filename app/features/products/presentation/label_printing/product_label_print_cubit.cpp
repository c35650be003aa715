/*
 * Takes a screen's label print from the request to the state the screen shows. print() starts
 * run(), which awaits the label service and has its outcome turned into a state. When the outcome
 * asks for a printer, the state stays Loading and keeps the product, and run() emits
 * printerPickerRequested(). printerPickerFinished() then runs the kept product once more or goes
 * back to the initial state.
 */
#include "features/products/presentation/label_printing/product_label_print_cubit.h"

#include "core/localization/app_localizations.h"
#include "features/products/presentation/label_printing/product_label_print_service.h"

namespace product_label_print_cubit_detail {
// The coroutine owns its copy of `labels`, because the service clears its in-flight mark after the
// await and must outlive the print even when the cubit does not.
QCoro::Task<ProductLabelPrintState> printed(std::shared_ptr<ProductLabelPrintService> labels,
                                            Product product, bool printerChosen)
{
    const QString id = product.id;
    // Made outside the co_await: g++ 12 destroys temporaries there twice.
    auto printing = labels->printProductLabel(product, printerChosen);
    const ProductLabelPrintOutcome outcome = co_await std::move(printing);
    switch (outcome.kind) {
    case ProductLabelPrintOutcome::Kind::success:
        co_return ProductLabelPrintState{.status = ActionStatus::Success};
    case ProductLabelPrintOutcome::Kind::failure:
        co_return ProductLabelPrintState{
            .status = ActionStatus::Failure,
            .errorMessage = outcome.detail.value_or(AppLocalizations::tr(outcome.messageKey))};
    case ProductLabelPrintOutcome::Kind::printerWanted:
        break;
    }
    // Staying Loading makes print() refuse another product while the picker is open. Keeping the
    // product with its new barcode spares the second run from generating one again.
    co_return ProductLabelPrintState{.printingProductId = id,
                                     .status = ActionStatus::Loading,
                                     .printerWanted = outcome.updatedProduct.value_or(product)};
}
} // namespace product_label_print_cubit_detail

ProductLabelPrintCubit::ProductLabelPrintCubit(
    std::function<std::shared_ptr<ProductLabelPrintService>()> labels, QObject *parent)
    : Cubit(ProductLabelPrintState(), parent)
    , m_lookUp(std::move(labels))
{
}

void ProductLabelPrintCubit::print(const Product &product)
{
    if (isClosed() || state().status == ActionStatus::Loading)
        return;
    if (!m_labels)
        m_labels = m_lookUp();
    if (m_labels->isPrintingProduct(product.id))
        return;
    detachReported(run(product, false));
}

void ProductLabelPrintCubit::printerPickerFinished(bool connected)
{
    if (isClosed() || !state().printerWanted)
        return;
    if (!connected) {
        emitState({});
        return;
    }
    // run() takes its own copy before a Loading state without the product replaces this one. With
    // `true`, a printer still missing ends as a failure, not a second request.
    detachReported(run(*state().printerWanted, true));
}

QCoro::Task<void> ProductLabelPrintCubit::run(Product product, bool printerChosen)
{
    const Guard alive = guard();
    const auto labels = m_labels;
    const QString id = product.id;
    auto action = runAction(
        {.printingProductId = id, .status = ActionStatus::Loading},
        [labels, product, printerChosen] {
            return product_label_print_cubit_detail::printed(labels, product, printerChosen);
        },
        [](const std::exception_ptr &error) {
            return ProductLabelPrintState{.status = ActionStatus::Failure,
                                          .errorMessage = actionErrorText(error)};
        });
    co_await std::move(action);
    // Nothing waits across the picker: the screen's answer prints again.
    if (alive && state().printerWanted)
        emit printerPickerRequested();
}
