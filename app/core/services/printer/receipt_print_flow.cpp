/*
 * Runs one receipt print at a time. print() first checks the link; when no printer answers, the
 * job maker is parked in m_waiting and the screen is asked for a printer. The screen replies
 * through printerPickerFinished(), which either starts the parked print without a second check or
 * ends it as a failure. A timer gives the negative reply after 30 minutes.
 */
#include "core/services/printer/receipt_print_flow.h"

#include "core/localization/app_localizations.h"
#include "core/services/printer/printer_exception.h"
#include "core/services/printer/printer_service.h"

#include <QLoggingCategory>
#include <chrono>

Q_LOGGING_CATEGORY(lcReceiptPrintFlow, "printer.receipt")

namespace receipt_print_flow_detail {
ReceiptPrintState failure(const QString &key)
{
    return {.status = ActionStatus::Failure, .errorMessage = AppLocalizations::tr(key)};
}

// Prints on the connected printer. Asked first (`checkFirst`), a print that finds none wants
// the screen's printer; after the screen said one connected, it prints.
QCoro::Task<ReceiptPrintState> printWhenConnected(std::shared_ptr<PrinterService> printer,
                                                  ReceiptPrintFlow::JobMaker makeJob,
                                                  bool checkFirst)
{
    try {
        // A null service counts as not connected on the first round and leads to the picker; on
        // the second it is a failure. The job is made only after this check, so makeJob has not
        // run yet when the picker is needed.
        if (checkFirst && !(printer && co_await printer->isConnectionAlive()))
            co_return ReceiptPrintState{.status = ActionStatus::Loading, .printerWanted = true};
        if (!printer)
            co_return failure(QStringLiteral("receipt_err_connect"));
        ReceiptPrintJob job = co_await makeJob();
        co_await printer->printReceipt(std::move(job));
        co_return ReceiptPrintState{.status = ActionStatus::Success};
    } catch (...) {
        qCWarning(lcReceiptPrintFlow) << "[ReceiptPrintFlow] print failed";
        co_return failure(printerLocalizationKeyFrom(std::current_exception()));
    }
}
} // namespace receipt_print_flow_detail

ReceiptPrintFlow::ReceiptPrintFlow(std::shared_ptr<PrinterService> printer, QObject *parent)
    : Cubit(ReceiptPrintState(), parent)
    , m_printer(std::move(printer))
{
    m_answerLimit.setSingleShot(true);
    m_answerLimit.setInterval(std::chrono::minutes(30));
    connect(&m_answerLimit, &QTimer::timeout, this, [this] { printerPickerFinished(false); });
    listen(this, [this](const ReceiptPrintState &) { emit printingChanged(); });
}

void ReceiptPrintFlow::print(JobMaker makeJob)
{
    // A request made during a running print is dropped, not queued.
    if (isClosed() || isPrinting())
        return;
    detachReported(run(std::move(makeJob), true));
}

void ReceiptPrintFlow::printerPickerFinished(bool connected)
{
    // Ignores an answer that no print is waiting for.
    if (isClosed() || !state().printerWanted)
        return;
    m_answerLimit.stop();
    JobMaker makeJob = std::exchange(m_waiting, {});
    if (!connected) {
        emitState(receipt_print_flow_detail::failure(QStringLiteral("receipt_err_connect")));
        return;
    }
    detachReported(run(std::move(makeJob), false));
}

QCoro::Task<void> ReceiptPrintFlow::run(JobMaker makeJob, bool checkFirst)
{
    const Guard alive = guard();
    // The action captures this copy and not the flow itself, so the printer stays alive even if
    // the flow is destroyed during the print.
    const auto printer = m_printer;
    // Made outside the co_await: g++ 12 destroys temporaries there twice.
    auto action = runAction(
        {.status = ActionStatus::Loading},
        [printer, makeJob, checkFirst] {
            return receipt_print_flow_detail::printWhenConnected(printer, makeJob, checkFirst);
        },
        [](const std::exception_ptr &error) {
            return receipt_print_flow_detail::failure(printerLocalizationKeyFrom(error));
        });
    co_await std::move(action);
    // The guard is tested first, because state() must not be touched once the flow is gone.
    if (!alive || !state().printerWanted)
        co_return;
    // Nothing waits across the picker: the screen's answer starts the print again.
    m_waiting = std::move(makeJob);
    // The job and the timer are in place before the signal, since a directly connected slot may
    // answer during the emit.
    m_answerLimit.start();
    emit printerPickerRequested();
}
