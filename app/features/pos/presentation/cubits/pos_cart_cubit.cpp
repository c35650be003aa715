/*
 * Holds the sale screen's cart and keeps it in step with the copy stored for each scope, a user
 * and shop pair. `loadStoredCart` brings a scope's lines into the state and sets `m_loaded`; edits
 * pass `takesChanges`, are shown at once and are then saved through `write`, which queues failed
 * saves for a retry. A checkout runs from `orderSending` to `orderAnswered`, with a stored mark
 * for the order in between. Coroutines compare the guard and the scope again after a wait, because
 * the cubit may be gone or the shop changed.
 */
#include "features/pos/presentation/cubits/pos_cart_cubit.h"

#include "core/localization/app_localizations.h"
#include "core/network/failures.h"
#include "core/utils/pos_format_utils.h"
#include "features/pos/domain/repositories/pos_repository.h"
#include "platform/async/detach.h"

#include <QDateTime>
#include <algorithm>

namespace {

// A sold quantity left over by float steps (1.25 − 1.25) is no line.
constexpr double quantityEpsilon = 1e-9;

// Product "7" added at millisecond 1000 gets "ci-7-1000". A product sold and later added again has
// a new id, so clearing the earlier sale does not touch the new line.
QString newLineId(const Product &product)
{
    return QStringLiteral("ci-%1-%2").arg(product.id).arg(QDateTime::currentMSecsSinceEpoch());
}

// The lines left once the sold quantities are taken off.
QList<CartItem> withoutSold(const QList<CartItem> &items, const QList<CartItem> &sold)
{
    QList<CartItem> remaining;
    for (const CartItem &item : items) {
        // Matching goes by line id: a line sent with 2 and raised to 3 since then keeps 1. A line
        // that ends at zero or below drops out.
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
        // A line that was there before the load is not an addition even if its quantity changed,
        // and one that is also stored must not appear twice.
        if (std::none_of(before.begin(), before.end(), sameLine) &&
            std::none_of(stored.begin(), stored.end(), sameLine))
            added.append(item);
    }
    return added;
}

// The line break keeps the two parts apart: without it user "a1" with shop "b" and user "a" with
// shop "1b" would share a key.
QString keyOf(const SaleScope &scope)
{
    return scope.userId + QLatin1Char('\n') + scope.shopId;
}

// Marks the scope's order as sent without an answer yet. A retry goes under the mark its first
// attempt left; a mark that could not be stored gives way to the one before it: the settings keep
// the mark in memory even when the file was not written, and a later write would store it for an
// order that never left. Nothing goes over a mark that cannot be read: it may be a booked sale's.
QCoro::Task<Either<Failure, bool>> markOnItsWay(std::shared_ptr<PosRepository> repository,
                                                SaleScope scope, PosCheckoutRequest request)
{
    const Either<Failure, std::optional<UnansweredOrder>> previous =
        co_await repository->getUnansweredOrder(scope);
    if (previous.isLeft())
        co_return Either<Failure, bool>::left(previous.leftValue());
    const std::optional<UnansweredOrder> &mark = previous.rightValue();
    // A mark without its request is the unreadable one, so the new order is refused with the
    // mark's own text.
    if (mark && !mark->sent)
        co_return Either<Failure, bool>::left(
            Failure::server(AppLocalizations::tr(mark->textKey())));
    const std::optional<PosCheckoutRequest> before = mark ? mark->sent : std::nullopt;
    const Either<Failure, bool> stored = co_await repository->saveUnansweredOrder(scope, request);
    // The outcome of putting the old mark back is not looked at; the caller gets the failure of
    // the first write.
    if (stored.isLeft())
        co_await repository->saveUnansweredOrder(scope, before);
    co_return stored;
}

PosCartState initialState(const PosRepository &repository)
{
    PosCartState state;
    state.scope = repository.currentScope();
    return state;
}

} // namespace

// The base reads `*repository` before the member takes the pointer by move, so the base must stay
// first.
PosCartCubit::PosCartCubit(std::shared_ptr<PosRepository> repository, ErrorToast showError,
                           QObject *parent)
    : Cubit(initialState(*repository), parent)
    , m_repository(std::move(repository))
    , m_showError(std::move(showError))
{
    // The timer fires once per start; `write` starts it again after another failure, so retries go
    // on until a save succeeds.
    m_retry.setSingleShot(true);
    m_retry.setInterval(saveRetryDelay);
    connect(&m_retry, &QTimer::timeout, this, &PosCartCubit::retryUnsaved);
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
    const SaleScope scope = repository->currentScope();
    // If load 1 is still waiting when load 2 starts, load 1 finds the number at 2 and drops its
    // result.
    const quint64 generation = ++m_loadGeneration;
    // Lets `takesChanges` see that this scope is already being loaded, so repeated taps do not
    // start further loads.
    m_loading = scope;
    // Taken before the first wait, so that lines added during the load can be told from those
    // already shown.
    const QList<CartItem> before = state().items;
    const Either<Failure, QList<CartItem>> stored = co_await repository->getActiveCart(scope);
    const Either<Failure, std::optional<UnansweredOrder>> unanswered =
        co_await repository->getUnansweredOrder(scope);
    const Either<Failure, QList<BookedSale>> unprinted =
        co_await repository->getUnprintedReceipts(scope);
    // Only the newest load counts, and only while its scope is still the current one.
    if (!guard || generation != m_loadGeneration)
        co_return;
    // Cleared before the scope check: if the shop has changed, the next edit must be free to start
    // a load.
    m_loading.reset();
    if (repository->currentScope() != scope)
        co_return;
    if (stored.isLeft() || unanswered.isLeft() || unprinted.isLeft()) {
        // Not loaded: nothing is saved over what the device keeps for the scope.
        if (m_showError)
            m_showError(stored.isLeft()       ? stored.leftValue().message
                        : unanswered.isLeft() ? unanswered.leftValue().message
                                              : unprinted.leftValue().message);
        co_return;
    }
    PosCartState next = state();
    const bool sameScope = next.scope == scope;
    // Lines the seller added to this scope's cart while it loaded stay, after the stored ones:
    // their own save could not be written before the stored cart was read. Another scope's
    // lines never come along.
    const QList<CartItem> added =
        sameScope ? linesAddedSince(before, next.items, stored.rightValue()) : QList<CartItem>();
    next.scope = scope;
    next.unansweredOrder = unanswered.rightValue();
    next.unprintedReceipts = unprinted.rightValue();
    next.items = stored.rightValue();
    next.items.append(added);
    next.isSheetExpanded = false;
    if (!sameScope) {
        next.sidePanelView = PosSidePanelView::cart;
        next.expandSheetOnNextPosVisit = false;
    }
    // An empty cart has nothing to check out, so the panel does not stay on checkout.
    if (next.items.isEmpty())
        next.sidePanelView = PosSidePanelView::cart;
    // Must be set before `save()` below, which writes nothing while `m_loaded` differs from the
    // shown scope.
    m_loaded = scope;
    emitState(std::move(next));
    // Without additions the device already holds just these lines.
    if (!added.isEmpty())
        save();
}

// True when the scope whose stored cart was read, the scope shown and the repository's current
// scope are all the same.
bool PosCartCubit::holdsCurrentScope() const
{
    return m_loaded == state().scope && state().scope == m_repository->currentScope();
}

// Asked before an edit, and not a plain query: it may start a load or show an error. An edit
// during a load of the shown scope is accepted, as `loadStoredCart` merges it.
bool PosCartCubit::takesChanges()
{
    const SaleScope current = m_repository->currentScope();
    if (state().scope != current) {
        // The cart on screen belongs to another shop or user, so the edit is dropped without a
        // message while the right cart is fetched.
        if (m_loading != current)
            detach(loadStoredCart());
        return false;
    }
    if (state().unansweredOrder) {
        if (m_showError)
            m_showError(AppLocalizations::tr(state().unansweredOrder->textKey()));
        return false;
    }
    return true;
}

void PosCartCubit::save()
{
    // Before its stored cart has been read, the load saves what was added meanwhile.
    if (m_loaded != state().scope)
        return;
    detach(write(state().scope, state().items));
}

// Saves the given lines for the scope, which need not be the one on screen. The result is this
// write's own outcome, even if a newer write has overtaken it.
QCoro::Task<bool> PosCartCubit::write(SaleScope scope, QList<CartItem> items)
{
    const auto guard = this->guard();
    const auto repository = m_repository;
    const QString key = keyOf(scope);
    const quint64 writeNumber = ++m_writes;
    // Numbers run across all scopes, but the latest is kept per scope, so a save for one shop does
    // not make another shop's save look outdated.
    m_latestWrite.insert(key, writeNumber);
    const Either<Failure, bool> written = co_await repository->saveActiveCart(scope, items);
    // If writes 4 and 5 are for the same scope, a late failure of 4 must not queue its old lines
    // for a retry over those of 5.
    if (!guard || m_latestWrite.value(key) != writeNumber)
        co_return written.isRight();
    if (written.isRight()) {
        m_unsaved.remove(key);
        co_return true;
    }
    // The seller is told once: while something is waiting to be retried, further failures stay
    // silent.
    const bool firstFailure = m_unsaved.isEmpty();
    // Replaces what was queued for the scope, so a retry sends the newer lines.
    m_unsaved.insert(key, {scope, std::move(items)});
    if (firstFailure && m_showError)
        m_showError(written.leftValue().message);
    m_retry.start();
    co_return false;
}

void PosCartCubit::retryUnsaved()
{
    // Works on a copy, because `write` adds to and removes from `m_unsaved` while the loop runs.
    const auto unsaved = m_unsaved;
    for (const auto &[scope, items] : unsaved)
        detach(write(scope, items));
}

// The lines are shown before they are stored; a failed save does not take them back from the
// screen.
void PosCartCubit::emitItems(QList<CartItem> items)
{
    emitItemsUnsaved(std::move(items));
    save();
}

// For callers that handle the saving themselves, such as `clearSoldItems`, which has already
// written the lines. An emptied cart also closes the sheet and leaves checkout.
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
    if (quantity <= 0 || !takesChanges())
        return;
    QList<CartItem> items = state().items;
    const auto line = std::find_if(items.begin(), items.end(), [&](const CartItem &item) {
        return item.product.id == product.id;
    });
    const double existing = line == items.end() ? 0 : line->quantity;
    // Counts what the line already holds: with a stock of 5 and 4 in the cart, adding 2 asks for 6
    // and is ignored.
    if (product.manageInventory && product.currentStock < existing + quantity)
        return;
    // A product has one line here, so adding it again raises that line and keeps its id.
    if (line == items.end())
        items.append(CartItem{.id = newLineId(product), .product = product, .quantity = quantity});
    else
        *line = line->withQuantity(existing + quantity);
    emitItems(std::move(items));
}

// Takes the new total, not a difference. Zero or less removes the line.
void PosCartCubit::updateQuantity(const QString &lineId, double quantity)
{
    if (quantity <= 0) {
        removeItem(lineId);
        return;
    }
    if (!takesChanges())
        return;
    QList<CartItem> items = state().items;
    const auto line = std::find_if(items.begin(), items.end(),
                                   [&](const CartItem &item) { return item.id == lineId; });
    if (line == items.end())
        return;
    // Compares with the stock held in the line's own product, and leaves the line as it was when
    // that is too low.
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
            // Stops here because `updateQuantity` may have replaced the list the loop is walking.
            return;
        }
    }
}

void PosCartCubit::decrementQuantity(const QString &lineId)
{
    for (const CartItem &item : state().items) {
        if (item.id == lineId) {
            // With a step of 1, a line of 1 goes to 0, which `updateQuantity` turns into a
            // removal.
            updateQuantity(lineId, item.quantity - cartQuantityStep(item.product));
            return;
        }
    }
}

void PosCartCubit::removeItem(const QString &lineId)
{
    if (!takesChanges())
        return;
    QList<CartItem> items = state().items;
    // With no such line there is nothing to show or save.
    if (items.removeIf([&](const CartItem &item) { return item.id == lineId; }) == 0)
        return;
    emitItems(std::move(items));
}

void PosCartCubit::removeProduct(const QString &productId)
{
    if (!takesChanges())
        return;
    QList<CartItem> items = state().items;
    if (items.removeIf([&](const CartItem &item) { return item.product.id == productId; }) == 0)
        return;
    emitItems(std::move(items));
}

void PosCartCubit::clearCart()
{
    if (takesChanges())
        emitItems({});
}

// Takes a booked sale's lines off its cart. It does not ask `takesChanges`, since the sale is done
// and its lines must go even while edits are refused.
QCoro::Task<void> PosCartCubit::clearSoldItems(SaleScope scope, QList<CartItem> sold)
{
    const auto guard = this->guard();
    const auto repository = m_repository;
    if (state().scope != scope || m_loaded != scope) {
        // The sale's cart is no longer on screen: its stored lines lose what was sold.
        const Either<Failure, QList<CartItem>> stored = co_await repository->getActiveCart(scope);
        // If the stored cart cannot be read, nothing is written over it.
        if (!guard || stored.isLeft())
            co_return;
        auto clearing = write(scope, withoutSold(stored.rightValue(), sold));
        co_await std::move(clearing);
        co_return;
    }
    const QList<CartItem> remaining = withoutSold(state().items, sold);
    // Stored before it is shown. `write` itself queues a failed save, so the outcome needs no
    // handling here.
    co_await write(scope, remaining);
    if (!guard || state().scope != scope)
        co_return;
    // Lines changed while the cart was being saved keep their change.
    QList<CartItem> current = withoutSold(state().items, sold);
    // Say 2 were sold and the seller raises the line to 3 during the save: the stored cart is
    // empty, but 1 is left on screen, so it has to be saved again.
    const bool changedMeanwhile = current != remaining;
    emitItemsUnsaved(std::move(current));
    if (changedMeanwhile)
        save();
}

// `requested` is compared with the whole stock, while the message names what is left beside the
// cart. With a stock of 10, 4 in the cart and nothing excluded, a request for 12 fails and the
// text says 6; excluding those 4 makes it 10.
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
    // The Loading check keeps a second tap from parking the same cart twice.
    if (state().isEmpty() || state().holdStatus == ActionStatus::Loading)
        co_return;
    if (!takesChanges()) {
        // Not held: an earlier hold's outcome is not this one's.
        PosCartState refused = state();
        refused.holdStatus = ActionStatus::Initial;
        refused.holdErrorMessage.clear();
        emitState(std::move(refused));
        co_return;
    }
    const auto guard = this->guard();
    PosCartState holding = state();
    holding.holdStatus = ActionStatus::Loading;
    holding.holdErrorMessage.clear();
    // Emitted as a copy, because its scope and items are still needed for the request and the
    // scope check below.
    emitState(holding);
    const auto repository = m_repository;
    const Either<Failure, HeldOrder> held =
        co_await repository->holdOrder(holding.scope, holding.items);
    if (held.isLeft()) {
        if (!guard)
            co_return;
        // The lines are untouched on a failure, so the seller can try again.
        PosCartState next = state();
        next.holdStatus = ActionStatus::Failure;
        next.holdErrorMessage = held.leftValue().message;
        emitState(std::move(next));
        co_return;
    }
    // The order is parked by now, so a failure here costs just the fresh counters and the hold
    // still ends in success.
    const Either<Failure, PosOrderCounts> counts = co_await repository->getOrderCounts();
    if (!guard)
        co_return;
    if (state().scope != holding.scope) {
        // The shop changed meanwhile: the parked cart is emptied where it is stored, and
        // the cart shown now is another one.
        detach(write(holding.scope, {}));
        PosCartState next = state();
        next.holdStatus = ActionStatus::Initial;
        emitState(std::move(next));
        co_return;
    }
    PosCartState next = state();
    next.items.clear();
    next.isSheetExpanded = false;
    next.sidePanelView = PosSidePanelView::cart;
    if (counts.isRight())
        next.orderCounts = counts.rightValue();
    next.holdStatus = ActionStatus::Success;
    emitState(std::move(next));
    save();
}

// Puts a held order's lines in the cart, stores them and then deletes the order. Failures are
// thrown, since `HeldOrdersCubit::resumeOrder` learns of them by catching.
QCoro::Task<void> PosCartCubit::resumeHeldOrder(QString id)
{
    if (!takesChanges())
        throw ServerException(AppLocalizations::tr(QStringLiteral("pos_cart_switching_shop")));
    const auto guard = this->guard();
    const auto repository = m_repository;
    const SaleScope scope = state().scope;
    const Either<Failure, QList<CartItem>> lines = co_await repository->heldOrderLines(scope, id);
    if (lines.isLeft())
        throw ServerException(lines.leftValue().message);
    if (!guard)
        co_return;
    QList<CartItem> items = lines.rightValue();
    // The lines belong to the scope they were read for and must not land in another shop's cart.
    if (state().scope != scope)
        throw ServerException(AppLocalizations::tr(QStringLiteral("pos_cart_switching_shop")));
    if (!items.isEmpty()) {
        PosCartState next = state();
        next.items = items;
        next.isSheetExpanded = false;
        // Picked up by `consumeExpandSheetOnVisit` on the next visit, which then opens the sheet.
        next.expandSheetOnNextPosVisit = true;
        emitState(std::move(next));
    }
    // The order leaves the held list only once its lines are safe in the stored cart.
    auto saving = write(scope, std::move(items));
    // Throwing here leaves the order in the held list, so its lines still exist somewhere on
    // record.
    if (!co_await std::move(saving))
        throw ServerException(AppLocalizations::tr(QStringLiteral("pos_cart_not_saved")));
    const Either<Failure, bool> deleted = co_await repository->deleteHeldOrder(scope, id);
    if (deleted.isLeft())
        throw ServerException(deleted.leftValue().message);
}

// Stores the order's mark and returns whether that worked. After true, `orderAnswered` has to
// follow, as it takes the count down again.
QCoro::Task<bool> PosCartCubit::orderSending(SaleScope scope, PosCheckoutRequest request)
{
    const auto guard = this->guard();
    const auto repository = m_repository;
    // Raised before the wait, so `forgetUnansweredOrder` cannot drop the mark while it is being
    // written.
    ++m_ordersOnTheirWay;
    emit salesOnTheirWayChanged();
    // Only the disk knows while it is on its way: the next customer's lines may still be added.
    const Either<Failure, bool> stored = co_await markOnItsWay(repository, scope, request);
    if (!guard)
        co_return stored.isRight();
    // No `orderAnswered` is expected for an order that was refused, so the count is undone here.
    if (stored.isLeft()) {
        --m_ordersOnTheirWay;
        emit salesOnTheirWayChanged();
        if (m_showError)
            m_showError(stored.leftValue().message);
    }
    co_return stored.isRight();
}

QCoro::Task<void> PosCartCubit::orderAnswered(SaleScope scope, PosCheckoutRequest request,
                                              OrderVerdict verdict)
{
    const auto guard = this->guard();
    const auto repository = m_repository;
    // The sold lines go before the mark does: if the app stops in between, the mark is still there
    // at the next start.
    if (verdict == OrderVerdict::booked)
        co_await clearSoldItems(scope, request.items);
    // Bringing the order into the state makes `takesChanges` refuse edits. The stored mark stays
    // as `orderSending` left it.
    if (verdict == OrderVerdict::unanswered && guard && state().scope == scope) {
        PosCartState next = state();
        next.unansweredOrder = UnansweredOrder{.sent = request};
        emitState(std::move(next));
    }
    // With any other verdict the outcome is known, so the stored mark is removed whichever shop is
    // on screen.
    if (verdict != OrderVerdict::unanswered) {
        const std::optional<PosCheckoutRequest> none;
        co_await repository->saveUnansweredOrder(scope, none);
        // The comparison leaves the state alone when it shows a different order.
        if (guard && state().scope == scope &&
            state().unansweredOrder == UnansweredOrder{.sent = request}) {
            PosCartState next = state();
            next.unansweredOrder.reset();
            emitState(std::move(next));
        }
    }
    if (!guard)
        co_return;
    // Lowered last, so the order counts as on its way until its cart and mark are settled.
    --m_ordersOnTheirWay;
    emit salesOnTheirWayChanged();
}

// Counts a receipt as on its way for as long as the caller keeps a copy of the returned pointer.
std::shared_ptr<const void> PosCartCubit::receiptOnItsWay()
{
    ++m_receiptsOnTheirWay;
    emit salesOnTheirWayChanged();
    // The pointer is null, yet its deleter still runs when the last copy goes. It therefore tests
    // as false: hold it, do not check it. The guard covers a copy that outlives the cubit.
    return std::shared_ptr<const void>(nullptr, [this, alive = guard()](const void *) {
        if (!alive)
            return;
        --m_receiptsOnTheirWay;
        emit salesOnTheirWayChanged();
    });
}

void PosCartCubit::forgetUnansweredOrder()
{
    // While an order is on its way its mark is still needed, so nothing is forgotten until the
    // count is back at zero.
    if (!state().unansweredOrder || m_ordersOnTheirWay > 0)
        return;
    PosCartState next = state();
    next.unansweredOrder.reset();
    emitState(std::move(next));
    detach(m_repository->saveUnansweredOrder(state().scope, std::nullopt));
}

// Touches the device and not the state; `receiptNotPrinted` is what shows the sale. True when it
// was kept. Nothing of the cubit is used after the wait, so no guard is taken.
QCoro::Task<bool> PosCartCubit::receiptOwed(SaleScope scope, BookedSale sale)
{
    const auto repository = m_repository;
    const Either<Failure, bool> kept =
        co_await repository->keepUnprintedReceipt(std::move(scope), std::move(sale));
    co_return kept.isRight();
}

void PosCartCubit::receiptNotPrinted(SaleScope scope, BookedSale sale)
{
    if (state().scope != scope)
        return;
    PosCartState next = state();
    // A sale already offered is replaced and moves to the end, so trying its receipt again does
    // not list it twice.
    next.unprintedReceipts.removeIf([&](const BookedSale &offered) {
        return offered.sent.idempotencyKey == sale.sent.idempotencyKey;
    });
    next.unprintedReceipts.append(std::move(sale));
    emitState(std::move(next));
}

QCoro::Task<void> PosCartCubit::receiptSettled(SaleScope scope, QString idempotencyKey)
{
    const auto guard = this->guard();
    // Dropped from the device even if another shop is on screen by now; in that case just the
    // state is left alone.
    co_await m_repository->dropUnprintedReceipt(scope, idempotencyKey);
    if (!guard || state().scope != scope)
        co_return;
    PosCartState next = state();
    next.unprintedReceipts.removeIf(
        [&](const BookedSale &offered) { return offered.sent.idempotencyKey == idempotencyKey; });
    emitState(std::move(next));
}

// Works once per request: the flag is cleared as the sheet opens, so a second call returns false.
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
    // An empty cart has no sheet to open; `emitItemsUnsaved` closes it when the last line goes.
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
    // Checkout needs at least one line.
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
    const Either<Failure, PosOrderCounts> counts = co_await repository->getOrderCounts();
    // On a failure the counters keep their last known values.
    if (!guard || counts.isLeft())
        co_return;
    // The state is read after the wait, so cart changes made during the request are kept.
    PosCartState next = state();
    next.orderCounts = counts.rightValue();
    emitState(std::move(next));
}
