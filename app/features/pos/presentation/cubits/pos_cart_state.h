#pragma once

#include "features/pos/domain/entities/booked_sale.h"
#include "features/pos/domain/entities/cart_item.h"
#include "features/pos/domain/entities/pos_checkout.h"
#include "features/pos/domain/entities/pos_order_counts.h"
#include "features/pos/domain/entities/sale_scope.h"
#include "platform/state/action_status.h"

#include <QList>

// Which face the wide sale layout's side panel shows.
enum class PosSidePanelView { cart, checkout };

// The cart and the sale screen's header counters.
struct PosCartState
{
    SaleScope scope;       // whose cart this is: the lines are written under it and no other
    QList<CartItem> items; // in the order they were added
    bool isSheetExpanded = false;
    PosSidePanelView sidePanelView = PosSidePanelView::cart;
    PosOrderCounts orderCounts;
    // Holding the cart: Loading while it is parked, Success once it was parked and emptied,
    // Failure (with its text) when it could not be; the cart keeps its lines then.
    ActionStatus::Value holdStatus = ActionStatus::Initial;
    QString holdErrorMessage;
    bool expandSheetOnNextPosVisit = false;
    // The mark of the order of these lines whose last attempt got no answer: it may have been
    // booked. (It is on disk with the cart from the moment it is sent.) Until the service
    // answers it, a retry sends it as it was and the lines do not change; a mark that could not
    // be read holds no order, and nothing is sent until the seller says it was not booked.
    std::optional<UnansweredOrder> unansweredOrder;
    // Booked sales of this scope whose receipts did not print, oldest first: offered for printing.
    QList<BookedSale> unprintedReceipts;

    // Rupees rounded to paise; GST per line at its product's rate.
    double subtotal() const;
    double gst() const;
    double total() const;
    // Each quantity rounded up to a whole number (a 0.25 kg line counts 1).
    int itemCount() const;
    int productCount() const { return static_cast<int>(items.size()); }
    bool isEmpty() const { return items.isEmpty(); }
    double quantityForProduct(const QString &productId) const;

    bool operator==(const PosCartState &) const = default;
};
