#pragma once

#include "core/network/failures.h"
#include "features/pos/domain/entities/held_order.h"
#include "features/pos/domain/entities/sale_scope.h"
#include "platform/either.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <functional>
#include <memory>

class PosLocalDataSource;

// The held orders of a user at a shop, newest first, with the number of the last one (counting
// up to the largest int, then staying there; a stored number that cannot be read gives way to the
// largest number on the list, so no new order repeats one held). Each change names its scope; the
// list shown is the current scope's. The list of the scope in use is read from the device store
// when that scope is first used (waiting for the store to open) and every change is written through
// before the operation completes.
class HeldOrderBook
{
public:
    using ScopeProvider = std::function<SaleScope()>;

    HeldOrderBook(std::shared_ptr<PosLocalDataSource> store, ScopeProvider currentScope);

    // Opens the store and reads the current scope's orders, dropping the legacy entry
    // "hold-1" (and storing the list without it).
    QCoro::Task<void> initFromStorage();

    // Fails with the text table's "pos_hold_empty", or "pos_hold_not_saved" when the order
    // cannot be stored (the list then stays as it was).
    QCoro::Task<Either<Failure, HeldOrder>> hold(SaleScope scope, QList<CartItem> items);
    // The order's lines; the order stays on the list. Fails with "pos_held_order_not_found".
    QCoro::Task<Either<Failure, QList<CartItem>>> lines(SaleScope scope, QString id);
    // Removes every order with that id; an unknown id changes nothing. Fails when the shorter
    // list cannot be stored (the list then stays as it was).
    QCoro::Task<Either<Failure, bool>> remove(SaleScope scope, QString id);
    // The current scope's.
    QCoro::Task<QList<HeldOrder>> orders();

    // The orders of the scope read last, without waiting for the store.
    int count() const { return static_cast<int>(m_orders.size()); }

    // Size tag, GST in whole rupees and totals of a new held order numbered `number`.
    static HeldOrder build(const QList<CartItem> &items, int number, const QDateTime &now);

private:
    // Reads the scope's list when another scope (or none) was read last.
    QCoro::Task<void> use(SaleScope scope);

    std::shared_ptr<PosLocalDataSource> m_store;
    ScopeProvider m_currentScope;
    std::optional<SaleScope> m_scope;
    QList<HeldOrder> m_orders;
    int m_sequence = 1;
};
