/*
 * Turns the cart cubit's state into the rows, texts and counters that views bind to. Actions go
 * down to the cubit, and its stateChanged comes back through onCart, which rebuilds the rows and
 * then emits cartChanged for the properties that read the state directly. Stock notices and the
 * outcome of this screen's own hold are kept here, beside the cubit's state, and onCart brings
 * them up to date on each pass.
 */
#include "features/pos/presentation/screen/pos_sale_cart.h"

#include "core/localization/app_language.h"
#include "core/localization/app_localizations.h"
#include "core/utils/pos_format_utils.h"
#include "features/pos/domain/entities/checkout_settlement.h"
#include "features/pos/presentation/cubits/pos_cart_cubit.h"
#include "features/pos/presentation/screen/pos_sale_rules.h"
#include "platform/async/detach.h"

#include <algorithm>
#include <cmath>

PosSaleCart::PosSaleCart(std::shared_ptr<PosCartCubit> cart, QObject *parent)
    : QObject(parent)
    , m_cart(std::move(cart))
    , m_lineRows(new ListModel<PosCartLineRow>(this))
    , m_lastLineRows(new ListModel<PosThumbnailRow>(this))
{
    connect(m_cart.get(), &CubitBase::stateChanged, this, &PosSaleCart::onCart);
    // The GST's label is the text table's.
    connect(&AppLanguage::instance(), &AppLanguage::codeChanged, this, &PosSaleCart::cartChanged);
    // Fills the rows from the state the cubit already has, without waiting for its first change.
    onCart();
}

void PosSaleCart::onCart()
{
    const PosCartState &state = m_cart->state();
    QList<PosCartLineRow> lines;
    lines.reserve(state.items.size());
    // Summed per product, since several lines may carry the same one: lines of 1 and 2 give 3.
    QHash<QString, double> quantities;
    for (const CartItem &item : state.items)
        quantities[item.product.id] += item.quantity;
    // A notice goes once the seller changed what the cart takes of its product.
    m_stockNotices.removeIf([&](const auto &notice) {
        // The margin absorbs floating point noise: 0.1 + 0.2 differs from 0.3 by about 5.6e-17 and
        // counts as unchanged. A product no longer in the cart reads as 0, so its notice goes too,
        // unless 0 was the quantity noted.
        return std::abs(quantities.value(notice.key()) - notice.value().quantity) >= 1e-9;
    });
    // Built after the notices were pruned, so an outdated one never reaches a row; a product
    // without a notice gets an empty text.
    for (const CartItem &item : state.items)
        lines.append({item, m_stockNotices.value(item.product.id).text});
    m_lineRows->setRows(std::move(lines));
    QList<PosThumbnailRow> last;
    // The index is signed: an empty cart starts it at -1 and the loop does not run.
    for (qsizetype i = state.items.size() - 1; i >= 0 && last.size() < 2; --i) {
        const CartItem &item = state.items.at(i);
        last.append({.lineId = item.id,
                     .imageUrl = item.product.imageUrl.value_or(QString()),
                     .weighed = isWeightedUnit(item.product.unit)});
    }
    m_lastLineRows->setRows(std::move(last));
    m_quantities = std::move(quantities);
    // How the hold this screen asked for ended; a hold asked elsewhere (the held orders'
    // "replace the cart") is told there.
    if (m_holdAsked && state.holdStatus != ActionStatus::Loading) {
        // Dropping the flag takes the outcome once, so later cart changes leave it as it is.
        m_holdAsked = false;
        m_holdOutcome = state.holdStatus;
    }
    // Must be worked out before m_shownLines is overwritten, as it compares the old lines with the
    // new. The signal waits until after cartChanged, when the row it names is already in the
    // model.
    const std::optional<int> rungUp = posRungUpLineRow(m_shownLines, state.items);
    m_shownLines = state.items;
    emit cartChanged();
    if (rungUp)
        emit cartLineRungUp(*rungUp);
}

void PosSaleCart::noteStockRefusal(const QMap<QString, QString> &shortages,
                                   const QList<CartItem> &sold)
{
    // The quantities come from the lines that were sold, not from the cart as it is now. If 5 were
    // refused and the seller has since gone down to 3, the onCart call below finds a difference of
    // 2 and drops the notice at once.
    QHash<QString, double> quantities;
    for (const CartItem &item : sold)
        quantities[item.product.id] += item.quantity;
    for (auto shortage = shortages.cbegin(); shortage != shortages.cend(); ++shortage)
        m_stockNotices.insert(shortage.key(), {.text = shortage.value(),
                                               .quantity = quantities.value(shortage.key())});
    onCart();
}

std::optional<CartItem> PosSaleCart::lineById(const QString &id) const
{
    for (const CartItem &item : m_cart->state().items) {
        if (item.id == id)
            return item;
    }
    return std::nullopt;
}

double PosSaleCart::quantityInCart(const QString &productId) const
{
    // A product that is not in the cart gives 0.
    return m_quantities.value(productId);
}

bool PosSaleCart::cartEmpty() const
{
    return m_cart->state().isEmpty();
}

int PosSaleCart::lineCount() const
{
    return m_cart->state().productCount();
}

int PosSaleCart::unitCount() const
{
    return m_cart->state().itemCount();
}

QString PosSaleCart::cartSubtitleKey() const
{
    // One line of 1 unit is "one item", 3 lines with 3 units are "n items", and 2 lines with 5
    // units name both numbers. An empty cart has 0 of each and takes the "n items" text.
    const int lines = lineCount();
    const int units = unitCount();
    if (lines == 1 && units <= 1)
        return QStringLiteral("pos_cart_one_item");
    if (units == lines)
        return QStringLiteral("pos_cart_n_items");
    return QStringLiteral("pos_cart_products_units");
}

QString PosSaleCart::subtotalText() const
{
    return formatPosCurrency(m_cart->state().subtotal(), true);
}

QString PosSaleCart::gstLabel() const
{
    QList<double> rates;
    for (const CartItem &item : m_cart->state().items) {
        if (item.product.gstRate > 0 && !rates.contains(item.product.gstRate))
            rates.append(item.product.gstRate);
    }
    const QString label = AppLocalizations::tr(QStringLiteral("pos_gst"));
    if (rates.isEmpty())
        return label;
    // Sorted as numbers, since as text "18" would come before "5". QString::number drops trailing
    // zeros, so 18.0 shows as 18% and 2.5 as 2.5%.
    std::sort(rates.begin(), rates.end());
    QStringList shown;
    for (const double rate : rates)
        shown.append(QString::number(rate) + QLatin1Char('%'));
    return label + QStringLiteral(" (") + shown.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString PosSaleCart::gstText() const
{
    return formatPosCurrency(m_cart->state().gst(), true);
}

QString PosSaleCart::roundOffText() const
{
    const double total = m_cart->state().total();
    // The difference is rounded as money before it is compared with 0, so a floating point
    // remainder does not show as a round-off. A total of 99.60 that rounds to 100 leaves 0.40,
    // shown with a plus; a negative amount gets no added sign.
    const double roundOff = roundPosMoney(roundToWholeRupees(total) - total);
    if (roundOff == 0)
        return {};
    const QString amount = formatPosCurrency(roundOff, true);
    return roundOff > 0 ? QStringLiteral("+") + amount : amount;
}

QString PosSaleCart::totalText() const
{
    return formatPosCurrency(roundToWholeRupees(m_cart->state().total()));
}

bool PosSaleCart::isSheetExpanded() const
{
    return m_cart->state().isSheetExpanded;
}

ActionStatus::Value PosSaleCart::holdStatus() const
{
    // Loading shows for any hold in progress, whoever asked; an ended hold shows only if this
    // screen asked for it.
    return m_cart->state().holdStatus == ActionStatus::Loading ? ActionStatus::Loading
                                                               : m_holdOutcome;
}

QString PosSaleCart::holdErrorMessage() const
{
    return m_holdOutcome == ActionStatus::Failure ? m_cart->state().holdErrorMessage : QString();
}

bool PosSaleCart::sidePanelCheckout() const
{
    return m_cart->state().sidePanelView == PosSidePanelView::checkout;
}

int PosSaleCart::heldCount() const
{
    return m_cart->state().orderCounts.heldCount;
}

int PosSaleCart::deliveryCount() const
{
    return m_cart->state().orderCounts.deliveryCount;
}

void PosSaleCart::increment(const QString &lineId)
{
    const std::optional<CartItem> line = lineById(lineId);
    if (!line)
        return;
    // Asks for the quantity after one step, which depends on the product. Decrement needs no such
    // check, as it only takes less.
    if (m_cart->checkStockLimit(line->product, line->quantity + cartQuantityStep(line->product)))
        m_cart->incrementQuantity(lineId);
}

void PosSaleCart::decrement(const QString &lineId)
{
    m_cart->decrementQuantity(lineId);
}

void PosSaleCart::removeLine(const QString &lineId)
{
    m_cart->removeItem(lineId);
}

void PosSaleCart::removeProduct(const QString &productId)
{
    m_cart->removeProduct(productId);
}

void PosSaleCart::clearCart()
{
    m_cart->clearCart();
}

void PosSaleCart::toggleSheet()
{
    m_cart->toggleSheetExpanded();
}

void PosSaleCart::collapseSheet()
{
    m_cart->collapseSheet();
}

void PosSaleCart::hold()
{
    if (m_cart->state().isEmpty())
        return;
    // Set before holdOrder starts, because the coroutine runs at once up to its first suspension
    // and may already change the state. Resetting the outcome and emitting cartChanged clears the
    // previous hold's result from the views.
    m_holdAsked = true;
    m_holdOutcome = ActionStatus::Initial;
    emit cartChanged();
    detach(m_cart->holdOrder());
}
