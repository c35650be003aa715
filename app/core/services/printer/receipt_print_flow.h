#pragma once

#include "core/services/printer/receipt_print_job.h"
#include "platform/state/action_status.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <functional>
#include <memory>

class PrinterService;

// Prints a screen's receipts on the shop's printer, one at a time: asks the screen for a printer
// when none is connected (printerPickerRequested(), answered by printerPickerFinished()), then
// makes the job (with the shop's receipt settings, say) and ends in `status`: Success when the
// printer took it, Failure with the text of why in `errorMessage` (a failed print never ends as
// printed). The screen's view tells the outcome. Without a printer service every print fails as
// not connected.
class ReceiptPrintFlow : public QObject
{
    Q_OBJECT

public:
    // Makes the job to print once the printer is connected.
    using JobMaker = std::function<QCoro::Task<ReceiptPrintJob>()>;

    explicit ReceiptPrintFlow(std::shared_ptr<PrinterService> printer, QObject *parent = nullptr);
    ~ReceiptPrintFlow() override;

    // Starts printing unless a print runs already.
    void print(JobMaker makeJob);
    void printerPickerFinished(bool connected);
    ActionStatus::Value status() const { return m_status; }
    QString errorMessage() const { return m_errorMessage; }
    bool isPrinting() const { return m_status == ActionStatus::Loading; }

signals:
    // status or errorMessage changed.
    void printingChanged();
    void printerPickerRequested();
    void printerPickerAnswered(bool connected);

private:
    QCoro::Task<void> run(JobMaker makeJob);
    void setStatus(ActionStatus::Value status, const QString &errorMessage = {});

    std::shared_ptr<PrinterService> m_printer;
    ActionStatus::Value m_status = ActionStatus::Initial;
    QString m_errorMessage;
};
