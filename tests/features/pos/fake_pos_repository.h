/*
 * Answers the order repository's calls from public fields that a test fills beforehand and
 * inspects afterwards. Carts, unanswered orders and unprinted receipts are written and read back
 * through hashes keyed by user and shop, while held orders sit in one list for every scope. Flags
 * and counters choose failures and show how far a call has come. Several methods sleep on a timer
 * before answering, so a test needs a running event loop, as QCoro::waitFor or a polling wait
 * gives it. Fields read after such a sleep can still be changed while the call waits.
 */
#pragma once

#include "core/localization/app_localizations.h"
#include "features/pos/domain/repositories/pos_repository.h"

#include <QCoro/QCoroTimer>
#include <QHash>
#include <QTimer>

// GCC 12 moves from a member named in co_return; every answer below is returned as a copy.
// An order repository in memory: records what it was asked, answers what the test set. The
// device's carts are kept per scope, as the device store keeps them; `scope` is the session's.
class FakePosRepository : public PosRepository
{
public:
    SaleScope scope{.userId = "u-1", .shopId = "1"};
    QHash<QString, QList<CartItem>> carts;                        // by scopeKey
    // A scope without an entry has no unanswered order; saving an empty request removes the entry.
    QHash<QString, std::optional<UnansweredOrder>> unanswered; // by scopeKey
    QHash<QString, QList<BookedSale>> unprinted;                  // by scopeKey
    QList<PosCheckoutRequest> checkoutRequests;
    Either<Failure, PosCheckoutResult> checkoutOutcome =
        Either<Failure, PosCheckoutResult>::right(PosCheckoutResult{.invoiceNumber = "INV-1"});
    // An empty list is a successful answer; std::nullopt makes getCustomers() fail.
    std::optional<QList<PosCustomer>> customers = QList<PosCustomer>{};
    PosOrderCounts counts;
    // The successful saves in order, across scopes, where `carts` keeps just the latest of each.
    QList<QList<CartItem>> savedCarts;
    int failSaves = 0; // the next saves that fail
    bool failHold = false;
    int saveDelayMs = 0;
    int savesInFlight = 0; // saves begun and not yet answered
    int checkoutDelayMs = 1;
    int loadDelayMs = 0;
    // Raised after the load delay, so a test can wait for a load to have been answered and not
    // merely begun.
    int activeCartAnswers = 0;
    QList<HeldOrder> heldOrders;
    bool failHeldSummary = false;
    // Raised as soon as the list is asked for, so comparing it before and after an action shows
    // whether a reload took place.
    int heldOrdersReads = 0;

    // For the default scope the key is "u-1/1".
    static QString scopeKey(const SaleScope &of) { return of.userId + '/' + of.shopId; }
    // Asking for an unknown scope adds an empty cart for it. Use the reference at once: adding
    // another scope's cart to the hash can move the entries.
    QList<CartItem> &cartOf(const SaleScope &of) { return carts[scopeKey(of)]; }
    QList<CartItem> &storedCart() { return cartOf(scope); }

    SaleScope currentScope() const override { return scope; }
    QCoro::Task<Either<Failure, PosCheckoutResult>> checkout(PosCheckoutRequest request) override
    {
        checkoutRequests.append(request);
        // Fixed before the sleep, so a test that changes checkoutOutcome while a checkout waits
        // affects the next request and not this one.
        const Either<Failure, PosCheckoutResult> outcome = checkoutOutcome;
        co_await QCoro::sleepFor(std::chrono::milliseconds(checkoutDelayMs));
        co_return outcome;
    }
    QCoro::Task<Either<Failure, QList<PosCustomer>>> getCustomers() override
    {
        if (!customers)
            co_return failed<QList<PosCustomer>>("Failed to load customers");
        co_return Either<Failure, QList<PosCustomer>>::right(*customers);
    }
    QCoro::Task<Either<Failure, PosOrderCounts>> getOrderCounts() override
    {
        co_return Either<Failure, PosOrderCounts>::right(counts);
    }
    QCoro::Task<Either<Failure, bool>> saveActiveCart(SaleScope of, QList<CartItem> items) override
    {
        // Counted before the sleep and released after it, also when the save then fails, so the
        // counter returns to 0 on both paths.
        ++savesInFlight;
        // With no delay the save finishes without suspending, and the caller has its answer
        // without a turn of the event loop.
        if (saveDelayMs > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(saveDelayMs));
        --savesInFlight;
        // Checked after the delay, so a save already waiting can still be made to fail. With
        // failSaves at 2, this save and the next fail and the third is stored. A failed save
        // leaves both savedCarts and the stored cart as they were.
        if (failSaves > 0) {
            --failSaves;
            co_return Either<Failure, bool>::left(
                Failure::server(AppLocalizations::tr(QStringLiteral("pos_cart_not_saved"))));
        }
        savedCarts.append(items);
        cartOf(of) = items;
        co_return done();
    }
    // A save that lands during the load delay is not in the answer, which lets a test produce a
    // load that is out of date when it arrives.
    QCoro::Task<Either<Failure, QList<CartItem>>> getActiveCart(SaleScope of) override
    {
        const QList<CartItem> stored = cartOf(of); // read when asked, as the device store is
        if (loadDelayMs > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(loadDelayMs));
        ++activeCartAnswers;
        co_return Either<Failure, QList<CartItem>>::right(stored);
    }
    QCoro::Task<Either<Failure, std::optional<UnansweredOrder>>>
    getUnansweredOrder(SaleScope of) override
    {
        co_return Either<Failure, std::optional<UnansweredOrder>>::right(
            unanswered.value(scopeKey(of)));
    }
    QCoro::Task<Either<Failure, bool>>
    saveUnansweredOrder(SaleScope of, std::optional<PosCheckoutRequest> request) override
    {
        if (request)
            unanswered.insert(scopeKey(of), UnansweredOrder{.sent = request});
        else
            unanswered.remove(scopeKey(of));
        co_return done();
    }
    QCoro::Task<Either<Failure, QList<BookedSale>>> getUnprintedReceipts(SaleScope of) override
    {
        co_return Either<Failure, QList<BookedSale>>::right(unprinted.value(scopeKey(of)));
    }
    QCoro::Task<Either<Failure, bool>> keepUnprintedReceipt(SaleScope of, BookedSale sale) override
    {
        QList<BookedSale> &kept = unprinted[scopeKey(of)];
        // Keeping a receipt again replaces the earlier one with the same idempotency key and moves
        // it to the end, so a retried sale is listed once.
        kept.removeIf(
            [&](const BookedSale &s) { return s.sent.idempotencyKey == sale.sent.idempotencyKey; });
        kept.append(sale);
        co_return done();
    }
    QCoro::Task<Either<Failure, bool>> dropUnprintedReceipt(SaleScope of,
                                                            QString idempotencyKey) override
    {
        // Succeeds even if no receipt has this key, unlike deleteHeldOrder(), which reports a
        // missing order.
        unprinted[scopeKey(of)].removeIf(
            [&](const BookedSale &s) { return s.sent.idempotencyKey == idempotencyKey; });
        co_return done();
    }
    // Raises the held count but does not add to heldOrders; a test that lists or resumes orders
    // fills that list itself. The id is the same for each call.
    QCoro::Task<Either<Failure, HeldOrder>> holdOrder(SaleScope, QList<CartItem> items) override
    {
        if (failHold)
            co_return failed<HeldOrder>("disk full");
        ++counts.heldCount;
        co_return Either<Failure, HeldOrder>::right(
            HeldOrder{.id = "hold-1700000000000", .items = items});
    }
    QCoro::Task<Either<Failure, QList<CartItem>>> heldOrderLines(SaleScope, QString id) override
    {
        // The search runs after the sleep, so an order removed in the meantime is reported as not
        // found.
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        for (const HeldOrder &order : heldOrders) {
            if (order.id == id)
                co_return Either<Failure, QList<CartItem>>::right(order.items);
        }
        co_return failed<QList<CartItem>>("Held order not found");
    }
    QCoro::Task<Either<Failure, bool>> deleteHeldOrder(SaleScope, QString id) override
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        // removeIf() gives the number of entries removed; 0 means the id was unknown, and the list
        // is unchanged.
        if (heldOrders.removeIf([&](const HeldOrder &order) { return order.id == id; }) == 0)
            co_return failed<bool>("Held order not found");
        co_return done();
    }
    QCoro::Task<Either<Failure, QList<HeldOrder>>> getHeldOrders() override
    {
        ++heldOrdersReads;
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        co_return Either<Failure, QList<HeldOrder>>::right(heldOrders);
    }
    QCoro::Task<Either<Failure, HeldOrdersSummary>> getHeldOrdersSummary() override
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (failHeldSummary)
            co_return failed<HeldOrdersSummary>("summary unreadable");
        // Worked out from the current list, so the summary follows a delete or an order appended
        // by the test.
        co_return Either<Failure, HeldOrdersSummary>::right(HeldOrdersSummary::of(heldOrders));
    }
    QCoro::Task<Either<Failure, PaginatedDeliveryOrders>>
    getDeliveryOrders(QString, qint64, QString, QString, int) override
    {
        // The filters are ignored: any shop, status or page gets the same default answer.
        co_return Either<Failure, PaginatedDeliveryOrders>::right({});
    }
    QCoro::Task<Either<Failure, DeliveryOrdersSummary>> getDeliveryOrdersSummary(qint64,
                                                                                 QString) override
    {
        co_return Either<Failure, DeliveryOrdersSummary>::right({});
    }
    QCoro::Task<Either<Failure, DeliveryOrder>> getDeliveryOrder(QString) override
    {
        co_return failed<DeliveryOrder>("Order not found");
    }
    QCoro::Task<Either<Failure, DeliveryOrder>> markDeliveryOrderDelivered(QString) override
    {
        co_return Either<Failure, DeliveryOrder>::right({});
    }
    QCoro::Task<Either<Failure, bool>> cancelDeliveryOrder(QString) override { co_return done(); }
    QCoro::Task<Either<Failure, QList<DeliveryOrder>>> getDeliveryOrdersForShop(qint64) override
    {
        co_return Either<Failure, QList<DeliveryOrder>>::right({});
    }
    QCoro::Task<Either<Failure, DeliveryOrder>> pickDeliveryOrder(QString, QString) override
    {
        co_return Either<Failure, DeliveryOrder>::right({});
    }
    QCoro::Task<Either<Failure, bool>> initFromStorage() override { co_return done(); }

private:
    // T appears only in the return type, so callers have to name it, as in failed<bool>("...").
    template <typename T> static Either<Failure, T> failed(const char *message)
    {
        return Either<Failure, T>::left(Failure::server(QString::fromUtf8(message)));
    }
    static Either<Failure, bool> done() { return Either<Failure, bool>::right(true); }
};
