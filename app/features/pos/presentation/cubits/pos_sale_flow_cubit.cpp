/*
 * Prepares the printer and receipt settings that a sale or weighing needs. checkoutSettings and
 * weighingMode both read the settings first and go through printerReady when a printer is wanted,
 * which may show the picker and wait for printerPickerFinished. The guard is checked after the
 * waits, since the screen may close during them.
 */
#include "features/pos/presentation/cubits/pos_sale_flow_cubit.h"

#include "core/services/printer/printer_service.h"
#include "core/widgets/printer_picker/printer_picker_request.h"
#include "features/pos/presentation/screen/pos_sale_rules.h"
#include "features/receipt_settings/domain/repositories/receipt_settings_repository.h"

#include <QDebug>

PosSaleFlowCubit::PosSaleFlowCubit(Sources sources, QObject *parent)
    : Cubit(PosSaleFlowState{}, parent)
    , m_sources(std::move(sources))
    , m_picker(new PrinterPickerRequest(this))
{
    // The screen has gone: the picker it offered is answered as not connected.
    connect(this, &CubitBase::closedChanged, m_picker, [this] { m_picker->cancel(); });
}

PosSaleFlowCubit::~PosSaleFlowCubit()
{
    // Closes while the picker, a child object, still exists, so a pending question can be
    // cancelled.
    close();
}

void PosSaleFlowCubit::printerPickerFinished(bool connected)
{
    m_picker->finish(connected);
}

QCoro::Task<std::optional<ReceiptSettings>> PosSaleFlowCubit::readSettings()
{
    const auto source = m_sources.receiptSettings;
    if (!source)
        co_return std::nullopt;
    const Either<Failure, ReceiptSettings> read = co_await source->getReceiptSettings();
    // A failed read and a missing source look the same to the callers: no settings.
    co_return read.isRight() ? std::optional(read.rightValue()) : std::nullopt;
}

QCoro::Task<bool> PosSaleFlowCubit::printerReady()
{
    const Guard alive = guard();
    const auto printer = m_sources.printer;
    if (!printer || !alive)
        co_return false;
    try {
        if (co_await printer->isConnectionAlive())
            co_return true;
    } catch (const std::exception &error) {
        // A check that throws ends here as not ready, without offering the picker; only a plain
        // false leads to it.
        qWarning().noquote() << "Error checking printer connection:" << error.what();
        co_return false;
    }
    if (!alive)
        co_return false;
    emitState({.printerAsked = true});
    const bool connected = co_await m_picker->ask(pickerLimit);
    if (!alive)
        co_return false;
    // Asks the picker instead of writing false, so the flag stays set if it is open again by now.
    emitState({.printerAsked = m_picker->isOpen()});
    co_return connected;
}

QCoro::Task<std::optional<PosSaleFlowCubit::CheckoutSettings>> PosSaleFlowCubit::checkoutSettings()
{
    const Guard alive = guard();
    const std::optional<ReceiptSettings> settings = co_await readSettings();
    // The answer is not used: the checkout goes on with its settings even when no printer was
    // connected.
    if (alive && posPrintsAfterSale(settings))
        co_await printerReady();
    if (!alive)
        co_return std::nullopt;
    co_return CheckoutSettings{.settings = settings};
}

QCoro::Task<std::optional<bool>> PosSaleFlowCubit::weighingMode()
{
    const Guard alive = guard();
    const std::optional<ReceiptSettings> settings = co_await readSettings();
    if (!alive)
        co_return std::nullopt;
    const bool automatic = posUsesAutomaticWeight(settings);
    if (automatic && settings->printerConnection == PrinterConnectionType::bluetooth) {
        const bool connected = co_await printerReady();
        // None means weighing mode could not be settled, unlike false, which means the settings do
        // not use automatic weight.
        if (!alive || !connected)
            co_return std::nullopt;
    }
    co_return automatic;
}
