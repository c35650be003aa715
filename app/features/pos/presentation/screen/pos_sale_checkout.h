#pragma once

#include "features/pos/domain/entities/checkout_settlement.h"
#include "features/pos/domain/entities/pos_checkout.h"
#include "features/pos/presentation/cubits/pos_sale_flow_cubit.h"
#include "features/pos/presentation/screen/pending_sale.h"
#include "features/pos/presentation/screen/pos_sale_rows.h"
#include "features/pos/presentation/screen/pos_settlement_view.h"
#include "platform/state/action_status.h"
#include "platform/state/list_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class PosCartCubit;
class PosCheckoutCubit;
class PosSaleCart;
class PosSaleCatalog;
class PrinterService;
class SaleToastFeed;

// Checkout, in the sheet (compact) or the side panel (wide and landscape): the bill, the payment
// and the amount received with its quick amounts, the settlement, the delivery flag, the order
// placed (once, with its key, also when it got no answer before) and what follows a sale (cart
// cleared, counters and catalogue reloaded, the receipt handed to PosSaleReceipts).
class PosSaleCheckout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The sale screen makes its checkout")
    Q_PROPERTY(double billTotal READ billTotal NOTIFY checkoutChanged)
    Q_PROPERTY(QString billTotalText READ billTotalText NOTIFY checkoutChanged)
    // 0 cash, 1 UPI, 2 card.
    Q_PROPERTY(PaymentMethods::Value paymentMethod READ paymentMethod NOTIFY checkoutChanged)
    Q_PROPERTY(double amountReceived READ amountReceived NOTIFY checkoutChanged)
    Q_PROPERTY(KeyedListModel *quickAmounts READ quickAmounts CONSTANT) // PosQuickAmountRow
    Q_PROPERTY(PosSettlementView settlement READ settlement NOTIFY checkoutChanged)
    // Loading from the first moment of a confirm until the order's answer; Success once a sale
    // was booked and the cart cleared; Failure when the order was not placed.
    Q_PROPERTY(ActionStatus::Value checkoutStatus READ checkoutStatus NOTIFY checkoutChanged)
    Q_PROPERTY(bool isDelivery READ isDelivery NOTIFY checkoutChanged)
    // Why the order cannot be placed as it is (a sale on credit without a customer); empty
    // when it can.
    Q_PROPERTY(QString validationErrorMessage READ validationErrorMessage NOTIFY checkoutChanged)
    // The last attempt to place this sale got no answer: it may have been booked. The key of the
    // text that says so: the attempt goes again as it was, or, when its mark on the device could
    // not be read, nothing goes until the seller has checked the order list.
    Q_PROPERTY(bool orderUnanswered READ orderUnanswered NOTIFY checkoutChanged)
    Q_PROPERTY(QString orderUnansweredKey READ orderUnansweredKey NOTIFY checkoutChanged)
    // The unanswered attempt's mark holds the order as it was sent, which a confirm sends again;
    // false without a mark, and when the mark could not be read (nothing can go again).
    Q_PROPERTY(bool orderResendable READ orderResendable NOTIFY checkoutChanged)

public:
    struct Parts
    {
        std::shared_ptr<PosCartCubit> cart;
        std::shared_ptr<PosCheckoutCubit> checkout;
        std::shared_ptr<PosSaleFlowCubit> flow;
        std::shared_ptr<PrinterService> printer;
        // The signed-in user's name, printed as the receipt's cashier.
        std::function<QString()> cashierName;
        PosSaleCatalog *catalog = nullptr; // read again after a sale and a refusal
        PosSaleCart *cartView = nullptr;   // shows the service's stock refusals
        SaleToastFeed *failures = nullptr; // an order refused or not sent
    };

    explicit PosSaleCheckout(Parts parts, QObject *parent = nullptr);

    // Compact layout: loads the customers again when their last load failed, reads the settings,
    // offers the printer when receipts print, resets the checkout and asks for the checkout
    // sheet.
    Q_INVOKABLE void openCheckout();
    // Side panel: the same, then turns the panel to checkout.
    Q_INVOKABLE void proceedToCheckout();
    Q_INVOKABLE void backToCart();
    // Places the order: the bill shown when it was pressed, or, while the last attempt got no
    // answer, that attempt again as it was. A second press while one is being placed does
    // nothing, from the first moment on (the settings read included).
    Q_INVOKABLE void confirmCheckout();
    // The seller found the unanswered order not booked: the sale can change again.
    Q_INVOKABLE void forgetUnansweredOrder();
    // The checkout sheet was closed without a sale.
    Q_INVOKABLE void checkoutSheetDismissed();
    // The payment, amount and delivery flag change only while no order of the sale is on its
    // way or possibly booked: the receipt and the panel show what was sent.
    // Cash, UPI or card; the sale screen offers no other.
    Q_INVOKABLE void setPaymentMethod(PaymentMethods::Value method);
    Q_INVOKABLE void setAmountReceived(double amount);
    Q_INVOKABLE void setDelivery(bool isDelivery);

    QCoro::Task<void> openCheckoutAsync();
    QCoro::Task<void> proceedToCheckoutAsync();
    QCoro::Task<bool> confirmCheckoutAsync();

    // While an order of the sale is on its way or possibly booked.
    bool locked() const;
    // Checkout shows: in the side panel, or its sheet is open.
    bool shown() const;

    double billTotal() const { return m_billTotal; }
    QString billTotalText() const;
    PaymentMethod paymentMethod() const;
    double amountReceived() const;
    KeyedListModel *quickAmounts() const { return m_quickAmountRows; }
    PosSettlementView settlement() const;
    ActionStatus::Value checkoutStatus() const;
    bool isDelivery() const;
    QString validationErrorMessage() const;
    bool orderUnanswered() const;
    QString orderUnansweredKey() const;
    bool orderResendable() const;

signals:
    void checkoutChanged();
    void checkoutSheetRequested();
    // The sheet's sale was placed: the sheet closes.
    void checkoutSheetDone();

private:
    void onCart();
    QList<PosQuickAmountRow> quickAmountRows() const;
    // Loads the customers again when their last load failed and reads the shop's settings for
    // the checkout, offering the printer when receipts print; none once the screen has gone.
    QCoro::Task<std::optional<PosSaleFlowCubit::CheckoutSettings>> prepareCheckout();
    void resetCheckout(double billTotal);
    // A confirm that ends before the order is sent.
    void endUnsent();
    // Clears the sold lines and prints the receipt when the settings (read while the order was
    // placed, when given) ask for it.
    QCoro::Task<void> afterSale(PendingSale sale, std::optional<PendingSettingsRead> settingsRead);
    // An order refused for stock: its short lines say so, the cart shows them again.
    void noteStockRefusal(const QList<CartItem> &sold);

    Parts m_parts;
    ListModel<PosQuickAmountRow> *m_quickAmountRows = nullptr;
    double m_billTotal = 0;
    // The compact layout's checkout, taken when its sheet opened.
    std::optional<PendingSale> m_sheetSale;
    // Set at the first moment of a confirm and cleared when it ends.
    bool m_confirming = false;
    // How the last confirm ended.
    ActionStatus::Value m_outcome = ActionStatus::Initial;
    // The order's status as last told.
    ActionStatus::Value m_placeTold = ActionStatus::Initial;
};
