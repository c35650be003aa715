/*
 * Brings a tapped tile, a scanned code and submitted search text down to one product id and sends
 * it through tapProductAsync. That step looks at stock, then adds counted goods at once or leads
 * weighed goods to the quantity sheet, whose confirm callback writes to the cart. The public slots
 * start these coroutines detached and return without waiting for them. m_openEntry links the two
 * halves: while a sheet's entry is set there, scanCode refuses new codes.
 */
#include "features/pos/presentation/screen/pos_ring_up.h"

#include "core/localization/app_localizations.h"
#include "core/utils/pos_format_utils.h"
#include "features/pos/presentation/cubits/pos_cart_cubit.h"
#include "features/pos/presentation/cubits/pos_sale_flow_cubit.h"
#include "features/pos/presentation/screen/pos_quantity_entry.h"
#include "features/pos/presentation/screen/pos_sale_cart.h"
#include "features/pos/presentation/screen/pos_sale_catalog.h"
#include "features/pos/presentation/screen/pos_sale_checkout.h"
#include "features/pos/presentation/screen/sale_toast_feed.h"
#include "platform/async/detach.h"

// The raw pointers in parts (catalog, cartView, checkout) are not owned and must outlive this
// object; cart, flow and printer are shared.
PosRingUp::PosRingUp(Parts parts, QObject *parent)
    : QObject(parent)
    , m_parts(std::move(parts))
    , m_scanRefusals(new SaleToastFeed(this))
{
}

bool PosRingUp::submitSearch(const QString &text)
{
    // Runs before the blank check, so Enter on an emptied field still clears the filter's query.
    // The search gets the text as typed, the code lookup gets it trimmed.
    m_parts.catalog->searchNow(text);
    const QString code = text.trimmed();
    if (code.isEmpty())
        return false;
    std::optional<QString> onlyId = m_parts.catalog->productIdForCode(code);
    if (!onlyId) {
        // Two results are enough to decide: none is told as not found, one is taken, and two mean
        // the text is ambiguous, so nothing is added and nothing is said.
        const QStringList shown = m_parts.catalog->productsShownFor(code, 2);
        if (shown.isEmpty()) {
            m_scanRefusals->tell(AppLocalizations::trArgs(QStringLiteral("pos_fast_scan_not_found"),
                                                          {{QStringLiteral("code"), code}}));
            emit searchUnmatched();
        }
        if (shown.size() != 1)
            return false;
        onlyId = shown.first();
    }
    detach(tapProductAsync(*onlyId));
    emit searchConsumed();
    return true;
}

void PosRingUp::scanCode(const QString &code, bool inPopup)
{
    if (m_parts.checkout->shown() || m_parts.flow->state().printerAsked) {
        m_scanRefusals->tell(AppLocalizations::tr(QStringLiteral("pos_scan_finish_checkout")));
        return;
    }
    // The quantity sheet keeps what was typed or weighed in it: the scan waits for its answer,
    // as a dialog's question does.
    if (m_openEntry) {
        m_scanRefusals->tell(AppLocalizations::tr(QStringLiteral("pos_scan_finish_quantity")));
        return;
    }
    if (inPopup) {
        m_scanRefusals->tell(AppLocalizations::tr(QStringLiteral("pos_scan_close_dialog")));
        return;
    }
    // Unlike submitSearch, a scan has no fallback to the products shown: only an exact code
    // counts. A code that two products share also comes back empty, so neither is picked by
    // chance.
    const std::optional<QString> productId = m_parts.catalog->productIdForCode(code.trimmed());
    if (!productId) {
        m_scanRefusals->tell(AppLocalizations::trArgs(QStringLiteral("pos_fast_scan_not_found"),
                                                      {{QStringLiteral("code"), code.trimmed()}}));
        return;
    }
    detach(tapProductAsync(*productId));
}

void PosRingUp::tapProduct(const QString &productId)
{
    detach(tapProductAsync(productId));
}

// The id is taken by value because the coroutine can outlive the caller's string once it suspends.
QCoro::Task<void> PosRingUp::tapProductAsync(QString productId)
{
    const std::optional<Product> product = m_parts.catalog->productById(productId);
    if (!product)
        co_return;
    const double inCart = m_parts.cart->state().quantityForProduct(product->id);
    const bool weighed = isWeightedUnit(product->unit);
    // With 3 in stock and 3 counted pieces in the cart, 3 >= 3 ends the tap, and checkStockLimit
    // is asked about 4. A weighed product already in the cart passes whatever its stock, since the
    // tap then edits that line's weight instead of adding one.
    if (product->manageInventory && (!weighed || inCart <= 0) && inCart >= product->currentStock) {
        m_parts.cart->checkStockLimit(*product, inCart + 1);
        co_return;
    }
    if (!weighed) {
        addCounted(*product);
        co_return;
    }
    co_await weighNew(*product);
}

void PosRingUp::addCounted(const Product &product)
{
    const auto &cart = m_parts.cart;
    // The limit is checked against the product's quantity over the whole cart plus the new piece,
    // not against one line.
    if (cart->checkStockLimit(product, cart->state().quantityForProduct(product.id) + 1))
        cart->addProduct(product);
}

QCoro::Task<void> PosRingUp::weighNew(Product product)
{
    const std::optional<bool> automatic = co_await m_parts.flow->weighingMode();
    if (!automatic)
        co_return; // the screen has gone, or the scale's printer could not be reached
    // The lines are read after the wait for the weighing mode, so a line added meanwhile is found.
    // The co_return right after the inner wait matters: the list may have changed by then, and the
    // loop must not walk on.
    for (const CartItem &item : m_parts.cart->state().items) {
        if (item.product.id == product.id) {
            co_await editWeightAsync(item.id);
            co_return;
        }
    }
    // The callback holds its own share of the cart and a copy of the product, as it runs long
    // after this coroutine has ended.
    const auto cart = m_parts.cart;
    showQuantitySheet(product, *automatic, std::nullopt, 0,
                      [cart, product](double quantity) { cart->addProduct(product, quantity); });
}

void PosRingUp::editWeight(const QString &lineId)
{
    detach(editWeightAsync(lineId));
}

QCoro::Task<void> PosRingUp::editWeightAsync(QString lineId)
{
    // lineById gives a copy, which stays valid over the wait below even if the cart changes.
    const std::optional<CartItem> line = m_parts.cartView->lineById(lineId);
    if (!line || !isWeightedUnit(line->product.unit))
        co_return;
    const std::optional<bool> automatic = co_await m_parts.flow->weighingMode();
    if (!automatic)
        co_return; // the screen has gone, or the scale's printer could not be reached
    const auto cart = m_parts.cart;
    // Confirming replaces the line's quantity, where a new line's callback adds one. The present
    // quantity goes in twice: as the sheet's starting value and as the amount to exclude from
    // stock.
    showQuantitySheet(line->product, *automatic, line->quantity, line->quantity,
                      [cart, lineId](double quantity) { cart->updateQuantity(lineId, quantity); });
}

void PosRingUp::showQuantitySheet(const Product &product, bool automatic,
                                  std::optional<double> initialQuantity, double excludeFromStock,
                                  std::function<void(double)> confirm)
{
    auto *entry = new PosQuantityEntry(
        {
            .product = product,
            .automaticWeight = automatic,
            .initialQuantity = initialQuantity,
            .excludeFromStock = excludeFromStock,
            .confirm = std::move(confirm),
        },
        m_parts.cart, m_parts.printer, this);
    // The sheet lets the entry go once the sheet itself has gone: its parts read the entry until
    // then. Without a view the entry goes with the screen.
    connect(entry, &PosQuantityEntry::finished, this, [this, entry] {
        // An entry that finishes after a newer one was opened must not clear the newer one.
        if (m_openEntry == entry)
            m_openEntry.clear();
    });
    // Set before the signal, so a scan that arrives while the view opens the sheet is already
    // refused. The scale starts last, once the view has been handed the entry.
    m_openEntry = entry;
    emit quantitySheetRequested(entry);
    entry->startScale();
}
