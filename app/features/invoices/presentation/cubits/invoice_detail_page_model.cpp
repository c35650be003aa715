/*
 * Feeds the invoice detail view from a cubit that loads and returns the invoice and a print flow
 * that prints it. Setting the id starts a load; the states that follow come back through
 * onState(), which refills the two list models and then signals the view to read the other values
 * again. Those getters keep no copies: they read the cubit's current state, or a blank invoice
 * while there is none. Actions start without being awaited, and their outcome shows as status,
 * error text or a signal.
 */
#include "features/invoices/presentation/cubits/invoice_detail_page_model.h"

#include "core/di/service_registry.h"
#include "core/localization/app_language.h"
#include "core/localization/app_localizations.h"
#include "core/services/printer/printer_service.h"
#include "core/services/printer/receipt_print_flow.h"
#include "core/utils/pos_format_utils.h"
#include "features/invoices/domain/repositories/invoices_repository.h"
#include "features/invoices/presentation/cubits/invoice_details_cubit.h"
#include "features/invoices/presentation/widgets/invoice_card_row.h"
#include "features/invoices/presentation/widgets/invoice_receipt.h"
#include "features/receipt_settings/domain/receipt_job_maker.h"
#include "features/receipt_settings/domain/repositories/receipt_settings_repository.h"
#include "platform/async/detach.h"

#include <cmath>

namespace invoice_detail_page_detail {

QString money(double amount)
{
    return formatPosCurrency(amount, true);
}

// A customer's signed balance in words: "Due ₹150.00", "Adv ₹20.00" or "Cleared".
QString balanceText(double balance)
{
    // Less than half a hundredth counts as zero, so a floating-point residue is not told as a
    // debt. Beyond that the sign picks the words and the amount is shown without it: -150 is due,
    // 20 is an advance.
    if (std::abs(balance) < 0.005)
        return AppLocalizations::tr(QStringLiteral("cleared"));
    return AppLocalizations::trArgs(balance < 0 ? QStringLiteral("customer_due_short")
                                                : QStringLiteral("customer_advance_short"),
                                    {{QStringLiteral("amount"), money(std::abs(balance))}});
}

} // namespace invoice_detail_page_detail

InvoiceDetailPageModel::InvoiceDetailPageModel(QObject *parent)
    : InvoiceDetailPageModel(Sources{.repository = sl<InvoicesRepository>(),
                                     .printer = sl<PrinterService>(),
                                     .receiptSettings = sl<ReceiptSettingsRepository>()},
                             parent)
{
}

// The members are initialised in the order of their declaration: m_sources must come first, since
// the cubit and the print flow are built from it and not from the moved-from parameter.
InvoiceDetailPageModel::InvoiceDetailPageModel(Sources sources, QObject *parent)
    : QObject(parent)
    , m_sources(std::move(sources))
    , m_cubit(new InvoiceDetailsCubit(m_sources.repository, this))
    , m_items(new ListModel<InvoiceItemRow>(this))
    , m_payments(new ListModel<InvoicePaymentRow>(this))
    , m_printing(new ReceiptPrintFlow(m_sources.printer, this))
{
    m_cubit->listen(this, [this](const InvoiceDetailsState &state) { onState(state); });
    // The labels are translated when they are read, so a change of language only has to make the
    // view read them again.
    connect(&AppLanguage::instance(), &AppLanguage::codeChanged, this,
            &InvoiceDetailPageModel::changed);
    connect(m_printing, &ReceiptPrintFlow::printingChanged, this,
            &InvoiceDetailPageModel::printingChanged);
    connect(m_printing, &ReceiptPrintFlow::printerPickerRequested, this,
            &InvoiceDetailPageModel::printerPickerRequested);
}

InvoiceDetailPageModel::~InvoiceDetailPageModel()
{
    // Both are closed while this object's members still exist; as its children they are deleted
    // later, by the QObject base.
    m_cubit->close();
    m_printing->close();
}

void InvoiceDetailPageModel::setInvoiceId(const QString &id)
{
    // Binding the same id again does not load again; reload() is the way to fetch the same invoice
    // anew. The id starts empty, so setting an empty one first does nothing.
    if (id == m_invoiceId)
        return;
    m_invoiceId = id;
    emit invoiceIdChanged();
    reload();
}

void InvoiceDetailPageModel::reload()
{
    // Detached, as no one awaits it here: the result arrives through onState().
    detach(m_cubit->loadInvoiceDetails(m_invoiceId));
}

void InvoiceDetailPageModel::onState(const InvoiceDetailsState &state)
{
    // The rows are rebuilt from each state, and a state without an invoice empties both lists.
    // They are set before changed() goes out, so a view that reacts to it finds lists and values
    // of the same state.
    QList<InvoiceItemRow> rows;
    if (state.invoice) {
        for (int i = 0; i < state.invoice->items.size(); ++i)
            rows.append({state.invoice->items.at(i), i});
    }
    m_items->setRows(std::move(rows));
    m_payments->setRows(state.invoice ? InvoicePaymentRow::forInvoice(*state.invoice)
                                      : QList<InvoicePaymentRow>());
    emit changed();
    // States emitted before the reset still carry the confirmed return: it is told once.
    if (!state.confirmedReturn) {
        // A state without a confirmed return rearms the flag, so that a later return is told too.
        m_returnTold = false;
    } else if (!m_returnTold) {
        // Set before the reset, because a state emitted by resetReturnState() can enter this
        // method again and would otherwise tell the same return twice.
        m_returnTold = true;
        // Built before the reset, while the state still holds the return's figures; the signal
        // goes out last, with its own copy of them.
        const QVariantMap summary = returnSummary(state);
        m_cubit->resetReturnState();
        emit returnConfirmed(summary);
    }
}

ActionStatus::Value InvoiceDetailPageModel::loadStatus() const
{
    return m_cubit->state().loadStatus;
}

QString InvoiceDetailPageModel::loadErrorMessage() const
{
    return m_cubit->state().loadErrorMessage;
}

bool InvoiceDetailPageModel::hasInvoice() const
{
    return m_cubit->state().invoice.has_value();
}

QString InvoiceDetailPageModel::missingText() const
{
    const QString &failure = m_cubit->state().loadErrorMessage;
    // Also the answer while no load has failed: without a failure text it falls back to "not
    // found", so the view shows it only when no load is running.
    return failure.isEmpty() ? AppLocalizations::tr(QStringLiteral("invoice_not_found")) : failure;
}

ActionStatus::Value InvoiceDetailPageModel::returnStatus() const
{
    return m_cubit->state().returnStatus;
}

QString InvoiceDetailPageModel::returnErrorMessage() const
{
    return m_cubit->state().returnErrorMessage;
}

bool InvoiceDetailPageModel::canReturn() const
{
    const auto &invoice = m_cubit->state().invoice;
    return invoice && InvoicePaymentStatuses::canReturn(invoice->paymentStatus);
}

const Invoice &InvoiceDetailPageModel::shown() const
{
    static const Invoice none;
    const auto &invoice = m_cubit->state().invoice;
    return invoice ? *invoice : none;
}

QString InvoiceDetailPageModel::number() const
{
    return shown().invoiceNumber;
}

QString InvoiceDetailPageModel::dateTime() const
{
    // The blank invoice has no valid date to format, hence the test here that the plain text
    // getters do without.
    return hasInvoice() ? shown().formattedDateTime() : QString();
}

QString InvoiceDetailPageModel::status() const
{
    // Without an invoice this gives "paid", the default of a blank Invoice, so it means something
    // only together with hasInvoice.
    return InvoicePaymentStatuses::name(shown().paymentStatus);
}

QString InvoiceDetailPageModel::statusLabel() const
{
    return InvoiceTexts::statusLabel(shown().paymentStatus);
}

QString InvoiceDetailPageModel::customerName() const
{
    return shown().customerName;
}

QString InvoiceDetailPageModel::initials() const
{
    return shown().customerInitials();
}

QColor InvoiceDetailPageModel::avatarColor() const
{
    // The cast keeps the low 32 bits as ARGB, and fromRgba() keeps the alpha that QColor's QRgb
    // constructor would ignore: 0x80336699 stays half transparent.
    return QColor::fromRgba(QRgb(quint32(shown().avatarColorValue)));
}

QString InvoiceDetailPageModel::phone() const
{
    // Absent and blank both come out as an empty text, so a view needs one test to hide the line;
    // email, address and notes work alike.
    return shown().customerPhone.value_or(QString()).trimmed();
}

QString InvoiceDetailPageModel::email() const
{
    return shown().customerEmail.value_or(QString()).trimmed();
}

QString InvoiceDetailPageModel::address() const
{
    return shown().customerAddress.value_or(QString()).trimmed();
}

QString InvoiceDetailPageModel::notes() const
{
    return shown().notes.value_or(QString()).trimmed();
}

int InvoiceDetailPageModel::itemCount() const
{
    // Counts lines, not pieces: one line with a quantity of 5 counts as 1.
    return int(shown().items.size());
}

QString InvoiceDetailPageModel::method() const
{
    return PaymentMethods::name(shown().paymentMethod);
}

QString InvoiceDetailPageModel::methodLabel() const
{
    return InvoiceTexts::methodLabel(shown().paymentMethod);
}

QString InvoiceDetailPageModel::returnPrompt() const
{
    return AppLocalizations::trArgs(QStringLiteral("invoice_return_prompt"),
                                    {{QStringLiteral("number"), shown().invoiceNumber}});
}

QVariantMap InvoiceDetailPageModel::returnSummary(const InvoiceDetailsState &state) const
{
    using namespace invoice_detail_page_detail;
    // Needs a confirmed return in the state; onState() calls this only after testing for it.
    const InvoiceReturn &confirmed = *state.confirmedReturn;
    const Invoice returned = state.returnedInvoice.value_or(Invoice());
    QVariantList rows;
    const auto add = [&rows](const char *labelKey, const QString &value) {
        rows.append(QVariantMap{
            {QStringLiteral("label"), AppLocalizations::tr(QString::fromLatin1(labelKey))},
            {QStringLiteral("value"), value}});
    };
    // A row depends on the figure being stated, not on its size, so a refund of 0 is still listed.
    // With no refund stated, 3 items restocked, 150 credited and a balance of 0, the rows are
    // restocked, credit and balance, the last reading "Cleared".
    if (confirmed.refundAmount)
        add("invoice_return_refund", money(*confirmed.refundAmount));
    if (confirmed.restockedItems)
        add("invoice_return_restocked",
            AppLocalizations::countText(*confirmed.restockedItems, QStringLiteral("pos_one_item"),
                                        QStringLiteral("pos_n_items")));
    // Unlike the others, a credit must also exceed 0.009: a stated zero would only say that
    // nothing was taken off.
    if (confirmed.creditAdjusted && *confirmed.creditAdjusted > 0.009)
        add("invoice_return_credit", money(*confirmed.creditAdjusted));
    if (confirmed.customerBalance)
        add("invoice_return_balance", balanceText(*confirmed.customerBalance));
    return {{QStringLiteral("title"), AppLocalizations::tr(QStringLiteral("invoice_returned"))},
            {QStringLiteral("invoiceNumber"), returned.invoiceNumber},
            {QStringLiteral("rows"), rows}};
}

void InvoiceDetailPageModel::returnInvoice(const QString &reason)
{
    const QString trimmed = reason.trimmed();
    detach(
        m_cubit->returnInvoice(trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed)));
}

void InvoiceDetailPageModel::print()
{
    if (!hasInvoice())
        return;
    // The invoice is copied into the callback, which is given the settings when the receipt is
    // made; a reload in between cannot change what is printed.
    m_printing->print(
        receiptJobWithSettings(m_sources.receiptSettings,
                               [invoice = shown()](const std::optional<ReceiptSettings> &settings) {
                                   return invoiceReceipt(invoice, settings);
                               }));
}

void InvoiceDetailPageModel::printerPickerFinished(bool connected)
{
    // Passes on the view's answer to printerPickerRequested(), with whether a printer was
    // connected.
    m_printing->printerPickerFinished(connected);
}

ActionStatus::Value InvoiceDetailPageModel::printStatus() const
{
    return m_printing->status();
}

QString InvoiceDetailPageModel::printErrorMessage() const
{
    return m_printing->errorMessage();
}
