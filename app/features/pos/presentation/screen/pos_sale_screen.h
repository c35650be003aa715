#pragma once

#include "core/services/printer/receipt_print_job.h"
#include "features/pos/domain/entities/booked_sale.h"
#include "features/pos/domain/entities/cart_item.h"
#include "features/pos/domain/entities/checkout_settlement.h"
#include "features/pos/domain/entities/pos_checkout.h"
#include "features/pos/domain/entities/sale_scope.h"
#include "features/pos/presentation/cubits/pos_layout_mode.h"
#include "features/pos/presentation/screen/pos_sale_rows.h"
#include "features/pos/presentation/screen/pos_settlement_view.h"
#include "features/receipt_settings/domain/entities/receipt_settings.h"
#include "platform/state/action_status.h"
#include "platform/state/list_model.h"
#include "platform/state/search_text_cubit.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

struct Customer;
class PosCartCubit;
class PosCatalogCubit;
class PosCheckoutCubit;
struct PosCheckoutState;
class PosFilterCubit;
class PosQuantityEntry;
class PosSaleFlowCubit;
class PrinterService;
class ReceiptSettingsRepository;

// The sale screen apart from its looks: the catalogue with its search, chips and grid rows,
// the cart, checkout in the sheet (compact) or the side panel (wide and landscape), the
// quantity entry for weighed goods, and what follows a sale (cart cleared, counters and
// catalogue reloaded, receipt printed when the shop asks for it).
//
// Dialogs the flows need are asked of the view by signal: the quantity sheet, the checkout
// sheet and the printer picker (answered with printerPickerFinished).
class PosSaleScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Catalogue.
    Q_PROPERTY(KeyedListModel *gridRows READ gridRows CONSTANT)
    Q_PROPERTY(KeyedListModel *categories READ categories CONSTANT)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged)
    Q_PROPERTY(QString selectedCategoryId READ selectedCategoryId NOTIFY filterChanged)
    Q_PROPERTY(PosLayoutModes::Value layoutMode READ layoutMode NOTIFY filterChanged)
    // "skeleton", "error", "empty" or "products".
    Q_PROPERTY(QString catalogBody READ catalogBody NOTIFY catalogChanged)
    Q_PROPERTY(QString catalogErrorMessage READ catalogErrorMessage NOTIFY catalogChanged)
    // Cart.
    Q_PROPERTY(KeyedListModel *cartLines READ cartLines CONSTANT)
    Q_PROPERTY(bool cartEmpty READ cartEmpty NOTIFY cartChanged)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY cartChanged)
    Q_PROPERTY(int unitCount READ unitCount NOTIFY cartChanged)
    // "pos_cart_one_item", "pos_cart_n_items" or "pos_cart_products_units".
    Q_PROPERTY(QString cartSubtitleKey READ cartSubtitleKey NOTIFY cartChanged)
    Q_PROPERTY(QString subtotalText READ subtotalText NOTIFY cartChanged)
    // "GST", with the rates the lines carry when any is above zero: "GST (5%, 18%)".
    Q_PROPERTY(QString gstLabel READ gstLabel NOTIFY cartChanged)
    Q_PROPERTY(QString gstText READ gstText NOTIFY cartChanged)
    // The total's rounding to whole rupees, signed ("-₹0.01"); empty when there is none.
    Q_PROPERTY(QString roundOffText READ roundOffText NOTIFY cartChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY cartChanged)
    // Up to two lines for the summary bar's thumbnails, the last line first.
    Q_PROPERTY(KeyedListModel *lastLines READ lastLines CONSTANT) // PosThumbnailRow
    Q_PROPERTY(bool isSheetExpanded READ isSheetExpanded NOTIFY cartChanged)
    // Loading while the cart is being held; Success once it was held and the cart emptied;
    // Failure, with holdErrorMessage, when it could not be held (the cart keeps its lines).
    Q_PROPERTY(ActionStatus::Value holdStatus READ holdStatus NOTIFY cartChanged)
    Q_PROPERTY(QString holdErrorMessage READ holdErrorMessage NOTIFY cartChanged)
    Q_PROPERTY(bool sidePanelCheckout READ sidePanelCheckout NOTIFY cartChanged)
    Q_PROPERTY(int heldCount READ heldCount NOTIFY cartChanged)
    Q_PROPERTY(int deliveryCount READ deliveryCount NOTIFY cartChanged)
    // The last attempt to place this sale got no answer: it may have been booked. The key of the
    // text that says so: the attempt goes again as it was, or, when its mark on the device could
    // not be read, nothing goes until the seller has checked the order list.
    Q_PROPERTY(bool orderUnanswered READ orderUnanswered NOTIFY cartChanged)
    Q_PROPERTY(QString orderUnansweredKey READ orderUnansweredKey NOTIFY cartChanged)
    // The invoice number and total of the oldest booked sale of this cart whose receipt did not
    // print, which the view offers to print; both empty when there is none (the total is never
    // empty otherwise).
    Q_PROPERTY(QString unprintedReceiptNumber READ unprintedReceiptNumber NOTIFY cartChanged)
    Q_PROPERTY(QString unprintedReceiptTotalText READ unprintedReceiptTotalText NOTIFY cartChanged)
    // Checkout.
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
    Q_PROPERTY(bool hasCustomer READ hasCustomer NOTIFY checkoutChanged)
    Q_PROPERTY(QString customerName READ customerName NOTIFY checkoutChanged)
    // The sale's customer's id; empty for a walk-in sale.
    Q_PROPERTY(QString customerId READ customerId NOTIFY checkoutChanged)
    Q_PROPERTY(QString customerInitials READ customerInitials NOTIFY checkoutChanged)
    Q_PROPERTY(bool isDelivery READ isDelivery NOTIFY checkoutChanged)
    Q_PROPERTY(QString validationErrorKey READ validationErrorKey NOTIFY checkoutChanged)
    // The customers' load: Loading while it runs, Failure when the last one failed (the picker
    // says so, with Retry, instead of "none found").
    Q_PROPERTY(ActionStatus::Value customersStatus READ customersStatus NOTIFY checkoutChanged)
    Q_PROPERTY(KeyedListModel *customers READ customers CONSTANT)
    Q_PROPERTY(
        QString customerQuery READ customerQuery WRITE setCustomerQuery NOTIFY customerQueryChanged)
    // The text of the sale's last failure (customers not loaded, an order refused or not sent,
    // a catalogue load that failed over the products shown); `failures` counts them, each told.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY outcomesChanged)
    Q_PROPERTY(int failures READ failures NOTIFY outcomesChanged)
    // Why the last scan or search found nothing to add (a warning); `scanRefusals` counts them.
    Q_PROPERTY(QString scanErrorMessage READ scanErrorMessage NOTIFY outcomesChanged)
    Q_PROPERTY(int scanRefusals READ scanRefusals NOTIFY outcomesChanged)

public:
    struct Sources
    {
        std::shared_ptr<PosCartCubit> cart;
        std::shared_ptr<PosCheckoutCubit> checkout;
        // Made with the screen's filter.
        std::function<std::unique_ptr<PosCatalogCubit>(PosFilterCubit *)> makeCatalog;
        // Read afresh for every weighed product and every checkout.
        std::shared_ptr<ReceiptSettingsRepository> receiptSettings;
        std::shared_ptr<PrinterService> printer;
        // The signed-in user's name, printed as the receipt's cashier.
        std::function<QString()> cashierName;
    };

    // Takes its sources from the registry.
    explicit PosSaleScreen(QObject *parent = nullptr);
    PosSaleScreen(Sources sources, QObject *parent = nullptr);
    ~PosSaleScreen() override;

    static constexpr std::chrono::milliseconds searchDelay{250};

    // The search field's text, passed on 250 ms after the last change.
    Q_INVOKABLE void setSearchText(const QString &text);
    // Enter in the search field: the text is the search at once; a product whose barcode or
    // SKU is the text, else the only product the search shows, goes into the cart. True when
    // one was added.
    Q_INVOKABLE bool submitSearch(const QString &text);
    // A code from the scanner: the product whose barcode or SKU it is goes into the cart, after
    // an open quantity sheet closes without adding; a code that names no product says so. While
    // checkout or the printer picker shows, or the keys are in a dialog (inPopup, other than the
    // quantity sheet), the code is refused with a message.
    Q_INVOKABLE void scanCode(const QString &code, bool inPopup = false);
    // "" for all products.
    Q_INVOKABLE void selectCategory(const QString &categoryId);
    // The grid row of the category's heading; -1 when the category shows no products.
    Q_INVOKABLE int sectionRow(const QString &categoryId) const;
    // The grid was scrolled to show that row at its top: its section's category is selected.
    Q_INVOKABLE void followGridTop(int row);
    Q_INVOKABLE void cycleLayoutMode();
    Q_INVOKABLE void reloadCatalog();
    // A tracked product's stock line for a tile: "text" and "level" (out, low, ok); an empty
    // text for untracked products.
    Q_INVOKABLE QVariantMap cardStock(const QString &productId, double inCart) const;
    // How much of the product the cart holds, over all its lines; it changes with cartChanged.
    Q_INVOKABLE double quantityInCart(const QString &productId) const;

    Q_INVOKABLE void tapProduct(const QString &productId);
    Q_INVOKABLE void removeProduct(const QString &productId);
    Q_INVOKABLE void increment(const QString &lineId);
    Q_INVOKABLE void decrement(const QString &lineId);
    Q_INVOKABLE void removeLine(const QString &lineId);
    Q_INVOKABLE void editWeight(const QString &lineId);
    Q_INVOKABLE void hold();
    Q_INVOKABLE void clearCart();
    Q_INVOKABLE void toggleSheet();
    Q_INVOKABLE void collapseSheet();
    // The screen is shown (first frame, or back from the held orders): counters and a resumed
    // cart's sheet; shown again, the stock and the customers, which other counters and screens
    // may have changed.
    Q_INVOKABLE void visited();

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
    // The offered receipt (unprintedReceiptNumber): printed with the shop's settings read afresh,
    // after the printer picker when no printer is connected; or no longer offered.
    Q_INVOKABLE void printUnprintedReceipt();
    Q_INVOKABLE void dismissUnprintedReceipt();
    // The checkout sheet was closed without a sale.
    Q_INVOKABLE void checkoutSheetDismissed();
    // The payment, amount, customer and delivery flag change only while no order of the sale is
    // on its way or possibly booked: the receipt and the panel show what was sent.
    // Cash, UPI or card; the sale screen offers no other.
    Q_INVOKABLE void setPaymentMethod(PaymentMethods::Value method);
    Q_INVOKABLE void setAmountReceived(double amount);
    Q_INVOKABLE void selectCustomer(const QString &customerId);
    // The customer picker's Retry: loads the customers again when their last load failed.
    Q_INVOKABLE void retryCustomers();
    Q_INVOKABLE void clearCustomer();
    Q_INVOKABLE void setDelivery(bool isDelivery);
    // The printer picker's answer.
    Q_INVOKABLE void printerPickerFinished(bool connected);

    // The flows, awaitable for tests.
    QCoro::Task<void> tapProductAsync(QString productId);
    QCoro::Task<void> editWeightAsync(QString lineId);
    QCoro::Task<void> openCheckoutAsync();
    QCoro::Task<void> proceedToCheckoutAsync();
    QCoro::Task<bool> confirmCheckoutAsync();
    QCoro::Task<void> printUnprintedReceiptAsync();

    KeyedListModel *gridRows() const { return m_gridRows; }
    KeyedListModel *categories() const { return m_categoryRows; }
    int columns() const { return m_columns; }
    void setColumns(int columns);
    QString selectedCategoryId() const;
    PosLayoutMode layoutMode() const;
    QString catalogBody() const;
    QString catalogErrorMessage() const;
    KeyedListModel *cartLines() const { return m_cartLineRows; }
    bool cartEmpty() const;
    int lineCount() const;
    int unitCount() const;
    QString cartSubtitleKey() const;
    QString subtotalText() const;
    QString gstLabel() const;
    QString gstText() const;
    QString roundOffText() const;
    QString totalText() const;
    KeyedListModel *lastLines() const { return m_lastLineRows; }
    bool isSheetExpanded() const;
    ActionStatus::Value holdStatus() const;
    QString holdErrorMessage() const;
    bool sidePanelCheckout() const;
    int heldCount() const;
    int deliveryCount() const;
    bool orderUnanswered() const;
    QString orderUnansweredKey() const;
    QString unprintedReceiptNumber() const;
    QString unprintedReceiptTotalText() const;
    double billTotal() const { return m_billTotal; }
    QString billTotalText() const;
    PaymentMethod paymentMethod() const;
    double amountReceived() const;
    KeyedListModel *quickAmounts() const { return m_quickAmountRows; }
    PosSettlementView settlement() const;
    ActionStatus::Value checkoutStatus() const;
    bool hasCustomer() const;
    QString customerName() const;
    QString customerId() const;
    QString customerInitials() const;
    bool isDelivery() const;
    QString validationErrorKey() const;
    ActionStatus::Value customersStatus() const;
    KeyedListModel *customers() const { return m_customerRows; }
    QString customerQuery() const { return m_customerQuery; }
    void setCustomerQuery(const QString &query);
    QString errorMessage() const { return m_errorMessage; }
    int failures() const { return m_failures; }
    QString scanErrorMessage() const { return m_scanErrorMessage; }
    int scanRefusals() const { return m_scanRefusals; }

    PosCheckoutCubit *checkoutCubit() const { return m_checkout.get(); }
    PosCatalogCubit *catalogCubit() const { return m_catalog.get(); }
    PosFilterCubit *filterCubit() const { return m_filter.get(); }

signals:
    void columnsChanged();
    void filterChanged();
    void catalogChanged();
    void cartChanged();
    void checkoutChanged();
    void customerQueryChanged();
    void outcomesChanged();
    void quantitySheetRequested(PosQuantityEntry *entry);
    void checkoutSheetRequested();
    // The sheet's sale was placed: the sheet closes.
    void checkoutSheetDone();
    void printerPickerRequested();
    // A product went into the cart from the search: the view empties the field.
    void searchConsumed();
    // Enter found no product: the view keeps the text selected, so the next code replaces it.
    void searchUnmatched();
    // A scan or a tap added or raised the cart line in that row: the cart shows it.
    void cartLineRungUp(int row);

private:
    // One checkout: the lines and bill it sells, the settings read for it and who sells it; once
    // booked, the order as it was sent and the answer, which its receipt prints (the next sale
    // may start before the receipt prints).
    struct PendingSale
    {
        SaleScope scope; // whose cart the lines are
        QList<CartItem> items;
        double bill = 0;
        std::optional<ReceiptSettings> settings;
        QString cashierName;
        std::optional<BookedSale> booked;
        bool receiptKept = false; // stored as an unprinted receipt until it prints
        // Held from the booking until the receipt is settled: a close waits for it.
        std::shared_ptr<const void> receiptOnItsWay;
    };
    enum class ReceiptOutcome {
        printed,
        declined,  // the seller closed the printer picker without a printer
        notPrinted // the seller was told why
    };

    void onCatalog();
    void fail(const QString &message);
    void refuseScan(const QString &message);
    void onCart();
    void onCheckout();
    QList<PosQuickAmountRow> quickAmountRows() const;
    // Tells the checkout's failures, each once, as its states arrive.
    void tellCheckoutFailures(const PosCheckoutState &state);
    void resetCheckout(double billTotal);
    void rebuildGrid();
    void showCustomers();
    // A customer added from this sale's picker becomes the sale's customer.
    void selectAddedCustomer(const Customer &added);
    void addCounted(const Product &product);
    QCoro::Task<void> weighNew(Product product);
    using SettingsRead = QCoro::Task<std::optional<ReceiptSettings>>;
    // Clears the sold lines and prints the receipt when the settings (read while the order was
    // placed, when given) ask for it.
    QCoro::Task<void> afterSale(PendingSale sale, std::optional<SettingsRead> settingsRead);
    // The receipt of a booked sale, also when the screen has gone by then. One that did not
    // print stays stored and is offered where the cart shows; one printed, declined or not
    // wanted by the settings is no longer kept.
    static QCoro::Task<void> printAfterSale(std::shared_ptr<PrinterService> printer,
                                            std::shared_ptr<PosCartCubit> cart, PendingSale sale,
                                            std::optional<SettingsRead> settingsRead,
                                            std::shared_ptr<PosSaleFlowCubit> flow);
    // Prints the job, offering the printer picker while the screen is open (the flow holder);
    // when it does not print the seller is told why.
    static QCoro::Task<ReceiptOutcome> printReceipt(std::shared_ptr<PrinterService> printer,
                                                    ReceiptPrintJob job,
                                                    std::shared_ptr<PosSaleFlowCubit> flow);
    // While an order of the sale is on its way or possibly booked.
    bool checkoutLocked() const;
    void showQuantitySheet(const Product &product, bool automatic,
                           std::optional<double> initialQuantity, double excludeFromStock,
                           std::function<void(double)> confirm);
    // The product whose barcode or SKU is the code, when exactly one is.
    std::optional<QString> productIdForCode(const QString &code) const;
    // The catalogue's product of that id; null when there is none.
    const PosCatalogProduct *findProduct(const QString &id) const;
    std::optional<Product> productById(const QString &id) const;
    std::optional<CartItem> lineById(const QString &id) const;

    Sources m_sources;
    std::shared_ptr<PosCartCubit> m_cart;
    std::shared_ptr<PosCheckoutCubit> m_checkout;
    std::unique_ptr<PosFilterCubit> m_filter;
    // The search field's text, passed on to the filter after its pause.
    SearchTextCubit m_search;
    std::unique_ptr<PosCatalogCubit> m_catalog;
    ListModel<PosGridRow> *m_gridRows = nullptr;
    ListModel<PosCategoryRow> *m_categoryRows = nullptr;
    ListModel<PosCartLineRow> *m_cartLineRows = nullptr;
    ListModel<PosThumbnailRow> *m_lastLineRows = nullptr;
    ListModel<PosCustomerRow> *m_customerRows = nullptr;
    ListModel<PosQuickAmountRow> *m_quickAmountRows = nullptr;
    // The positions of m_indexedProducts in the order of their products' ids (a position before
    // a later one of the same id): 8 bytes a product, where a table by id held a copy of each id
    // beside it.
    QList<qsizetype> m_positionsById;
    PosCatalogProducts m_indexedProducts;
    QHash<QString, double> m_cartQuantities; // by product id
    QList<CartItem> m_shownLines;            // the cart lines the views show
    QString m_customerQuery;
    int m_columns = 4;
    double m_billTotal = 0;
    // The compact layout's checkout, taken when its sheet opened.
    std::optional<PendingSale> m_sheetSale;
    // Set at the first moment of a confirm and cleared when it ends.
    bool m_confirming = false;
    bool m_reprinting = false; // an offered receipt is being printed
    // How the last confirm and hold ended.
    ActionStatus::Value m_checkoutOutcome = ActionStatus::Initial;
    ActionStatus::Value m_holdOutcome = ActionStatus::Initial;
    bool m_holdAsked = false; // a hold this screen asked for has not ended yet
    // The checkout's statuses as last told.
    ActionStatus::Value m_customersTold = ActionStatus::Initial;
    ActionStatus::Value m_placeTold = ActionStatus::Initial;
    QString m_errorMessage;
    int m_failures = 0;
    int m_catalogFailuresTold = 0;
    QString m_scanErrorMessage;
    int m_scanRefusals = 0;
    // The steps that wait on the settings and the printer; closed first when the screen goes.
    std::shared_ptr<PosSaleFlowCubit> m_flow;
    // The entry of the quantity sheet shown, until it is confirmed or cancelled.
    QPointer<PosQuantityEntry> m_openEntry;

    // The service's refusal of a product's stock, shown on its cart lines while the cart holds
    // the quantity it refused.
    struct StockNotice
    {
        QString text;
        double quantity = 0;
    };
    // An order refused for stock: its short lines say so, the stock is read again.
    void noteStockRefusal(const QList<CartItem> &sold);
    QHash<QString, StockNotice> m_stockNotices; // by product id
    bool m_shownBefore = false;
};
