#pragma once

#include "core/services/printer/receipt_print_job.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QTimer>
#include <functional>
#include <memory>

class PrinterService;

// How far a screen's receipt print has got: Loading while it runs (with `printerWanted` while
// the screen is asked for a printer), Success once the printer took the job, Failure with the
// text of why.
struct ReceiptPrintState
{
    ActionStatus::Value status = ActionStatus::Initial;
    QString errorMessage; // failure only, in the language shown
    bool printerWanted = false;

    bool operator==(const ReceiptPrintState &) const = default;
};

// Prints a screen's receipts on the shop's printer, one at a time: asks the screen for a printer
// when none is connected (printerPickerRequested(), answered by printerPickerFinished(); an ask
// left unanswered for half an hour ends as not connected), then makes the job (with the shop's
// receipt settings, say) and ends in `status`: Success when the printer took it, Failure with
// the text of why in `errorMessage` (a failed print never ends as printed). The screen's view
// tells the outcome. Without a printer service every print fails as not connected.
class ReceiptPrintFlow : public StateHolderBase(Cubit<ReceiptPrintState>)
{
    Q_OBJECT

public:
    // Makes the job to print once the printer is connected.
    using JobMaker = std::function<QCoro::Task<ReceiptPrintJob>()>;

    explicit ReceiptPrintFlow(std::shared_ptr<PrinterService> printer, QObject *parent = nullptr);

    // Starts printing unless a print runs already.
    void print(JobMaker makeJob);
    // The screen's answer to printerPickerRequested(); ignored when no print asked.
    void printerPickerFinished(bool connected);
    ActionStatus::Value status() const { return state().status; }
    QString errorMessage() const { return state().errorMessage; }
    bool isPrinting() const { return status() == ActionStatus::Loading; }

signals:
    // status or errorMessage changed.
    void printingChanged();
    void printerPickerRequested();

private:
    QCoro::Task<void> run(JobMaker makeJob, bool checkFirst);

    std::shared_ptr<PrinterService> m_printer;
    JobMaker m_waiting; // the job of the print that waits for the screen's printer
    QTimer m_answerLimit;
};
