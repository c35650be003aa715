#pragma once

#include "features/pos/presentation/cubits/pos_cart_state.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class PosRepository;

// The one cart of the process, holding the cart of one user at one shop (its scope). Every change
// of the lines is written to the device under that scope through the order repository; writes
// are not awaited, and the latest list is the one that stays stored. A write that fails is
// reported once and tried again until it goes through.
//
// When the signed-in user or the active shop changes, the cart takes no change until the new
// scope's stored cart has been loaded: a tap in between would put one shop's lines under
// another's. While an order of the cart may have been booked without an answer, the lines do
// not change either.
class PosCartCubit : public Cubit<PosCartState>
{
    Q_OBJECT

public:
    using ErrorToast = std::function<void(const QString &message)>;

    // Starts loading the counters and then the stored cart.
    PosCartCubit(std::shared_ptr<PosRepository> repository, ErrorToast showError,
                 QObject *parent = nullptr);
    ~PosCartCubit() override;

    void addProduct(const Product &product, double quantity = 1);
    // 0 or less removes the line; a quantity above a tracked product's stock changes nothing.
    void updateQuantity(const QString &lineId, double quantity);
    void incrementQuantity(const QString &lineId);
    void decrementQuantity(const QString &lineId);
    void removeItem(const QString &lineId);
    void removeProduct(const QString &productId);
    void clearCart();
    // Removes what a placed order sold from the cart of the scope it was sold from (lines added
    // or raised meanwhile stay) and completes once the remaining cart is on disk; the state
    // changes only after that. When the cart holds another scope by then, that scope's stored
    // cart is changed instead.
    QCoro::Task<void> clearSoldItems(SaleScope scope, QList<CartItem> sold);
    // True when the product may have `requested` in the cart; else shows the available stock.
    bool checkStockLimit(const Product &product, double requested, double excludeFromStock = 0);

    QCoro::Task<void> holdOrder();
    // Puts a held order's lines in place of the cart and, once they are on disk, takes the order
    // off the held list; the sale screen opens its cart sheet on the next visit. Throws
    // ServerException when the order is not found or the lines cannot be stored (the order then
    // stays held), or when the cart takes no change just now.
    QCoro::Task<void> resumeHeldOrder(QString id);
    bool consumeExpandSheetOnVisit();

    // An order of the scope's cart is about to be sent: it is stored with the cart as possibly
    // booked before it leaves, so a restart finds it whatever happens to this process. False when
    // it could not be stored: it must not leave then, the scope's stored mark stays as it was and
    // the seller is told.
    QCoro::Task<bool> orderSending(SaleScope scope, PosCheckoutRequest request);
    // The service's verdict on it: booked takes the sold lines off that scope's cart, booked or
    // refused removes the stored mark; without an answer the mark stays and the cart shows it.
    QCoro::Task<void> orderAnswered(SaleScope scope, PosCheckoutRequest request,
                                    OrderVerdict verdict);
    // The seller found the order not booked: the mark goes and the sale can change.
    void forgetUnansweredOrder();
    // A booked sale's receipt is about to print: it is stored first, so it is offered again when
    // the program closes or the print fails before it is done. False when it could not be stored.
    QCoro::Task<bool> receiptOwed(SaleScope scope, BookedSale sale);
    // Its receipt did not print: the cart offers it (it stays stored).
    void receiptNotPrinted(SaleScope scope, BookedSale sale);
    // Its receipt printed, or is not wanted: it is no longer stored or offered.
    QCoro::Task<void> receiptSettled(SaleScope scope, QString idempotencyKey);
    // Orders sent and not yet answered, in this process.
    int ordersOnTheirWay() const { return m_ordersOnTheirWay; }
    // A booked sale's receipt is on its way until the handle goes: printed and no longer kept,
    // kept to be offered again, or not wanted. Taken before the order's answer is told, so the
    // sale stays on its way throughout.
    std::shared_ptr<const void> receiptOnItsWay();
    // What a close waits for: orders and receipts on their way, in this process.
    int salesOnTheirWay() const { return m_ordersOnTheirWay + m_receiptsOnTheirWay; }
    void collapseSheet();
    void toggleSheetExpanded();
    void showSidePanelCart();
    void showSidePanelCheckout();

    QCoro::Task<void> loadOrderCounts();
    QCoro::Task<void> refreshOrderCounts() { return loadOrderCounts(); }
    // Replaces the lines with the stored cart of the current user and shop (after start-up and
    // whenever the user or the shop changes); lines added to the same scope's cart while it
    // loads follow the stored ones.
    QCoro::Task<void> loadStoredCart();
    // Whether the cart holds the current user's and shop's lines and takes changes.
    bool holdsCurrentScope() const;

    static constexpr std::chrono::milliseconds saveRetryDelay{3000};

signals:
    void salesOnTheirWayChanged();

private:
    QCoro::Task<void> initialLoad();
    // False, with the current scope's cart loading, when the cart is another scope's.
    bool takesChanges();
    // Empty lines close the sheet and return the side panel to the cart.
    void emitItems(QList<CartItem> items);
    void emitItemsUnsaved(QList<CartItem> items);
    void save();
    // Writes the scope's lines; a failure is reported once and tried again later, unless a
    // newer write of that scope has been made meanwhile.
    QCoro::Task<bool> write(SaleScope scope, QList<CartItem> items);
    void retryUnsaved();

    std::shared_ptr<PosRepository> m_repository;
    ErrorToast m_showError;
    // The scope whose stored cart state().items was loaded from; lines are written only then.
    std::optional<SaleScope> m_loaded;
    quint64 m_loadGeneration = 0;
    std::optional<SaleScope> m_loading;
    // The latest write made per scope, and the lines of scopes whose latest write failed.
    QHash<QString, quint64> m_latestWrite;
    quint64 m_writes = 0;
    QHash<QString, std::pair<SaleScope, QList<CartItem>>> m_unsaved;
    QTimer m_retry;
    int m_ordersOnTheirWay = 0;
    int m_receiptsOnTheirWay = 0;
};
