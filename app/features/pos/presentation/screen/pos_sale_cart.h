#pragma once

#include "features/pos/domain/entities/cart_item.h"
#include "features/pos/presentation/screen/pos_sale_rows.h"
#include "platform/state/action_status.h"
#include "platform/state/list_model.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class PosCartCubit;

// The cart as the sale screen shows it (the side panel, the cart sheet and its summary bar):
// its lines with the service's stock refusals, the totals, the header's counters, and the
// actions on lines, the sheet and the hold.
class PosSaleCart : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The sale screen makes its cart")
    Q_PROPERTY(KeyedListModel *cartLines READ cartLines CONSTANT) // PosCartLineRow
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

public:
    explicit PosSaleCart(std::shared_ptr<PosCartCubit> cart, QObject *parent = nullptr);

    Q_INVOKABLE void increment(const QString &lineId);
    Q_INVOKABLE void decrement(const QString &lineId);
    Q_INVOKABLE void removeLine(const QString &lineId);
    Q_INVOKABLE void removeProduct(const QString &productId);
    Q_INVOKABLE void hold();
    Q_INVOKABLE void clearCart();
    Q_INVOKABLE void toggleSheet();
    Q_INVOKABLE void collapseSheet();
    // How much of the product the cart holds, over all its lines; it changes with cartChanged.
    Q_INVOKABLE double quantityInCart(const QString &productId) const;

    // An order refused for stock: the lines of the products the service named (by product id)
    // say why, until the seller changes what the cart takes of them.
    void noteStockRefusal(const QMap<QString, QString> &shortages, const QList<CartItem> &sold);
    std::optional<CartItem> lineById(const QString &id) const;

    KeyedListModel *cartLines() const { return m_lineRows; }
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

signals:
    void cartChanged();
    // A scan or a tap added or raised the cart line in that row: the cart shows it.
    void cartLineRungUp(int row);

private:
    void onCart();

    // The service's refusal of a product's stock, shown on its cart lines while the cart holds
    // the quantity it refused.
    struct StockNotice
    {
        QString text;
        double quantity = 0;
    };

    std::shared_ptr<PosCartCubit> m_cart;
    ListModel<PosCartLineRow> *m_lineRows = nullptr;
    ListModel<PosThumbnailRow> *m_lastLineRows = nullptr;
    QHash<QString, double> m_quantities;        // by product id
    QList<CartItem> m_shownLines;               // the cart lines the views show
    QHash<QString, StockNotice> m_stockNotices; // by product id
    // How the last hold this screen asked for ended.
    ActionStatus::Value m_holdOutcome = ActionStatus::Initial;
    bool m_holdAsked = false; // a hold this screen asked for has not ended yet
};
