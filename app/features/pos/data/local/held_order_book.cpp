/*
 * Keeps the held sales of one user and shop at a time in memory and writes changes through to
 * PosLocalDataSource. Operations that need the list first await use(), which swaps in the scope's
 * orders and last number if another scope was loaded. hold and remove change the list in memory,
 * save it, and put the earlier list back when the save fails. Another scope can be loaded during a
 * save, so they compare m_scope again before touching the members afterwards.
 */
#include "features/pos/data/local/held_order_book.h"

#include "core/localization/app_localizations.h"
#include "core/network/failures.h"
#include "core/theme/content_colours.h"
#include "core/utils/checked_number.h"
#include "core/utils/pos_format_utils.h"
#include "core/utils/shop_time.h"
#include "features/pos/data/local/pos_local_data_source.h"

#include <QDateTime>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString legacyHeldOrderId = u"hold-1"_s;
constexpr quint32 indigo = AppColors::brandIndigo;
constexpr double largeOrderTotal = 3000;

// Units or money alone can make an order large: one unit at 3000 is large, two units at 2999 are
// medium.
HeldOrderSize sizeOf(int units, double total)
{
    if (units > 2 || total >= largeOrderTotal)
        return HeldOrderSize::large;
    return units == 2 ? HeldOrderSize::medium : HeldOrderSize::small;
}

// The largest number on the list, 1 when there is none.
int largestNumber(const QList<HeldOrder> &orders)
{
    int largest = 1;
    for (const HeldOrder &order : orders)
        largest = std::max(largest, order.displayIndex);
    return largest;
}

} // namespace

HeldOrderBook::HeldOrderBook(std::shared_ptr<PosLocalDataSource> store, ScopeProvider currentScope)
    : m_store(std::move(store))
    , m_currentScope(std::move(currentScope))
{
}

QCoro::Task<void> HeldOrderBook::initFromStorage()
{
    const SaleScope scope = m_currentScope();
    co_await use(scope);
}

QCoro::Task<void> HeldOrderBook::use(SaleScope scope)
{
    const auto store = m_store;
    co_await store->init();
    if (m_scope == scope)
        co_return;
    // These three members are set with no await between them, so no other operation sees one
    // scope's orders with another's number.
    m_scope = scope;
    m_orders = store->loadHeldOrders(scope);
    // The fallback counts only when the stored number is unreadable: with orders 4 and 7 held it
    // gives 7, and the next one is 8.
    m_sequence = store->loadHeldOrderSequence(scope).value_or(largestNumber(m_orders));
    // Saves only if an entry was dropped. The result is not checked; if the write fails, the next
    // load drops the entry again.
    if (m_orders.removeIf([](const HeldOrder &order) { return order.id == legacyHeldOrderId; }))
        co_await store->saveHeldOrders(scope, m_orders);
}

HeldOrder HeldOrderBook::build(const QList<CartItem> &items, int number, const QDateTime &now)
{
    // The GST the cart showed, to the paisa: the held bill is the bill that was rung up.
    double subtotal = 0;
    double gst = 0;
    for (const CartItem &item : items) {
        subtotal += item.product.price * item.quantity;
        gst += item.product.price * item.quantity * (item.product.gstRate / 100);
    }
    // Rounded once over the whole bill, not per line: three lines of 2.48 at 5% have 0.124 GST
    // each, giving 0.37 rather than three times 0.12.
    gst = roundPosMoney(gst);
    const double total = subtotal + gst;
    return HeldOrder{
        .id = u"hold-%1"_s.arg(now.toMSecsSinceEpoch()),
        .orderNumber = u"Order-%1"_s.arg(number),
        .displayIndex = number,
        .customerName = u"Walk-in Customer"_s,
        .avatarColorValue = indigo,
        .items = items,
        .subtotal = subtotal,
        .gst = gst,
        .total = total,
        .heldAt = now,
        .sizeTag = sizeOf(wholeUnitCount(items), total),
    };
}

QCoro::Task<Either<Failure, HeldOrder>> HeldOrderBook::hold(SaleScope scope, QList<CartItem> items)
{
    using Answer = Either<Failure, HeldOrder>;
    if (items.isEmpty())
        co_return Answer::left(Failure::server(AppLocalizations::tr(u"pos_hold_empty"_s)));
    co_await use(scope);
    const auto store = m_store;
    const QList<HeldOrder> before = m_orders;
    const int number = CheckedNumber::sum(m_sequence, 1);
    const HeldOrder order = build(items, number, ShopTime::now());
    m_orders.prepend(order);
    const bool saved = co_await store->saveHeldOrders(scope, m_orders);
    if (!saved) {
        // If another scope was loaded during the save, m_orders now holds its list, which this
        // scope's must not replace.
        if (m_scope == scope)
            m_orders = before;
        co_return Answer::left(Failure::server(AppLocalizations::tr(u"pos_hold_not_saved"_s)));
    }
    // The number moves on only after the order is stored: with 7 as the last, a failed hold leaves
    // 7, and the next try is 8 again.
    if (m_scope == scope)
        m_sequence = number;
    // The order is already on the device here, so a failure to store the number does not fail the
    // hold.
    co_await store->saveHeldOrderSequence(scope, number);
    co_return Answer::right(order);
}

QCoro::Task<Either<Failure, QList<CartItem>>> HeldOrderBook::lines(SaleScope scope, QString id)
{
    using Answer = Either<Failure, QList<CartItem>>;
    co_await use(scope);
    for (const HeldOrder &order : m_orders) {
        if (order.id == id)
            co_return Answer::right(order.items);
    }
    co_return Answer::left(Failure::server(AppLocalizations::tr(u"pos_held_order_not_found"_s)));
}

QCoro::Task<Either<Failure, bool>> HeldOrderBook::remove(SaleScope scope, QString id)
{
    co_await use(scope);
    const auto store = m_store;
    const QList<HeldOrder> before = m_orders;
    // With no match the unchanged list is still written, and that write decides the answer.
    m_orders.removeIf([&](const HeldOrder &order) { return order.id == id; });
    const bool saved = co_await store->saveHeldOrders(scope, m_orders);
    if (!saved) {
        if (m_scope == scope)
            m_orders = before;
        co_return Either<Failure, bool>::left(
            Failure::server(AppLocalizations::tr(u"pos_held_orders_not_saved"_s)));
    }
    co_return Either<Failure, bool>::right(true);
}

QCoro::Task<QList<HeldOrder>> HeldOrderBook::orders()
{
    const SaleScope scope = m_currentScope();
    co_await use(scope);
    co_return QList<HeldOrder>(m_orders);
}
