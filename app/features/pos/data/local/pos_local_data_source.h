#pragma once

#include "features/pos/domain/entities/booked_sale.h"
#include "features/pos/domain/entities/cart_item.h"
#include "features/pos/domain/entities/held_order.h"
#include "features/pos/domain/entities/pos_checkout.h"
#include "features/pos/domain/entities/sale_scope.h"
#include "platform/prefs/preferences_store.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <functional>
#include <memory>

// The sale data kept on the device: the active cart, the order sent for it that has no answer
// yet, the booked sales whose receipts have not printed, the held orders and the number of the
// last held order, one set per user and shop. Each list
// is stored as one JSON text per element and is read and written whole; the preferences file is
// replaced atomically on every write.
//
// A list is written only for a scope whose list was read from this store first, so an empty list
// built before start-up finished never replaces the saved one.
class PosLocalDataSource
{
public:
    using StoreOpener = std::function<QCoro::Task<std::shared_ptr<PreferencesStore>>()>;
    explicit PosLocalDataSource(StoreOpener openStore);

    // Opens the store once; later calls do nothing.
    QCoro::Task<void> init();
    bool isReady() const { return m_store != nullptr; }

    // Reads skip an unreadable element and keep the rest (each skip is logged); before init()
    // or without a scope they give an empty list and mark nothing as read.
    QList<CartItem> loadActiveCart(const SaleScope &scope);
    QList<HeldOrder> loadHeldOrders(const SaleScope &scope);
    // 1 when none is stored; a stored whole number beyond an int reads as the nearest int. None
    // when what is stored is no whole number within 64 bits (1e308, 2.5, a text): logged.
    std::optional<int> loadHeldOrderSequence(const SaleScope &scope) const;
    // None when none is stored; a stored mark that does not read (logged) is still a mark, with
    // no order in it.
    std::optional<UnansweredOrder> loadUnansweredOrder(const SaleScope &scope) const;
    QList<BookedSale> loadUnprintedReceipts(const SaleScope &scope);

    // Each write completes with whether the list is on disk; it refuses a scope whose list was
    // not read from this store, and a record that would not read back (a figure or text beyond
    // the service's bounds).
    QCoro::Task<bool> saveActiveCart(SaleScope scope, QList<CartItem> items);
    QCoro::Task<bool> saveHeldOrders(SaleScope scope, QList<HeldOrder> orders);
    QCoro::Task<bool> saveHeldOrderSequence(SaleScope scope, int sequence);
    // None removes it.
    QCoro::Task<bool> saveUnansweredOrder(SaleScope scope,
                                          std::optional<PosCheckoutRequest> request);
    // Adds the sale (in place of one with the same key) or removes the sale of that key; the list
    // is read and its change begun in one step, so two sales answered together both stay.
    QCoro::Task<bool> addUnprintedReceipt(SaleScope scope, BookedSale sale);
    QCoro::Task<bool> removeUnprintedReceipt(SaleScope scope, QString idempotencyKey);

private:
    QString keyOf(const char *base, const SaleScope &scope) const;
    // The texts stored under the scope's key, marked as read; none without a store or scope.
    QStringList readList(const char *base, const SaleScope &scope);
    // None: an entry would not read back, and nothing is written.
    QCoro::Task<bool> saveList(QString key, std::optional<QStringList> texts, const char *what);

    StoreOpener m_openStore;
    std::shared_ptr<PreferencesStore> m_store;
    QSet<QString> m_readKeys;
};
