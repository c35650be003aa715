#include "core/services/printer/receipt_print_flow.h"

#include "core/localization/app_localizations.h"
#include "core/services/printer/printer_exception.h"
#include "core/services/printer/printer_service.h"
#include "platform/async/detach.h"

#include <QCoro/QCoroSignal>
#include <QLoggingCategory>
#include <QPointer>
#include <chrono>

Q_LOGGING_CATEGORY(lcReceiptPrintFlow, "printer.receipt")

ReceiptPrintFlow::ReceiptPrintFlow(std::shared_ptr<PrinterService> printer, QObject *parent)
    : QObject(parent)
    , m_printer(std::move(printer))
{
}

ReceiptPrintFlow::~ReceiptPrintFlow()
{
    // A print waiting for the picker ends as not connected.
    emit printerPickerAnswered(false);
}

void ReceiptPrintFlow::print(JobMaker makeJob)
{
    if (isPrinting())
        return;
    detach(run(std::move(makeJob)));
}

void ReceiptPrintFlow::printerPickerFinished(bool connected)
{
    emit printerPickerAnswered(connected);
}

void ReceiptPrintFlow::setStatus(ActionStatus::Value status, const QString &errorMessage)
{
    if (status == m_status && errorMessage == m_errorMessage)
        return;
    m_status = status;
    m_errorMessage = errorMessage;
    emit printingChanged();
}

QCoro::Task<void> ReceiptPrintFlow::run(JobMaker makeJob)
{
    const QPointer<ReceiptPrintFlow> self(this);
    const auto printer = m_printer;
    setStatus(ActionStatus::Loading);
    QString failureKey;
    try {
        bool connected = printer && co_await printer->isConnectionAlive();
        if (!connected && self) {
            emit printerPickerRequested();
            const std::optional<bool> answer = co_await qCoro(
                this, &ReceiptPrintFlow::printerPickerAnswered, std::chrono::minutes(30));
            connected = self && answer.value_or(false) && printer;
        }
        if (!self)
            co_return;
        if (!connected) {
            failureKey = QStringLiteral("receipt_err_connect");
        } else {
            ReceiptPrintJob job = co_await makeJob();
            co_await printer->printReceipt(std::move(job));
        }
    } catch (...) {
        qCWarning(lcReceiptPrintFlow) << "[ReceiptPrintFlow] print failed";
        failureKey = printerLocalizationKeyFrom(std::current_exception());
    }
    if (!self)
        co_return;
    if (failureKey.isEmpty())
        setStatus(ActionStatus::Success);
    else
        setStatus(ActionStatus::Failure, AppLocalizations::tr(failureKey));
}
