#pragma once

#include "features/pos/presentation/screen/pos_ring_up.h"
#include "features/pos/presentation/screen/pos_sale_cart.h"
#include "features/pos/presentation/screen/pos_sale_catalog.h"
#include "features/pos/presentation/screen/pos_sale_checkout.h"
#include "features/pos/presentation/screen/pos_sale_customer.h"
#include "features/pos/presentation/screen/pos_sale_receipts.h"
#include "features/pos/presentation/screen/sale_toast_feed.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class PosCartCubit;
class PosCatalogCubit;
class PosCheckoutCubit;
class PosFilterCubit;
class PosSaleFlowCubit;
class PrinterService;
class ReceiptSettingsRepository;

// The sale screen apart from its looks. It makes its state holders and its parts, each serving
// one part of the screen, and closes them when it goes:
// - catalog (PosSaleCatalog): the search, the category chips, the grid's rows and stock lines;
// - cart (PosSaleCart): the cart's lines, totals, counters, sheet and hold;
// - ringUp (PosRingUp): a tap, a scan or Enter in the search into the cart, and the quantity
//   sheet for weighed goods;
// - checkout (PosSaleCheckout): the payment, the settlement, the order placed and what follows;
// - customer (PosSaleCustomer): the sale's customer and the picker;
// - receipts (PosSaleReceipts): a booked sale's receipt, and the one offered that did not print;
// - failures: the sale's failures, each told once as a toast.
//
// Dialogs the flows need are asked of the view by signal: the quantity sheet (ringUp), the
// checkout sheet (checkout) and the printer picker (here, answered with printerPickerFinished).
class PosSaleScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PosSaleCatalog *catalog READ catalog CONSTANT)
    Q_PROPERTY(PosSaleCart *cart READ cart CONSTANT)
    Q_PROPERTY(PosRingUp *ringUp READ ringUp CONSTANT)
    Q_PROPERTY(PosSaleCheckout *checkout READ checkout CONSTANT)
    Q_PROPERTY(PosSaleCustomer *customer READ customer CONSTANT)
    Q_PROPERTY(PosSaleReceipts *receipts READ receipts CONSTANT)
    // The text of the sale's last failure (customers not loaded, an order refused or not sent,
    // a catalogue load that failed over the products shown), each told.
    Q_PROPERTY(SaleToastFeed *failures READ failures CONSTANT)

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

    // The screen is shown (first frame, or back from the held orders): counters and a resumed
    // cart's sheet; shown again, the stock and the customers, which other counters and screens
    // may have changed.
    Q_INVOKABLE void visited();
    // The printer picker's answer.
    Q_INVOKABLE void printerPickerFinished(bool connected);

    PosSaleCatalog *catalog() const { return m_catalog.get(); }
    PosSaleCart *cart() const { return m_cartView.get(); }
    PosRingUp *ringUp() const { return m_ringUp.get(); }
    PosSaleCheckout *checkout() const { return m_checkoutView.get(); }
    PosSaleCustomer *customer() const { return m_customer.get(); }
    PosSaleReceipts *receipts() const { return m_receipts.get(); }
    SaleToastFeed *failures() const { return m_failures.get(); }

    PosCheckoutCubit *checkoutCubit() const { return m_sources.checkout.get(); }

signals:
    void printerPickerRequested();

private:
    Sources m_sources;
    // The steps that wait on the settings and the printer; closed first when the screen goes.
    std::shared_ptr<PosSaleFlowCubit> m_flow;
    std::unique_ptr<SaleToastFeed> m_failures;
    std::unique_ptr<PosSaleCatalog> m_catalog;
    std::unique_ptr<PosSaleCart> m_cartView;
    std::unique_ptr<PosSaleReceipts> m_receipts;
    std::unique_ptr<PosSaleCheckout> m_checkoutView;
    std::unique_ptr<PosSaleCustomer> m_customer;
    std::unique_ptr<PosRingUp> m_ringUp;
    bool m_shownBefore = false;
};
