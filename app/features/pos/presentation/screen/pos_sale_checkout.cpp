#include "features/pos/presentation/screen/pos_sale_checkout.h"

#include "core/localization/app_language.h"
#include "core/localization/app_localizations.h"
#include "core/utils/pos_format_utils.h"
#include "features/pos/presentation/cubits/pos_cart_cubit.h"
#include "features/pos/presentation/cubits/pos_checkout_cubit.h"
#include "features/pos/presentation/cubits/pos_sale_flow_cubit.h"
#include "features/pos/presentation/screen/pos_sale_cart.h"
#include "features/pos/presentation/screen/pos_sale_catalog.h"
#include "features/pos/presentation/screen/pos_sale_receipts.h"
#include "features/pos/presentation/screen/pos_sale_rules.h"
#include "features/pos/presentation/screen/sale_toast_feed.h"
#include "platform/async/detach.h"

#include <cmath>

PosSaleCheckout::PosSaleCheckout(Parts parts, QObject *parent)
    : QObject(parent)
    , m_parts(std::move(parts))
    , m_quickAmountRows(new ListModel<PosQuickAmountRow>(this))
{
    // The chips follow the bill and the amount received.
    connect(this, &PosSaleCheckout::checkoutChanged, this,
            [this] { m_quickAmountRows->setRows(quickAmountRows()); });
    connect(m_parts.cart.get(), &CubitBase::stateChanged, this, &PosSaleCheckout::onCart);
    // The validation's text is the text table's: it follows the language too.
    connect(m_parts.checkout.get(), &CubitBase::shownTextsChanged, this,
            &PosSaleCheckout::checkoutChanged);
    // What failed before this screen opened was told then.
    m_placeTold = m_parts.checkout->state().placeStatus;
    m_parts.checkout->listen(this, [this](const PosCheckoutState &state) {
        m_parts.failures->tellNewFailure(m_placeTold, state.placeStatus, state.placeErrorMessage);
    });
    emit checkoutChanged();
}

void PosSaleCheckout::onCart()
{
    const PosCartState &state = m_parts.cart->state();
    // A cart that changes while the side panel shows checkout changes the bill it settles; an
    // amount the seller typed stays, the one taken from the old bill follows the new one.
    if (state.sidePanelView == PosSidePanelView::checkout && !m_sheetSale &&
        roundPosMoney(state.total()) != m_billTotal) {
        const bool typed = std::abs(amountReceived() - roundToWholeRupees(m_billTotal)) >= 0.005;
        m_billTotal = roundPosMoney(state.total());
        if (!typed)
            m_parts.checkout->setAmountReceived(roundToWholeRupees(m_billTotal));
    }
    emit checkoutChanged();
}

bool PosSaleCheckout::shown() const
{
    return m_parts.cart->state().sidePanelView == PosSidePanelView::checkout ||
           m_sheetSale.has_value();
}

void PosSaleCheckout::openCheckout()
{
    detach(openCheckoutAsync());
}

QCoro::Task<void> PosSaleCheckout::openCheckoutAsync()
{
    const PosCartState cart = m_parts.cart->state();
    if (cart.isEmpty())
        co_return;
    const std::optional<PosSaleFlowCubit::CheckoutSettings> read = co_await prepareCheckout();
    if (!read)
        co_return; // the screen has gone
    m_sheetSale = PendingSale{cart.scope, cart.items, roundPosMoney(cart.total()), read->settings};
    resetCheckout(m_sheetSale->bill);
    emit checkoutChanged();
    emit checkoutSheetRequested();
}

QCoro::Task<std::optional<PosSaleFlowCubit::CheckoutSettings>> PosSaleCheckout::prepareCheckout()
{
    m_parts.checkout->reloadFailedCustomers();
    co_return co_await m_parts.flow->checkoutSettings();
}

void PosSaleCheckout::checkoutSheetDismissed()
{
    if (!m_confirming)
        m_sheetSale.reset();
}

void PosSaleCheckout::proceedToCheckout()
{
    detach(proceedToCheckoutAsync());
}

QCoro::Task<void> PosSaleCheckout::proceedToCheckoutAsync()
{
    if (m_parts.cart->state().isEmpty())
        co_return;
    // The side panel reads the settings again while its order is on its way.
    const std::optional<PosSaleFlowCubit::CheckoutSettings> read = co_await prepareCheckout();
    if (!read)
        co_return; // the screen has gone
    m_sheetSale.reset();
    resetCheckout(roundPosMoney(m_parts.cart->state().total()));
    m_parts.cart->showSidePanelCheckout();
    emit checkoutChanged();
}

// A sale that may be booked goes again as it was sent: the checkout shows that, not a new one.
// While an order is on its way the checkout keeps showing it.
void PosSaleCheckout::resetCheckout(double billTotal)
{
    if (m_confirming)
        return;
    const std::optional<UnansweredOrder> &mark = m_parts.cart->state().unansweredOrder;
    const std::optional<PosCheckoutRequest> sent = mark ? mark->sent : std::nullopt;
    m_billTotal = sent ? sent->billTotal : billTotal;
    m_parts.checkout->reset(m_billTotal);
    if (sent)
        m_parts.checkout->showSent(*sent);
}

void PosSaleCheckout::backToCart()
{
    m_parts.cart->showSidePanelCart();
}

void PosSaleCheckout::confirmCheckout()
{
    detach([](PosSaleCheckout *checkout) -> QCoro::Task<void> {
        co_await checkout->confirmCheckoutAsync();
    }(this));
}

void PosSaleCheckout::endUnsent()
{
    m_confirming = false;
    m_outcome = ActionStatus::Failure;
    emit checkoutChanged();
}

QCoro::Task<bool> PosSaleCheckout::confirmCheckoutAsync()
{
    // Guard before anything is awaited: a second press during the settings read or the order
    // call must not start a second order.
    if (m_confirming || m_parts.checkout->state().placeStatus == ActionStatus::Loading)
        co_return false;
    m_confirming = true;
    m_outcome = ActionStatus::Initial;
    emit checkoutChanged();
    // Closed first when the screen goes: what follows the order's answer on screen is done
    // only while it is open; the receipt is printed either way.
    const auto flow = m_parts.flow;
    const auto checkout = m_parts.checkout;
    const auto cart = m_parts.cart;
    const auto printer = m_parts.printer;

    PendingSale sale;
    // The side panel's receipt settings are read while the order is on its way, not before.
    std::optional<PendingSettingsRead> settingsRead;
    if (m_sheetSale) {
        sale = *m_sheetSale;
    } else {
        const PosCartState lines = cart->state();
        sale = PendingSale{
            .scope = lines.scope, .items = lines.items, .bill = roundPosMoney(lines.total())};
    }
    // Lines of a shop that is no longer the active one are not sold into its order.
    if (!cart->holdsCurrentScope() || sale.scope != cart->state().scope) {
        endUnsent();
        m_parts.failures->tell(AppLocalizations::tr(QStringLiteral("pos_cart_switching_shop")));
        co_return false;
    }
    // An attempt that got no answer may have been booked: it goes again as it was, with its key.
    const std::optional<UnansweredOrder> mark = cart->state().unansweredOrder;
    if (mark && !mark->sent) {
        // Its mark could not be read: nothing goes until the seller says it was not booked.
        endUnsent();
        m_parts.failures->tell(AppLocalizations::tr(QStringLiteral("pos_order_mark_unreadable")));
        co_return false;
    }
    std::optional<PosCheckoutRequest> request = mark ? mark->sent : std::nullopt;
    if (request) {
        sale.items = request->items;
        sale.bill = request->billTotal;
    } else {
        request = checkout->orderFor(sale.items, sale.bill);
    }
    if (!request) {
        endUnsent();
        co_return false;
    }
    // A shop switch while it is on its way does not move it to the new shop.
    request->shopId = sale.scope.shopId;
    if (!m_sheetSale)
        settingsRead.emplace(flow->readSettings());
    if (m_parts.cashierName)
        sale.cashierName = m_parts.cashierName();
    auto sending = cart->orderSending(sale.scope, *request);
    if (!co_await std::move(sending)) {
        // Not sent: with no mark on the device, a restart could not tell that it may be booked.
        if (flow->isClosed())
            co_return false;
        endUnsent();
        co_return false;
    }
    auto placing = checkout->place(*request);
    const std::optional<OrderVerdict> verdict = co_await std::move(placing);
    const bool placed = verdict == OrderVerdict::booked;
    if (placed) {
        sale.booked = BookedSale{.sent = *request,
                                 .result = checkout->lastBooked().value_or(PosCheckoutResult{}),
                                 .cashierName = sale.cashierName};
        sale.receiptOnItsWay = cart->receiptOnItsWay();
        // Stored before the sale's mark goes, so a close from here on does not lose the receipt.
        const bool mayPrint = printer && !sale.booked->result.answerUnreadable &&
                              (settingsRead || posPrintsAfterSale(sale.settings));
        if (mayPrint)
            sale.receiptKept = co_await cart->receiptOwed(sale.scope, *sale.booked);
    }
    // The sold lines leave the cart they were sold from even when the screen has closed
    // meanwhile (a shop switch), so they cannot be sold a second time.
    co_await cart->orderAnswered(sale.scope, *request, verdict.value_or(OrderVerdict::unanswered));
    if (flow->isClosed()) {
        if (placed)
            co_await PosSaleReceipts::printAfterSale(printer, cart, std::move(sale),
                                                     std::move(settingsRead), flow);
        co_return placed;
    }
    m_confirming = false;
    if (!placed)
        m_outcome = ActionStatus::Failure;
    emit checkoutChanged();
    if (!placed) {
        // Possibly booked: the checkout shows the order as it was sent, which a retry sends.
        if (verdict.value_or(OrderVerdict::unanswered) == OrderVerdict::unanswered)
            checkout->showSent(*request);
        // What the service refused, or may not have booked, was judged on its stock figures:
        // the tiles show them.
        m_parts.catalog->reloadCatalog();
        if (verdict == OrderVerdict::refused)
            noteStockRefusal(sale.items);
        co_return false;
    }
    const bool fromSheet = m_sheetSale.has_value();
    m_sheetSale.reset();
    if (fromSheet)
        emit checkoutSheetDone();
    co_await afterSale(std::move(sale), std::move(settingsRead));
    co_return true;
}

QCoro::Task<void> PosSaleCheckout::afterSale(PendingSale sale,
                                             std::optional<PendingSettingsRead> settingsRead)
{
    const auto flow = m_parts.flow;
    const auto cart = m_parts.cart;
    const auto printer = m_parts.printer;
    cart->showSidePanelCart();
    cart->collapseSheet();
    co_await cart->refreshOrderCounts();
    if (!flow->isClosed()) {
        m_parts.catalog->reloadCatalog();
        m_outcome = ActionStatus::Success;
        emit checkoutChanged();
    }
    co_await PosSaleReceipts::printAfterSale(printer, cart, std::move(sale),
                                             std::move(settingsRead), flow);
}

void PosSaleCheckout::noteStockRefusal(const QList<CartItem> &sold)
{
    const QMap<QString, QString> shortages = m_parts.checkout->state().stockShortages;
    if (shortages.isEmpty())
        return;
    // The lines are where the seller mends the sale: the cart shows them again.
    if (m_sheetSale) {
        m_sheetSale.reset();
        emit checkoutSheetDone();
    }
    m_parts.cart->showSidePanelCart();
    m_parts.cartView->noteStockRefusal(shortages, sold);
}

QString PosSaleCheckout::billTotalText() const
{
    return formatPosCurrency(m_billTotal, true);
}

PaymentMethod PosSaleCheckout::paymentMethod() const
{
    return m_parts.checkout->state().paymentMethod;
}

double PosSaleCheckout::amountReceived() const
{
    return m_parts.checkout->state().amountReceived;
}

QList<PosQuickAmountRow> PosSaleCheckout::quickAmountRows() const
{
    QList<PosQuickAmountRow> options;
    for (const PosQuickAmount &option : posQuickAmounts(m_billTotal)) {
        options.append({
            .amount = option.amount,
            .label = formatPosCurrency(option.amount),
            .exact = option.exact,
            .selected = std::abs(amountReceived() - option.amount) < 0.005,
        });
    }
    return options;
}

PosSettlementView PosSaleCheckout::settlement() const
{
    return PosSettlementView::of(m_parts.checkout->state().settlementFor(m_billTotal));
}

bool PosSaleCheckout::locked() const
{
    return checkoutStatus() == ActionStatus::Loading || orderUnanswered();
}

ActionStatus::Value PosSaleCheckout::checkoutStatus() const
{
    return m_confirming || m_parts.checkout->state().placeStatus == ActionStatus::Loading
               ? ActionStatus::Loading
               : m_outcome;
}

bool PosSaleCheckout::isDelivery() const
{
    return m_parts.checkout->state().isDelivery;
}

QString PosSaleCheckout::validationErrorMessage() const
{
    const std::optional<QString> &key = m_parts.checkout->state().validationError;
    return key ? AppLocalizations::tr(*key) : QString();
}

bool PosSaleCheckout::orderUnanswered() const
{
    return m_parts.cart->state().unansweredOrder.has_value();
}

QString PosSaleCheckout::orderUnansweredKey() const
{
    const std::optional<UnansweredOrder> &mark = m_parts.cart->state().unansweredOrder;
    // Without a mark the notice is hidden: the usual text.
    return mark ? mark->textKey() : QStringLiteral("pos_order_may_be_booked");
}

bool PosSaleCheckout::orderResendable() const
{
    const std::optional<UnansweredOrder> &mark = m_parts.cart->state().unansweredOrder;
    return mark && mark->sent;
}

void PosSaleCheckout::forgetUnansweredOrder()
{
    m_parts.cart->forgetUnansweredOrder();
}

void PosSaleCheckout::setPaymentMethod(PaymentMethods::Value method)
{
    if (locked())
        return;
    switch (method) {
    case PaymentMethod::Cash:
        m_parts.checkout->setPaymentMethod(PaymentMethod::Cash);
        break;
    case PaymentMethod::Upi:
    case PaymentMethod::Card:
        m_parts.checkout->setPaymentMethod(method, m_billTotal);
        break;
    case PaymentMethod::Credit:
    case PaymentMethod::Split:
        break;
    }
}

void PosSaleCheckout::setAmountReceived(double amount)
{
    if (locked())
        return;
    m_parts.checkout->setAmountReceived(amount);
}

void PosSaleCheckout::setDelivery(bool isDelivery)
{
    if (locked())
        return;
    m_parts.checkout->toggleDelivery(isDelivery);
}
