#pragma once

#include "core/services/printer/receipt_print_job.h"
#include "features/receipt_settings/domain/entities/receipt_settings.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class PrinterService;
class ReceiptSettingsRepository;

// Prints a screen's receipts on the shop's printer, one at a time: asks the screen for a printer
// when none is connected (printerPickerRequested(), answered by printerPickerFinished()), builds
// the job with the active shop's receipt settings and tells in a toast whether the printer took
// it; a failed print is never told as printed. Nothing is told once the flow is gone. Without a
// printer service every print fails as not connected.
class ReceiptPrintFlow : public QObject
{
    Q_OBJECT

public:
    // The job to print, from the shop's receipt settings (none when the shop has none).
    using JobOf = std::function<ReceiptPrintJob(const std::optional<ReceiptSettings> &)>;

    ReceiptPrintFlow(std::shared_ptr<PrinterService> printer,
                     std::shared_ptr<ReceiptSettingsRepository> receiptSettings,
                     QObject *parent = nullptr);
    ~ReceiptPrintFlow() override;

    // Starts printing unless a print runs already.
    void print(JobOf jobOf);
    void printerPickerFinished(bool connected);
    bool isPrinting() const { return m_printing; }

signals:
    void printingChanged();
    void printerPickerRequested();
    void printerPickerAnswered(bool connected);

private:
    QCoro::Task<void> run(JobOf jobOf);
    void setPrinting(bool printing);

    std::shared_ptr<PrinterService> m_printer;
    std::shared_ptr<ReceiptSettingsRepository> m_receiptSettings;
    bool m_printing = false;
};
