#pragma once

#include "features/pos/presentation/screen/sale_toast_feed.h"
#include "features/products/domain/entities/product.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class PosCartCubit;
class PosQuantityEntry;
class PosSaleCart;
class PosSaleCatalog;
class PosSaleCheckout;
class PosSaleFlowCubit;
class PrinterService;

// Ringing products up into the cart: a tile's tap, a scanned code and Enter in the search, and
// the quantity sheet that weighs goods sold by weight (a new line, or a line's weight edited).
// A scan that cannot be taken now is refused with a word (`scanRefusals`), and what the seller
// has on screen stays.
class PosRingUp : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The sale screen makes its ring-up")
    // Why the last scan or search found nothing to add (a warning).
    Q_PROPERTY(SaleToastFeed *scanRefusals READ scanRefusals CONSTANT)

public:
    struct Parts
    {
        std::shared_ptr<PosCartCubit> cart;
        std::shared_ptr<PosSaleFlowCubit> flow;
        // Gives the quantity sheet the scale's weight; none without a printer service.
        std::shared_ptr<PrinterService> printer;
        PosSaleCatalog *catalog = nullptr; // the search Enter runs
        const PosSaleCart *cartView = nullptr;
        const PosSaleCheckout *checkout = nullptr; // a scan waits while it shows
    };

    explicit PosRingUp(Parts parts, QObject *parent = nullptr);

    Q_INVOKABLE void tapProduct(const QString &productId);
    // Enter in the search field: the text is the search at once; a product whose barcode or
    // SKU is the text, else the only product the search shows, goes into the cart. True when
    // one was added.
    Q_INVOKABLE bool submitSearch(const QString &text);
    // A code from the scanner: the product whose barcode or SKU it is goes into the cart; a code
    // that names no product says so. While checkout, the printer picker or the quantity sheet
    // shows, or the keys are in a dialog (inPopup), the code is refused with a word and what
    // shows stays as it is (a weight typed in the sheet included).
    Q_INVOKABLE void scanCode(const QString &code, bool inPopup = false);
    // Opens the quantity sheet on a weighed cart line.
    Q_INVOKABLE void editWeight(const QString &lineId);

    QCoro::Task<void> tapProductAsync(QString productId);
    QCoro::Task<void> editWeightAsync(QString lineId);

    SaleToastFeed *scanRefusals() const { return m_scanRefusals; }

signals:
    void quantitySheetRequested(PosQuantityEntry *entry);
    // A product went into the cart from the search: the view empties the field.
    void searchConsumed();
    // Enter found no product: the view keeps the text selected, so the next code replaces it.
    void searchUnmatched();

private:
    void addCounted(const Product &product);
    QCoro::Task<void> weighNew(Product product);
    void showQuantitySheet(const Product &product, bool automatic,
                           std::optional<double> initialQuantity, double excludeFromStock,
                           std::function<void(double)> confirm);

    Parts m_parts;
    SaleToastFeed *m_scanRefusals;
    // The entry of the quantity sheet shown, until it is confirmed or cancelled.
    QPointer<PosQuantityEntry> m_openEntry;
};
