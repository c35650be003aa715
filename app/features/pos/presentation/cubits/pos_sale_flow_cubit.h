#pragma once

#include "features/receipt_settings/domain/entities/receipt_settings.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <chrono>
#include <memory>
#include <optional>

class PrinterPickerRequest;
class PrinterService;
class ReceiptSettingsRepository;

// What the sale's steps wait for between the seller's taps.
struct PosSaleFlowState
{
    // The printer picker is open: the view shows it until it answers.
    bool printerAsked = false;

    bool operator==(const PosSaleFlowState &) const = default;
};

// The sale's steps that wait on the shop's receipt settings and on the printer, with the printer
// picker offered in between: before a checkout, before weighing on the printer's scale, and for
// a booked sale's receipt. The sale screen makes, owns and closes it; a step that was waiting
// when it closed answers none (or false), so whoever awaited it goes on only while the screen
// is there. Closing ends an open picker's ask as not connected.
class PosSaleFlowCubit : public StateHolderBase(Cubit<PosSaleFlowState>)
{
    Q_OBJECT

public:
    struct Sources
    {
        // Read afresh for every weighed product and every checkout.
        std::shared_ptr<ReceiptSettingsRepository> receiptSettings;
        // None: the sale goes on without the scale and without receipts.
        std::shared_ptr<PrinterService> printer;
    };

    // The settings a checkout was started with.
    struct CheckoutSettings
    {
        std::optional<ReceiptSettings> settings; // none when they could not be read
    };

    // How long the picker waits for the seller.
    static constexpr std::chrono::minutes pickerLimit{30};

    explicit PosSaleFlowCubit(Sources sources, QObject *parent = nullptr);
    ~PosSaleFlowCubit() override;

    // Asks the view to open the printer picker; the view answers with printerPickerFinished.
    PrinterPickerRequest *printerPicker() const { return m_picker; }
    void printerPickerFinished(bool connected);

    // The shop's receipt settings; none when they could not be read.
    QCoro::Task<std::optional<ReceiptSettings>> readSettings();
    // The settings for a checkout, with the printer offered first when they print after the
    // sale; none once closed meanwhile.
    QCoro::Task<std::optional<CheckoutSettings>> checkoutSettings();
    // Whether the quantity sheet takes the scale's weight; none once closed meanwhile, or when
    // the Bluetooth printer carrying the scale could not be reached.
    QCoro::Task<std::optional<bool>> weighingMode();
    // Whether a printer is connected, after the picker when none was; false once closed.
    QCoro::Task<bool> printerReady();

private:
    Sources m_sources;
    PrinterPickerRequest *m_picker = nullptr;
};
