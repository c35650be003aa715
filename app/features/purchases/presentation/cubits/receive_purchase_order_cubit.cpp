/*
 * Holds the receipt being filled in for an order's pending lines and sends it under a key that
 * stays the same for a retry. Opening copies the pending lines into the state, edits change a copy
 * of that state and emit it, and submitting checks the form, picks the key and sends. When an
 * answer leaves open whether the receipt was booked, the key and the figures behind it are kept
 * and the order is read again. The received quantities then read decide whether the receipt counts
 * as booked, may be sent again or must be started anew.
 */
#include "features/purchases/presentation/cubits/receive_purchase_order_cubit.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/utils/uuid_utils.h"
#include "features/purchases/domain/repositories/purchases_repository.h"
#include "features/purchases/presentation/cubits/purchase_order_details_cubit.h"
#include "features/purchases/presentation/cubits/purchase_quantity.h"
#include "features/purchases/presentation/purchase_texts.h"
#include "features/purchases/presentation/widgets/order_line_row.h"
#include "platform/async/detach.h"

#include <algorithm>
#include <cmath>

namespace {

QMap<QString, double> receivedOf(const PurchaseOrder &order)
{
    QMap<QString, double> received;
    for (const PurchaseOrderItem &item : order.items)
        received.insert(item.id, item.receivedQty);
    return received;
}

// Lines at 0 are left out, so the map holds the same lines that submitAsync sends and two forms
// can be compared by what they would book.
QMap<QString, double> quantitiesOf(const ReceivePurchaseOrderState &state)
{
    QMap<QString, double> quantities;
    for (const ReceiveLine &line : state.lines) {
        if (line.quantity > 0)
            quantities.insert(line.item.id, line.quantity);
    }
    return quantities;
}

// Quantities are sent as typed and the service adds them up: a rounding step apart is the same.
bool sameFigures(const QMap<QString, double> &a, const QMap<QString, double> &b)
{
    // QMap gives its keys sorted, so the order of the lines does not matter. A line present on one
    // side alone makes the figures differ, even at quantity 0.
    if (a.keys() != b.keys())
        return false;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        // 0.1 + 0.2 and 0.3 count as the same here, while a difference of one gram, 0.001, does
        // not.
        if (std::fabs(it.value() - b.value(it.key())) > 1e-6)
            return false;
    }
    return true;
}

} // namespace

// The position of a name is its role number in roleValue, from lineId at 0 to error at 11, so both
// must be changed together.
QList<QByteArray> ReceiveLineRow::roleNames()
{
    return {"lineId",   "productName",  "orderedText", "receivedText", "pendingText", "progress",
            "quantity", "quantityText", "canDecrease", "canIncrease",  "wholeUnits",  "error"};
}

QVariant ReceiveLineRow::roleValue(int role) const
{
    const PurchaseOrderItem &item = line.item;
    switch (role) {
    case 0:
        return item.id;
    case 1:
        return item.productName;
    case 2:
        return OrderLineRow::quantityText(item.quantity, item.unit);
    case 3:
        return OrderLineRow::quantityText(item.receivedQty, item.unit);
    case 4:
        return OrderLineRow::quantityText(line.pending, item.unit);
    case 5:
        // An ordered quantity of 0 gives no progress instead of a division by zero, and 12
        // received of 10 ordered shows as 1.0.
        return item.quantity > 0 ? std::clamp(item.receivedQty / item.quantity, 0.0, 1.0) : 0.0;
    case 6:
        return line.quantity;
    case 7:
        return formatPoQuantity(line.quantity);
    case 8:
        return line.quantity > 0;
    case 9:
        return line.quantity < line.pending;
    case 10:
        return PurchaseQuantity::wholeUnitsOnly(item.unit);
    case 11:
        return line.error;
    default:
        return {};
    }
}

ReceivePurchaseOrderCubit::ReceivePurchaseOrderCubit(QObject *parent)
    : ReceivePurchaseOrderCubit(sl<PurchasesRepository>(), parent)
{
}

ReceivePurchaseOrderCubit::ReceivePurchaseOrderCubit(
    std::shared_ptr<PurchasesRepository> repository, QObject *parent)
    : Cubit(ReceivePurchaseOrderState(), parent)
    , m_repository(std::move(repository))
    , m_lines(new ListModel<ReceiveLineRow>(this))
{
    listen(this, [this](const ReceivePurchaseOrderState &delivered) {
        QList<ReceiveLineRow> rows;
        rows.reserve(delivered.lines.size());
        for (const ReceiveLine &line : delivered.lines)
            rows.append({line});
        m_lines->setRows(std::move(rows));
    });
}

ReceivePurchaseOrderCubit::~ReceivePurchaseOrderCubit() = default;

void ReceivePurchaseOrderCubit::openFor(PurchaseOrderDetailsCubit *details)
{
    // Opening again on the same details must not connect a second time. Other details replace the
    // former ones, whose connection is cut.
    if (details && details != m_details) {
        if (m_details)
            disconnect(m_details, nullptr, this, nullptr);
        m_details = details;
        connect(details, &CubitBase::stateChanged, this,
                &ReceivePurchaseOrderCubit::detailsChanged);
    }
    // While the details have no order yet, the sheet keeps the state it has.
    if (details && details->state().order)
        open(*details->state().order);
}

void ReceivePurchaseOrderCubit::open(const PurchaseOrder &order)
{
    ReceivePurchaseOrderState next{.orderId = order.id, .poNumber = order.poNumber};
    for (const PurchaseOrderItem &item : order.items) {
        const double pending = purchaseOrderItemPendingQty(item);
        if (pending > 0)
            next.lines.append({.item = item, .pending = pending});
    }
    // What the order showed as received when the sheet opened. A new key takes this over as its
    // starting point, against which a later read is compared.
    m_openedReceived = receivedOf(order);
    // A kept receipt is restored when the same order still shows the received figures its key was
    // made with. Lines that were not in that receipt come back at 0, and the clamp holds the
    // others to what is pending now. Otherwise the key goes and the next submit makes a new one.
    if (!m_receiptKey.isEmpty() && m_keyOrderId == order.id &&
        sameFigures(m_openedReceived, m_keyReceived)) {
        // Not booked as far as this order shows: the sheet holds the receipt as it was sent.
        for (ReceiveLine &line : next.lines)
            line.quantity = std::clamp(m_keyQuantities.value(line.item.id), 0.0, line.pending);
        if (m_unsettled)
            next.notice = AppLocalizations::tr(QStringLiteral("po_receive_may_be_booked"));
    } else {
        dropReceipt();
    }
    emitState(std::move(next));
}

// The key and the figures that describe it are cleared together, because an empty key means that
// no receipt is kept. m_openedReceived stays, as it belongs to the open sheet and not to the
// receipt.
void ReceivePurchaseOrderCubit::dropReceipt()
{
    m_receiptKey.clear();
    m_keyOrderId.clear();
    m_keyQuantities.clear();
    m_keyReceived.clear();
    m_unsettled = false;
    m_rereadAsked = false;
}

void ReceivePurchaseOrderCubit::detailsChanged()
{
    // Runs on any state change of the details, so it waits for a read that submitAsync asked for,
    // and for that read and any save to be over.
    if (!m_rereadAsked || !m_details || m_details->loadStatus() == ActionStatus::Loading ||
        saving())
        return;
    const std::optional<PurchaseOrder> &order = m_details->state().order;
    if (!order)
        return; // the read failed: the next one settles the receipt
    m_rereadAsked = false;
    // The details may show another order by now, whose figures say nothing about this receipt.
    if (m_unsettled && order->id == m_keyOrderId)
        settleWith(*order);
}

// Settles a doubtful receipt by comparing received quantities. With 4 received before and 3 sent,
// reading 4 means nothing was booked, 7 means the receipt was booked, and 5 means the order
// changed in some other way.
void ReceivePurchaseOrderCubit::settleWith(const PurchaseOrder &order)
{
    const QMap<QString, double> received = receivedOf(order);
    // The doubt ends in all three outcomes. In the first the key itself stays, so sending the same
    // quantities again reuses it.
    m_unsettled = false;
    if (sameFigures(received, m_keyReceived)) {
        // Nothing was booked: the receipt may go again, under its key while it is unchanged.
        ReceivePurchaseOrderState next = state();
        next.notice.clear();
        emitState(std::move(next));
        return;
    }
    // What the order would show had exactly this receipt been booked: the figures from before plus
    // the quantities sent.
    QMap<QString, double> asSent = m_keyReceived;
    for (auto it = m_keyQuantities.cbegin(); it != m_keyQuantities.cend(); ++it)
        asSent[it.key()] += it.value();
    const bool booked = sameFigures(received, asSent);
    // Comes after the comparison, which needs the kept figures, and before open, which would
    // otherwise look at the old receipt again.
    dropReceipt();
    if (booked) {
        ReceivePurchaseOrderState next = state();
        next.status = ActionStatus::Success;
        next.errorMessage.clear();
        next.notice.clear();
        emitState(std::move(next));
        return;
    }
    // Another receipt changed the order: the sheet starts again from the order as it stands.
    open(order);
    // Read again after open, so the notice is added to the new lines and not to the old ones.
    ReceivePurchaseOrderState next = state();
    next.notice = AppLocalizations::tr(QStringLiteral("po_receive_order_changed"));
    emitState(std::move(next));
}

// Shared path for edits to a single line. Edits are ignored during a save, so the form stays as it
// was sent; an unknown id changes no line.
void ReceivePurchaseOrderCubit::changeLine(const QString &lineId,
                                           const std::function<void(ReceiveLine &)> &change)
{
    if (saving())
        return;
    ReceivePurchaseOrderState next = state();
    for (ReceiveLine &line : next.lines) {
        if (line.item.id == lineId)
            change(line);
    }
    emitState(std::move(next));
}

void ReceivePurchaseOrderCubit::setQuantity(const QString &lineId, double quantity)
{
    changeLine(lineId, [quantity](ReceiveLine &line) {
        // open keeps lines with something pending, so the upper bound is above 0 as std::clamp
        // needs. With 5 pending, 12 becomes 5 and -1 becomes 0.
        line.quantity = std::clamp(quantity, 0.0, line.pending);
        line.error.clear();
    });
}

void ReceivePurchaseOrderCubit::stepQuantity(const QString &lineId, int step)
{
    changeLine(lineId, [step](ReceiveLine &line) {
        // Steps keep a fraction until a bound is met: 2.5 less 1 is 1.5, and 0.5 less 1 is 0.
        line.quantity = std::clamp(line.quantity + step, 0.0, line.pending);
        line.error.clear();
    });
}

// Typed text is refused rather than clamped: the line gets the error and keeps its former
// quantity. Zero is accepted, since it leaves the line out of the receipt.
void ReceivePurchaseOrderCubit::enterQuantity(const QString &lineId, const QString &typed)
{
    changeLine(lineId, [&typed](ReceiveLine &line) {
        const PurchaseQuantity read = PurchaseQuantity::read(typed, line.item.unit, true);
        if (!read.value) {
            line.error = AppLocalizations::tr(read.error);
        } else if (*read.value > line.pending) {
            line.error = AppLocalizations::tr(QStringLiteral("po_receive_over_qty"));
        } else {
            line.quantity = *read.value;
            line.error.clear();
        }
    });
}

void ReceivePurchaseOrderCubit::receiveAll(const QString &lineId)
{
    changeLine(lineId, [](ReceiveLine &line) {
        line.quantity = line.pending;
        line.error.clear();
    });
}

// Changes the lines in one copy and emits once, where calling receiveAll for them would emit per
// line.
void ReceivePurchaseOrderCubit::receiveAllPending()
{
    if (saving())
        return;
    ReceivePurchaseOrderState next = state();
    for (ReceiveLine &line : next.lines) {
        line.quantity = line.pending;
        line.error.clear();
    }
    emitState(std::move(next));
}

int ReceivePurchaseOrderCubit::linesWithQuantity() const
{
    return int(std::count_if(state().lines.cbegin(), state().lines.cend(),
                             [](const ReceiveLine &line) { return line.quantity > 0; }));
}

double ReceivePurchaseOrderCubit::totalReceiving() const
{
    double total = 0;
    for (const ReceiveLine &line : state().lines)
        total += line.quantity;
    return total;
}

QString ReceivePurchaseOrderCubit::summaryText() const
{
    if (totalReceiving() <= 0)
        return {};
    // The wording follows the number of lines, while count is the sum of their quantities: one
    // line of 5 uses the singular text with count 5 and items 1.
    return AppLocalizations::trArgs(
        linesWithQuantity() == 1 ? QStringLiteral("po_receiving_summary_one")
                                 : QStringLiteral("po_receiving_summary"),
        {{QStringLiteral("count"), formatPoQuantity(totalReceiving())},
         {QStringLiteral("items"), QString::number(linesWithQuantity())}});
}

void ReceivePurchaseOrderCubit::submit()
{
    detach(submitAsync());
}

// Sends the form as one receipt. Refusals found here end before any key is made or request sent;
// after an answer the receipt is dropped, kept for a retry, or left to be settled by a new read of
// the order.
QCoro::Task<void> ReceivePurchaseOrderCubit::submitAsync()
{
    if (saving())
        co_return;
    // Checks, key and request all work from this one copy, so they agree on the quantities.
    const ReceivePurchaseOrderState form = state();
    QList<ReceivedLine> received;
    QString refusal;
    for (const ReceiveLine &line : form.lines) {
        if (line.quantity <= 0)
            continue;
        if (line.quantity > line.pending)
            refusal = QStringLiteral("po_receive_over_qty");
        received.append({.purchaseOrderItemId = line.item.id, .receivedQty = line.quantity});
    }
    // A quantity over what is pending has already set its own refusal, which is kept over this
    // one.
    if (refusal.isEmpty() && received.isEmpty())
        refusal = QStringLiteral("po_receive_enter_qty");
    if (!refusal.isEmpty()) {
        ReceivePurchaseOrderState failed = form;
        failed.status = ActionStatus::Failure;
        failed.errorMessage = AppLocalizations::tr(refusal);
        // Makes a second refusal with the same text a different state from the first.
        ++failed.refusals;
        emitState(std::move(failed));
        co_return;
    }
    // A receipt whose answer was lost keeps its key whatever is typed until the order has been
    // read again: other quantities under it are refused by the service, not booked twice.
    const QMap<QString, double> sending = quantitiesOf(form);
    // With 3 sent and nothing in doubt, submitting 3 again keeps the key, while 5 gets a new one.
    // In doubt, the kept quantities stay those first sent even if 5 is typed, because they are
    // what may have been booked and what settleWith has to compare.
    if (m_receiptKey.isEmpty() || (!m_unsettled && !sameFigures(sending, m_keyQuantities))) {
        m_receiptKey = UuidUtils::generateV4();
        m_keyOrderId = form.orderId;
        m_keyQuantities = sending;
        m_keyReceived = m_openedReceived;
    }
    const auto repository = m_repository;
    ReceivePurchaseOrderState loading = form;
    loading.status = ActionStatus::Loading;
    loading.errorMessage.clear();
    auto action = runAction(
        std::move(loading),
        [this, repository, orderId = form.orderId, received,
         key = m_receiptKey]() -> QCoro::Task<ReceivePurchaseOrderState> {
            const Guard alive = guard();
            auto call = repository->receivePurchaseOrderItems(orderId, received, key);
            const auto answer = co_await std::move(call);
            if (!alive)
                co_return ReceivePurchaseOrderState(); // dropped by the action
            // Built on the current state after the wait; the cubit was found alive just above, so
            // reading it is allowed.
            ReceivePurchaseOrderState next = state();
            if (answer.isRight()) {
                next.status = ActionStatus::Success;
                next.errorMessage.clear();
                next.notice.clear();
                co_return next;
            }
            next.status = ActionStatus::Failure;
            next.errorMessage = PurchaseTexts::shownMessage(answer.leftValue().message);
            // No verdict (no answer, a gateway's or the service's fault, an answer that does not
            // read): the receipt may have been booked. The service's refusal booked nothing,
            // unless an earlier try of the same receipt is still unsettled.
            if (answer.leftValue().mayBeDone)
                m_unsettled = true;
            else if (!m_unsettled)
                dropReceipt();
            // The warning is left out when the answer itself says that the earlier attempt was
            // done. m_unsettled stays set then, so the order is still read again below.
            next.notice = m_unsettled && !answer.leftValue().earlierAttemptDone
                              ? AppLocalizations::tr(QStringLiteral("po_receive_may_be_booked"))
                              : QString();
            co_return next;
        },
        [this](std::exception_ptr error) {
            // An exception leaves the key and m_unsettled as they were, so a retry with the same
            // quantities goes out under the same key.
            ReceivePurchaseOrderState failed = state();
            failed.status = ActionStatus::Failure;
            failed.errorMessage = PurchaseTexts::shownMessage(actionErrorText(error, QString()));
            return failed;
        });
    // Guards this coroutine's own wait; the one inside the action ends with the action.
    const Guard alive = guard();
    co_await std::move(action);
    if (!alive)
        co_return;
    // A booked receipt gives up its key, so that the next one is not taken for a repeat of it.
    if (state().status == ActionStatus::Success) {
        dropReceipt();
    } else if (state().status == ActionStatus::Failure) {
        // The order read again settles whether the lost receipt was booked.
        if (m_unsettled && m_details) {
            // Set before the refresh, as detailsChanged ignores changes that arrive while the flag
            // is off. The save is over by now, which detailsChanged also requires.
            m_rereadAsked = true;
            m_details->refresh();
        }
    }
}
