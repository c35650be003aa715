/*
 * Holds the sale screen's rules as functions of their arguments: window layout and grid measures,
 * quick cash amounts, and what a receipt says. The measures build on posLayoutFor and
 * posUsesLandscapeChrome, so a changed breakpoint moves the panel width, the column count and the
 * tile shape together. For receipts, posReceiptFacts gathers a booked sale's data and
 * posSaleReceipt turns those facts into a print job.
 */
#include "features/pos/presentation/screen/pos_sale_rules.h"

#include "core/utils/pos_format_utils.h"
#include "features/pos/domain/entities/checkout_settlement.h"
#include "shared/payment_method.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

constexpr double wideWidth = 1024;
constexpr double landscapeMinWidth = 600;

bool isLandscape(double width, double height)
{
    // A square window is not landscape.
    return width > height;
}

} // namespace

PosScreenLayout posLayoutFor(double width, double height)
{
    // Width alone decides first, so a window of 1024 or more is wide even in portrait. Below that,
    // 800 by 600 is landscape, while 800 by 1000 and 580 by 400 are compact.
    if (width >= wideWidth)
        return PosScreenLayout::wide;
    if (isLandscape(width, height) && width >= landscapeMinWidth)
        return PosScreenLayout::landscape;
    return PosScreenLayout::compact;
}

bool posUsesLandscapeChrome(double width, double height)
{
    // There is no lower width limit here, unlike in posLayoutFor: a window of 580 by 400 is laid
    // out as compact and still uses the landscape chrome.
    return isLandscape(width, height) && width < wideWidth;
}

double posSidePanelWidth(double width, double height)
{
    if (posUsesLandscapeChrome(width, height))
        return std::clamp(width * 0.34, 260.0, 340.0);
    // A window 1280 wide gets 384. Below about 1267 the panel stays at 380, and above about 1533
    // at 460.
    return std::clamp(width * 0.30, 380.0, 460.0);
}

namespace {

// Columns beside a side panel, by the window's width.
int sidePanelColumnCount(PosWindowSize window, PosLayoutMode mode)
{
    if (posUsesLandscapeChrome(window.width, window.height)) {
        const bool roomy = window.width >= 900;
        if (mode == PosLayoutMode::FourColumns)
            return roomy ? 5 : 4;
        return roomy ? 4 : 3;
    }
    // posGridColumns gets here only with a width of at least 1024. ThreeColumns then gives 5
    // columns below 1400, 6 below 1600 and 7 from there on; FourColumns gives one more and the
    // remaining mode one fewer.
    int count = mode == PosLayoutMode::ThreeColumns  ? 6
                : mode == PosLayoutMode::FourColumns ? 7
                                                     : 5;
    if (window.width >= 1600)
        ++count;
    else if (window.width < 1400)
        --count;
    return count;
}

} // namespace

int posGridColumns(PosWindowSize window, double gridWidth, PosLayoutMode mode, bool panelShown)
{
    const PosScreenLayout layout = posLayoutFor(window.width, window.height);
    if (layout == PosScreenLayout::compact) {
        const bool narrowPortrait = !isLandscape(window.width, window.height) && window.width < 600;
        const int base = narrowPortrait ? 3 : 4;
        return mode == PosLayoutMode::ThreeColumns  ? base
               : mode == PosLayoutMode::FourColumns ? base + 1
                                                    : base - 1;
    }
    const int n = sidePanelColumnCount(window, mode);
    const double shared =
        gridWidth + (panelShown ? posSidePanelWidth(window.width, window.height) : 0);
    // Sizes a tile as if the grid also had the panel's room, less 32 of margin and gaps of 9, so
    // that opening the panel takes columns away instead of shrinking the tiles to fit. At 1280 by
    // 800 with ThreeColumns, n is 5 and a tile is (1280 - 32 - 36) / 5 = 242.4.
    const double tile = (shared - 32 - (n - 1) * 9.0) / n;
    if (tile <= 0)
        return 1;
    // Continuing that example, a grid of 896 beside the panel of 384 gives 864 / 251.4, about 3.4,
    // rounded up to 4 columns; with the panel hidden, 1248 / 251.4 rounds up to 5.
    return std::max(1, int(std::ceil((gridWidth - 32) / (tile + 9))));
}

double posTileAspect(PosWindowSize window, PosLayoutMode mode)
{
    // The mode's numeric value is the index into the tables below, so each needs an entry per
    // mode, in the enum's order.
    const int index = int(mode);
    const PosScreenLayout layout = posLayoutFor(window.width, window.height);
    const bool chrome = posUsesLandscapeChrome(window.width, window.height);
    if (layout != PosScreenLayout::compact) {
        static constexpr double plain[] = {0.70, 0.70, 0.92};
        static constexpr double tight[] = {0.78, 0.78, 1.05};
        return chrome ? tight[index] : plain[index];
    }
    if (isLandscape(window.width, window.height)) {
        static constexpr double landscape[] = {0.72, 0.72, 0.95};
        return landscape[index];
    }
    static constexpr double portrait[] = {0.60, 0.60, 0.80};
    static constexpr double narrow[] = {0.65, 0.56, 0.76};
    return window.width >= 600 ? portrait[index] : narrow[index];
}

QList<PosQuickAmount> posQuickAmounts(double billTotal)
{
    const double base = roundToWholeRupees(billTotal);
    // The next multiple of step at or above the bill; a bill already on a multiple gives itself,
    // which the base < up checks below leave out.
    const auto roundUp = [base](double step) { return std::ceil(base / step) * step; };
    const double up10 = roundUp(10);
    const double up50 = roundUp(50);
    const double up100 = roundUp(100);

    QList<PosQuickAmount> options;
    const auto add = [&options](double amount, bool exact) {
        const double rounded = roundPosMoney(amount);
        if (rounded <= 0)
            return;
        // Amounts stay distinct, which matters because PosQuickAmountRow uses the amount as its
        // key.
        for (const PosQuickAmount &option : std::as_const(options)) {
            if (option.amount == rounded)
                return;
        }
        options.append({rounded, exact});
    };
    add(base, true);
    if (base < up10)
        add(up10, false);
    if (base < up50 && up50 != up10)
        add(up50, false);
    if (base < up100 && up100 != up50)
        add(up100, false);
    // A bill of 12 collects 12, 20, 50, 100, 500 and 200, and the cut to five drops the 200. The
    // list stays in the order of adding, not of size: 43 gives 43, 50, 100, 500, 200. For a bill
    // of 0 only 500, 200 and 100 remain.
    for (const double round : {500.0, 200.0, 100.0}) {
        if (base < round)
            add(round, false);
    }
    return options.mid(0, 5);
}

QList<ReceiptLineItem> posReceiptLinesFrom(const QList<CartItem> &items)
{
    QList<ReceiptLineItem> lines;
    lines.reserve(items.size());
    for (const CartItem &item : items) {
        lines.append({
            .name = item.product.name,
            .quantity = posReceiptQuantityText(item.quantity),
            .unit = item.product.unit,
            .lineTotal = item.product.price * item.quantity,
        });
    }
    return lines;
}

ReceiptPrintJob posSaleReceipt(const PosSaleReceiptFacts &facts)
{
    const std::optional<CheckoutSettlement> &settled = facts.settlement;
    const QString method = PaymentMethods::name(facts.paymentMethod).toUpper();
    const bool owes = settled && settled->udhaarAmount > 0;
    QString payment = method;
    // With 300 received and 200 owed the text is the method followed by " + UDHAAR"; with nothing
    // received the method is left out.
    if (owes)
        payment = settled->amountReceived > 0 ? method + QStringLiteral(" + UDHAAR")
                                              : QStringLiteral("UDHAAR");
    // The totals are taken from the booking's result and not added up from the lines. Without a
    // settlement the paid, change and owed amounts are absent instead of zero.
    return {
        .isTest = false,
        .receiptNumber = facts.result.invoiceNumber,
        .items = facts.lines,
        .total = facts.result.grandTotal,
        .subtotal = facts.result.subtotal,
        .tax = facts.result.taxTotal,
        .roundOff = facts.result.roundOffAmount,
        .discount = facts.result.discountAmount,
        .copies = facts.settings.printCopies,
        .layout = facts.settings.printLayout(),
        .customerName = facts.customerName,
        .paymentMethod = payment,
        .cashierName =
            facts.cashierName.isEmpty() ? std::nullopt : std::optional(facts.cashierName),
        .amountPaid = settled ? std::optional(settled->amountReceived) : std::nullopt,
        .change = settled ? std::optional(settled->extraAmount) : std::nullopt,
        .amountOwed = settled ? std::optional(settled->udhaarAmount) : std::nullopt,
    };
}

PosSaleReceiptFacts posReceiptFacts(const BookedSale &sale, const ReceiptSettings &settings)
{
    const PosCheckoutRequest &sent = sale.sent;
    // Lines, customer and payment come from the request as it was sent, so a receipt printed later
    // does not depend on what the cart holds by then.
    return {
        .result = sale.result,
        .lines = posReceiptLinesFrom(sent.items),
        .settings = settings,
        .customerName = sent.customer ? std::optional(sent.customer->name) : std::nullopt,
        .paymentMethod = sent.paymentMethod,
        .cashierName = sale.cashierName,
        .settlement = CheckoutSettlement::calculate(sent.billTotal, sent.amountReceived,
                                                    sent.customer.has_value()),
    };
}

bool posPrintsAfterSale(const std::optional<ReceiptSettings> &settings)
{
    // Missing settings mean no automatic print, and so does a printer connection other than
    // bluetooth.
    return settings && settings->autoPrintOnSale &&
           settings->printerConnection == PrinterConnectionType::bluetooth;
}

bool posUsesAutomaticWeight(const std::optional<ReceiptSettings> &settings)
{
    return settings && settings->automaticWeight;
}

int posPriceColorIndex(const QString &productId)
{
    // Unsigned arithmetic wraps on overflow and keeps the remainder within 0 to 4. For "A1" the
    // hash is 65 * 31 + 49 = 2064, which gives 4; an empty id gives 0. The result depends on the
    // id alone, so a product keeps its colour between runs.
    uint hash = 0;
    for (const QChar c : productId)
        hash = hash * 31 + c.unicode();
    return int(hash % 5);
}
