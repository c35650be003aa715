#include "features/pos/presentation/cubits/pos_cart_cubit.h"

#include "features/pos/domain/repositories/pos_repository.h"
#include "features/pos/presentation/utils/pos_format_utils.h"
#include "platform/async/detach.h"

#include <QDateTime>
#include <algorithm>

namespace {

// A sold quantity left over by float steps (1.25 − 1.25) is no line.
constexpr double quantityEpsilon = 1e-9;

QString newLineId(const Product &product)
{
    return QStringLiteral("ci-%1-%2").arg(product.id).arg(QDateTime::currentMSecsSinceEpoch());
}

// The lines left once the sold quantities are taken off.
QList<CartItem> withoutSold(const QList<CartItem> &items, const QList<CartItem> &sold)
{
    QList<CartItem> remaining;
    for (const CartItem &item : items) {
        double left = item.quantity;
        for (const CartItem &soldLine : sold) {
            if (soldLine.id == item.id)
                left -= soldLine.quantity;
        }
        if (left > quantityEpsilon)
            remaining.append(item.withQuantity(left));
    }
    return remaining;
}

// The lines of `now` that `before` did not have: added while the stored cart was loading.
QList<CartItem> linesAddedSince(const QList<CartItem> &before, const QList<CartItem> &now,
                                const QList<CartItem> &stored)
{
    QList<CartItem> added;
    for (const CartItem &item : now) {
        const auto sameLine = [&](const CartItem &other) { return other.id == item.id; };
        if (std::none_of(before.begin(), before.end(), sameLine) &&
            std::none_of(stored.begin(), stored.end(), sameLine))
            added.append(item);
    }
    return added;
}

QCoro::Task<void> ignoreResult(QCoro::Task<bool> task)
{
    co_await std::move(task);
}

} // namespace

PosCartCubit::PosCartCubit(std::shared_ptr<PosRepository> repository, ErrorToast showError,
                           QObject *parent)
    : Cubit(PosCartState{}, parent)
    , m_repository(std::move(repository))
    , m_showError(std::move(showError))
{
    detach(initialLoad());
}

PosCartCubit::~PosCartCubit() = default;

QCoro::Task<void> PosCartCubit::initialLoad()
{
    // The stored cart comes from the device: it does not wait for the counters' request.
    co_await loadStoredCart();
    co_await loadOrderCounts();
}

QCoro::Task<void> PosCartCubit::loadStoredCart()
{
    const auto guard = this->guard();
    const auto repository = m_repository;
    const QList<CartItem> before = state().items;
    QList<CartItem> stored = co_await repository->getActiveCart();
    if (!guard)
        co_return;
    // Lines the seller added while the stored cart loaded stay, after the stored ones: their
    // own save could not be written before the stored cart was read.
    const QList<CartItem> added = linesAddedSince(before, state().items, stored);
    PosCartState next = state();
    next.items = std::move(stored);
    next.items.append(added);
    next.isSheetExpanded = false;
    if (next.items.isEmpty())
        next.sidePanelView = PosSidePanelView::cart;
    emitState(std::move(next));
    if (!added.isEmpty())
        save();
}

void PosCartCubit::save()
{
    detach(ignoreResult(m_repository->saveActiveCart(state().items)));
}

void PosCartCubit::emitItems(QList<CartItem> items)
{
    emitItemsUnsaved(std::move(items));
    save();
}

void PosCartCubit::emitItemsUnsaved(QList<CartItem> items)
{
    PosCartState next = state();
    next.items = std::move(items);
    if (next.items.isEmpty()) {
        next.isSheetExpanded = false;
        next.sidePanelView = PosSidePanelView::cart;
    }
    emitState(std::move(next));
}

void PosCartCubit::addProduct(const Product &product, double quantity)
{
    if (quantity <= 0)
        return;
    QList<CartItem> items = state().items;
    const auto line = std::find_if(items.begin(), items.end(), [&](const CartItem &item) {
        return item.product.id == product.id;
    });
    const double existing = line == items.end() ? 0 : line->quantity;
    if (product.manageInventory && product.currentStock < existing + quantity)
        return;
    if (line == items.end())
        items.append(CartItem{.id = newLineId(product), .product = product, .quantity = quantity});
    else
        *line = line->withQuantity(existing + quantity);
    emitItems(std::move(items));
}

void PosCartCubit::updateQuantity(const QString &lineId, double quantity)
{
    if (quantity <= 0) {
        removeItem(lineId);
        return;
    }
    QList<CartItem> items = state().items;
    const auto line = std::find_if(items.begin(), items.end(),
                                   [&](const CartItem &item) { return item.id == lineId; });
    if (line == items.end())
        return;
    if (line->product.manageInventory && line->product.currentStock < quantity)
        return;
    *line = line->withQuantity(quantity);
    emitItems(std::move(items));
}

void PosCartCubit::incrementQuantity(const QString &lineId)
{
    for (const CartItem &item : state().items) {
        if (item.id == lineId) {
            updateQuantity(lineId, item.quantity + cartQuantityStep(item.product));
            return;
        }
    }
}

void PosCartCubit::decrementQuantity(const QString &lineId)
{
    for (const CartItem &item : state().items) {
        if (item.id == lineId) {
            updateQuantity(lineId, item.quantity - cartQuantityStep(item.product));
            return;
        }
    }
}

void PosCartCubit::removeItem(const QString &lineId)
{
    QList<CartItem> items = state().items;
    if (items.removeIf([&](const CartItem &item) { return item.id == lineId; }) == 0)
        return;
    emitItems(std::move(items));
}

void PosCartCubit::removeProduct(const QString &productId)
{
    QList<CartItem> items = state().items;
    if (items.removeIf([&](const CartItem &item) { return item.product.id == productId; }) == 0)
        return;
    emitItems(std::move(items));
}

void PosCartCubit::clearCart()
{
    emitItems({});
}

QCoro::Task<void> PosCartCubit::clearSoldItems(QList<CartItem> sold)
{
    const auto guard = this->guard();
    const QList<CartItem> remaining = withoutSold(state().items, sold);
    const auto repository = m_repository;
    co_await repository->saveActiveCart(remaining);
    if (!guard)
        co_return;
    // Lines changed while the cart was being saved keep their change.
    QList<CartItem> current = withoutSold(state().items, sold);
    const bool changedMeanwhile = current != remaining;
    emitItemsUnsaved(std::move(current));
    if (changedMeanwhile)
        save();
}

bool PosCartCubit::checkStockLimit(const Product &product, double requested,
                                   double excludeFromStock)
{
    if (!product.manageInventory || requested <= product.currentStock)
        return true;
    const double inCart = state().quantityForProduct(product.id) - excludeFromStock;
    const double available = std::max(0.0, product.currentStock - inCart);
    if (m_showError)
        m_showError(QStringLiteral("Maximum available stock is ") + formatPosQuantity(available));
    return false;
}

QCoro::Task<void> PosCartCubit::holdOrder()
{
    if (state().isEmpty() || state().isHolding)
        co_return;
    const auto guard = this->guard();
    PosCartState holding = state();
    holding.isHolding = true;
    emitState(holding);
    const auto repository = m_repository;
    try {
        co_await repository->holdOrder(holding.items);
        const PosOrderCounts counts = co_await repository->getOrderCounts();
        if (!guard)
            co_return;
        PosCartState next = state();
        next.items.clear();
        next.isSheetExpanded = false;
        next.sidePanelView = PosSidePanelView::cart;
        next.orderCounts = counts;
        next.isHolding = false;
        emitState(std::move(next));
        save();
    } catch (const std::exception &) {
        if (!guard)
            co_return;
        PosCartState next = state();
        next.isHolding = false;
        emitState(std::move(next));
    }
}

void PosCartCubit::restoreHeldItems(const QList<CartItem> &items)
{
    if (items.isEmpty())
        return;
    PosCartState next = state();
    next.items = items;
    next.isSheetExpanded = false;
    next.expandSheetOnNextPosVisit = true;
    emitState(std::move(next));
    save();
}

bool PosCartCubit::consumeExpandSheetOnVisit()
{
    if (!state().expandSheetOnNextPosVisit)
        return false;
    PosCartState next = state();
    next.expandSheetOnNextPosVisit = false;
    next.isSheetExpanded = true;
    emitState(std::move(next));
    return true;
}

void PosCartCubit::collapseSheet()
{
    PosCartState next = state();
    next.isSheetExpanded = false;
    emitState(std::move(next));
}

void PosCartCubit::toggleSheetExpanded()
{
    if (state().isEmpty())
        return;
    PosCartState next = state();
    next.isSheetExpanded = !next.isSheetExpanded;
    emitState(std::move(next));
}

void PosCartCubit::showSidePanelCart()
{
    PosCartState next = state();
    next.sidePanelView = PosSidePanelView::cart;
    emitState(std::move(next));
}

void PosCartCubit::showSidePanelCheckout()
{
    if (state().isEmpty())
        return;
    PosCartState next = state();
    next.sidePanelView = PosSidePanelView::checkout;
    emitState(std::move(next));
}

QCoro::Task<void> PosCartCubit::loadOrderCounts()
{
    const auto guard = this->guard();
    const auto repository = m_repository;
    try {
        const PosOrderCounts counts = co_await repository->getOrderCounts();
        if (!guard)
            co_return;
        PosCartState next = state();
        next.orderCounts = counts;
        emitState(std::move(next));
    } catch (const std::exception &) {
        // The counters keep their last known values.
    }
}
