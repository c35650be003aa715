#pragma once

#include "core/services/printer/receipt_print_job.h"
#include "features/pos/domain/entities/booked_sale.h"
#include "features/pos/domain/entities/cart_item.h"
#include "features/pos/domain/entities/checkout_settlement.h"
#include "features/pos/domain/entities/pos_checkout.h"
#include "features/pos/presentation/cubits/pos_filter_cubit.h"
#include "features/receipt_settings/domain/entities/receipt_settings.h"

#include <QList>
#include <QString>
#include <optional>

// The sale screen's sizing and wording rules, kept apart from its views so they can be checked
// with plain values.

// wide: 1024 or more; landscape: wider than tall and 600 to 1023; compact: the rest.
enum class PosScreenLayout { compact, landscape, wide };

PosScreenLayout posLayoutFor(double width, double height);
// The landscape chrome: wider than tall and below the wide width.
bool posUsesLandscapeChrome(double width, double height);
// Width of the side panel: 0.34 × width in 260..340 with the landscape chrome, else 0.30 ×
// width in 380..460.
double posSidePanelWidth(double width, double height);

struct PosWindowSize
{
    double width = 0;
    double height = 0;
};

// Columns of a grid `gridWidth` wide. With a side panel the tiles keep the width they would
// have without the cart panel, and columns drop while the panel is shown.
int posGridColumns(PosWindowSize window, double gridWidth, PosLayoutMode mode, bool panelShown);
// A tile's width divided by its height.
double posTileAspect(PosWindowSize window, PosLayoutMode mode);

// One quick amount of the checkout: the exact (whole-rupee) bill, or a round amount above it.
struct PosQuickAmount
{
    double amount = 0;
    bool exact = false;

    bool operator==(const PosQuickAmount &) const = default;
};

// At most five: the bill in whole rupees, then the next multiple of 10, 50 and 100 above it,
// then 500, 200 and 100 when above it; no amount twice, none of 0 or less.
QList<PosQuickAmount> posQuickAmounts(double billTotal);

// One receipt line per cart line, in cart order: the product's name and unit as stored, the
// price times the quantity unrounded.
QList<ReceiptLineItem> posReceiptLinesFrom(const QList<CartItem> &items);

// What the receipt printed after a sale holds; the amounts are the service's answer.
struct PosSaleReceiptFacts
{
    PosCheckoutResult result;
    QList<ReceiptLineItem> lines;
    ReceiptSettings settings;
    std::optional<QString> customerName;
    PaymentMethod paymentMethod = PaymentMethod::Cash;
    QString cashierName; // the signed-in user; "" prints no cashier row
    // How the sale settled: what was received, the change and what went on credit.
    std::optional<CheckoutSettlement> settlement;
};
ReceiptPrintJob posSaleReceipt(const PosSaleReceiptFacts &facts);
// The receipt of a booked sale as it was sent: its lines, customer, payment and settlement, and
// the service's amounts.
PosSaleReceiptFacts posReceiptFacts(const BookedSale &sale, const ReceiptSettings &settings);

// Whether a receipt is printed after a sale: settings read, auto print on, Bluetooth printer.
bool posPrintsAfterSale(const std::optional<ReceiptSettings> &settings);
// Whether weighed goods take the scale's weight: settings read and automatic weight on.
bool posUsesAutomaticWeight(const std::optional<ReceiptSettings> &settings);

// One of the five price colours of a counted product's tile, the same for the same id.
int posPriceColorIndex(const QString &productId);
