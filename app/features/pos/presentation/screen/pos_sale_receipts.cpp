/*
 * Prints the receipts of booked sales along two paths that meet in printReceipt: printAfterSale is
 * a static coroutine working on shared handles alone, and printUnprintedReceiptAsync prints again
 * the first receipt the cart still lists as unprinted. The outcome decides whether the cart is
 * told that the receipt is settled or that it did not print. m_reprinting admits one reprint at a
 * time and holds off dismissal meanwhile. Either path may outlast the screen, so the reprint asks
 * the flow whether it is closed before it touches a member again.
 */
#include "features/pos/presentation/screen/pos_sale_receipts.h"

#include "core/localization/app_localizations.h"
#include "core/services/printer/printer_exception.h"
#include "core/services/printer/printer_service.h"
#include "core/utils/pos_format_utils.h"
#include "features/pos/presentation/cubits/pos_cart_cubit.h"
#include "features/pos/presentation/cubits/pos_sale_flow_cubit.h"
#include "features/pos/presentation/screen/pos_sale_rules.h"
#include "features/pos/presentation/screen/sale_notices.h"
#include "features/pos/presentation/screen/sale_toast_feed.h"
#include "platform/async/detach.h"

#include <QDebug>

PosSaleReceipts::PosSaleReceipts(std::shared_ptr<PosCartCubit> cart,
                                 std::shared_ptr<PrinterService> printer,
                                 std::shared_ptr<PosSaleFlowCubit> flow, SaleToastFeed *failures,
                                 QObject *parent)
    : QObject(parent)
    , m_cart(std::move(cart))
    , m_printer(std::move(printer))
    , m_flow(std::move(flow))
    , m_failures(failures)
{
    // Every state change of the cart is passed on, also one that leaves the unprinted receipts as
    // they were, so the view may read both texts again and find them unchanged.
    connect(m_cart.get(), &CubitBase::stateChanged, this, &PosSaleReceipts::changed);
}

QString PosSaleReceipts::unprintedReceiptNumber() const
{
    const QList<BookedSale> &unprinted = m_cart->state().unprintedReceipts;
    return unprinted.isEmpty() ? QString() : unprinted.first().result.invoiceNumber;
}

QString PosSaleReceipts::unprintedReceiptTotalText() const
{
    const QList<BookedSale> &unprinted = m_cart->state().unprintedReceipts;
    return unprinted.isEmpty() ? QString()
                               : formatPosCurrency(unprinted.first().result.grandTotal, true);
}

void PosSaleReceipts::printUnprintedReceipt()
{
    detach(printUnprintedReceiptAsync());
}

QCoro::Task<void> PosSaleReceipts::printUnprintedReceiptAsync()
{
    const QList<BookedSale> unprinted = m_cart->state().unprintedReceipts;
    if (unprinted.isEmpty() || m_reprinting || !m_printer)
        co_return;
    // Raised before the first co_await, so a second tap during the settings read or the printing
    // returns at the check above.
    m_reprinting = true;
    // The handles, the scope and the sale are copied into the coroutine's frame: while it waits
    // this object may go, and the cart's state may change to other receipts.
    const auto flow = m_flow;
    const auto cart = m_cart;
    const auto printer = m_printer;
    const SaleScope scope = cart->state().scope;
    const BookedSale sale = unprinted.first();
    // Not read again, but held in the frame until the coroutine ends, on whichever path it ends.
    const std::shared_ptr<const void> onItsWay = cart->receiptOnItsWay();
    const std::optional<ReceiptSettings> settings = co_await flow->readSettings();
    // m_reprinting is left raised here, because with the flow closed this object may no longer
    // exist to be written to.
    if (flow->isClosed())
        co_return;
    if (!settings) {
        m_reprinting = false;
        m_failures->tell(AppLocalizations::tr(QStringLiteral("receipt_err_load")));
        co_return;
    }
    ReceiptPrintJob job = posSaleReceipt(posReceiptFacts(sale, *settings));
    // Printed later than the sale: it carries the sale's own time.
    if (sale.sent.orderTime.isValid())
        job.orderTime = sale.sent.orderTime;
    const ReceiptOutcome outcome = co_await printReceipt(printer, std::move(job), flow);
    // Only a printed receipt is settled. After a declined picker or a failure it stays with the
    // cart and can be tried again.
    if (outcome == ReceiptOutcome::printed)
        co_await cart->receiptSettled(scope, sale.sent.idempotencyKey);
    if (!flow->isClosed())
        m_reprinting = false;
}

void PosSaleReceipts::dismissUnprintedReceipt()
{
    const QList<BookedSale> &unprinted = m_cart->state().unprintedReceipts;
    if (unprinted.isEmpty() || m_reprinting)
        return;
    // Lets the receipt go without printing: the cart is told it is settled under the same key a
    // printed one would use.
    detach(m_cart->receiptSettled(m_cart->state().scope, unprinted.first().sent.idempotencyKey));
}

QCoro::Task<void> PosSaleReceipts::printAfterSale(std::shared_ptr<PrinterService> printer,
                                                  std::shared_ptr<PosCartCubit> cart,
                                                  PendingSale sale,
                                                  std::optional<PendingSettingsRead> settingsRead,
                                                  std::shared_ptr<PosSaleFlowCubit> flow)
{
    // A pending read replaces whatever settings the sale carried; without one the sale's own
    // settings stand.
    if (settingsRead)
        sale.settings = co_await std::move(*settingsRead);
    if (!sale.booked)
        co_return;
    const BookedSale booked = *sale.booked;
    const QString key = booked.sent.idempotencyKey;
    // Booked by an earlier attempt, with other details: the seller is told whatever the
    // settings, and there is no answer to print from.
    if (booked.result.bookedBefore) {
        SaleNotices::instance().fail(
            AppLocalizations::tr(QStringLiteral("error_earlier_attempt_done")));
        co_return;
    }
    // posPrintsAfterSale is true only when settings are present, which the dereference of
    // sale.settings below relies on.
    if (!posPrintsAfterSale(sale.settings) || !printer) {
        if (sale.receiptKept)
            co_await cart->receiptSettled(sale.scope, key);
        co_return;
    }
    // Booked, but without the service's invoice number and figures there is no receipt to print.
    // The screen may have gone by now: the root view tells it.
    if (booked.result.answerUnreadable) {
        SaleNotices::instance().fail(
            AppLocalizations::tr(QStringLiteral("pos_receipt_answer_unreadable")));
        co_return;
    }
    const ReceiptOutcome outcome = co_await printReceipt(
        printer, posSaleReceipt(posReceiptFacts(booked, *sale.settings)), flow);
    // Unlike in a reprint, declining the picker settles the receipt here, just as printing it
    // does. With receiptKept false there is no stored receipt to settle.
    if (outcome == ReceiptOutcome::notPrinted)
        cart->receiptNotPrinted(sale.scope, booked);
    else if (sale.receiptKept)
        co_await cart->receiptSettled(sale.scope, key);
}

QCoro::Task<PosSaleReceipts::ReceiptOutcome>
PosSaleReceipts::printReceipt(std::shared_ptr<PrinterService> printer, ReceiptPrintJob job,
                              std::shared_ptr<PosSaleFlowCubit> flow)
{
    // The screen may have gone by now: the root view tells these.
    const auto notPrinted = [](const QString &key) {
        SaleNotices::instance().fail(AppLocalizations::tr(key));
        return ReceiptOutcome::notPrinted;
    };
    try {
        bool connected = co_await printer->isConnected();
        if (!connected) {
            // Without the screen no printer can be offered: the seller is told instead, also
            // when the screen went while the picker asked.
            if (flow->isClosed())
                co_return notPrinted(QStringLiteral("pos_receipt_not_printed"));
            co_await flow->printerReady();
            if (flow->isClosed())
                co_return notPrinted(QStringLiteral("pos_receipt_not_printed"));
            // The picker may close without a printer, so the connection is asked for afresh. If
            // there is still none the outcome is declined, and no notice is given.
            connected = co_await printer->isConnected();
        }
        if (!connected)
            co_return ReceiptOutcome::declined;
        co_await printer->printReceipt(std::move(job));
        co_return ReceiptOutcome::printed;
    } catch (const PrinterException &error) {
        // Handled ahead of std::exception so that the exception's own key tells the seller the
        // reason; other exceptions are told as a failed write.
        qWarning().noquote() << "Failed to print receipt:" << error.what();
        co_return notPrinted(error.localizationKey());
    } catch (const std::exception &error) {
        qWarning().noquote() << "Failed to print receipt:" << error.what();
        co_return notPrinted(printerFailureKey(PrinterFailureCode::writeFailed));
    }
}
