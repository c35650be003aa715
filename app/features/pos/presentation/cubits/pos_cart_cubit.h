#pragma once

#include "features/pos/presentation/cubits/pos_cart_state.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>

class PosRepository;

// The one cart of the process. Every change of the lines is written to the device through the
// order repository; writes are not awaited, and the latest list is the one that stays stored.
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
    // Removes what a placed order sold (lines added or raised meanwhile stay) and completes once
    // the remaining cart is on disk; the state changes only after that.
    QCoro::Task<void> clearSoldItems(QList<CartItem> sold);
    // True when the product may have `requested` in the cart; else shows the available stock.
    bool checkStockLimit(const Product &product, double requested, double excludeFromStock = 0);

    QCoro::Task<void> holdOrder();
    void restoreHeldItems(const QList<CartItem> &items);
    bool consumeExpandSheetOnVisit();
    void collapseSheet();
    void toggleSheetExpanded();
    void showSidePanelCart();
    void showSidePanelCheckout();

    QCoro::Task<void> loadOrderCounts();
    QCoro::Task<void> refreshOrderCounts() { return loadOrderCounts(); }
    // Replaces the lines with the stored cart of the current user and shop (after start-up and
    // whenever the user or the shop changes); lines added while it loads follow the stored ones.
    QCoro::Task<void> loadStoredCart();

private:
    QCoro::Task<void> initialLoad();
    // Empty lines close the sheet and return the side panel to the cart.
    void emitItems(QList<CartItem> items);
    void emitItemsUnsaved(QList<CartItem> items);
    void save();

    std::shared_ptr<PosRepository> m_repository;
    ErrorToast m_showError;
};
