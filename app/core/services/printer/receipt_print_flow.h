#pragma once

#include "core/services/printer/receipt_print_job.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <functional>
#include <memory>

class PrinterService;

// Prints a screen's receipts on the shop's printer, one at a time: asks the screen for a printer
// when none is connected (printerPickerRequested(), answered by printerPickerFinished()), then
// makes the job (with the shop's receipt settings, say) and tells in a toast whether the printer
// took it; a failed print is never told as printed. Nothing is told once the flow is gone.
// Without a printer service every print fails as not connected.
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
    bool isPrinting() const { return m_printing; }

signals:
    void printingChanged();
    void printerPickerRequested();
    void printerPickerAnswered(bool connected);

private:
    QCoro::Task<void> run(JobMaker makeJob);
    void setPrinting(bool printing);

    std::shared_ptr<PrinterService> m_printer;
    bool m_printing = false;
};
