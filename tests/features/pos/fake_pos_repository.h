#pragma once

#include "features/pos/domain/repositories/pos_repository.h"

#include <QCoro/QCoroTimer>
#include <QHash>
#include <QTimer>
#include <stdexcept>

// GCC 12 moves from a member named in co_return; every answer below is returned as a copy.
// An order repository in memory: records what it was asked, answers what the test set. The
// device's carts are kept per scope, as the device store keeps them; `scope` is the session's.
class FakePosRepository : public PosRepository
{
public:
    SaleScope scope{.userId = "u-1", .shopId = "1"};
    QHash<QString, QList<CartItem>> carts;                        // by scopeKey
    QHash<QString, std::optional<PosCheckoutRequest>> unanswered; // by scopeKey
    QHash<QString, QList<BookedSale>> unprinted;                   // by scopeKey
    QList<PosCheckoutRequest> checkoutRequests;
    Either<Failure, PosCheckoutResult> checkoutOutcome =
        Either<Failure, PosCheckoutResult>::right(PosCheckoutResult{.invoiceNumber = "INV-1"});
    std::optional<QList<PosCustomer>> customers = QList<PosCustomer>{};
    PosOrderCounts counts;
    QList<QList<CartItem>> savedCarts;
    int failSaves = 0; // the next saves that fail
    bool failHold = false;
    int saveDelayMs = 0;
    int savesInFlight = 0; // saves begun and not yet answered
    int checkoutDelayMs = 1;
    int loadDelayMs = 0;
    int activeCartAnswers = 0;
    QList<HeldOrder> heldOrders;
    bool failHeldSummary = false;
    int heldOrdersReads = 0;

    static QString scopeKey(const SaleScope &of) { return of.userId + '/' + of.shopId; }
    QList<CartItem> &cartOf(const SaleScope &of) { return carts[scopeKey(of)]; }
    QList<CartItem> &storedCart() { return cartOf(scope); }

    SaleScope currentScope() const override { return scope; }
    QCoro::Task<Either<Failure, PosCheckoutResult>> checkout(PosCheckoutRequest request) override
    {
        checkoutRequests.append(request);
        const Either<Failure, PosCheckoutResult> outcome = checkoutOutcome;
        co_await QCoro::sleepFor(std::chrono::milliseconds(checkoutDelayMs));
        co_return outcome;
    }
    QCoro::Task<QList<PosCustomer>> getCustomers() override
    {
        if (!customers)
            throw ServerException("Failed to load customers");
        co_return QList<PosCustomer>(*customers);
    }
    QCoro::Task<PosOrderCounts> getOrderCounts() override { co_return counts; }
    QCoro::Task<bool> saveActiveCart(SaleScope of, QList<CartItem> items) override
    {
        ++savesInFlight;
        if (saveDelayMs > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(saveDelayMs));
        --savesInFlight;
        if (failSaves > 0) {
            --failSaves;
            co_return false;
        }
        savedCarts.append(items);
        cartOf(of) = items;
        co_return true;
    }
    QCoro::Task<QList<CartItem>> getActiveCart(SaleScope of) override
    {
        const QList<CartItem> stored = cartOf(of); // read when asked, as the device store is
        if (loadDelayMs > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(loadDelayMs));
        ++activeCartAnswers;
        co_return stored;
    }
    QCoro::Task<std::optional<PosCheckoutRequest>> getUnansweredOrder(SaleScope of) override
    {
        const std::optional<PosCheckoutRequest> stored = unanswered.value(scopeKey(of));
        co_return stored;
    }
    QCoro::Task<bool> saveUnansweredOrder(SaleScope of,
                                          std::optional<PosCheckoutRequest> request) override
    {
        if (request)
            unanswered.insert(scopeKey(of), *request);
        else
            unanswered.remove(scopeKey(of));
        co_return true;
    }
    QCoro::Task<QList<BookedSale>> getUnprintedReceipts(SaleScope of) override
    {
        const QList<BookedSale> stored = unprinted.value(scopeKey(of));
        co_return stored;
    }
    QCoro::Task<bool> keepUnprintedReceipt(SaleScope of, BookedSale sale) override
    {
        QList<BookedSale> &kept = unprinted[scopeKey(of)];
        kept.removeIf([&](const BookedSale &s) {
            return s.sent.idempotencyKey == sale.sent.idempotencyKey;
        });
        kept.append(sale);
        co_return true;
    }
    QCoro::Task<bool> dropUnprintedReceipt(SaleScope of, QString idempotencyKey) override
    {
        unprinted[scopeKey(of)].removeIf(
            [&](const BookedSale &s) { return s.sent.idempotencyKey == idempotencyKey; });
        co_return true;
    }
    QCoro::Task<HeldOrder> holdOrder(SaleScope, QList<CartItem> items) override
    {
        if (failHold)
            throw ServerException("disk full");
        ++counts.heldCount;
        co_return HeldOrder{.id = "hold-1700000000000", .items = items};
    }
    QCoro::Task<QList<CartItem>> heldOrderLines(SaleScope, QString id) override
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        for (const HeldOrder &order : heldOrders) {
            if (order.id == id)
                co_return QList<CartItem>(order.items);
        }
        throw ServerException("Held order not found");
    }
    QCoro::Task<void> deleteHeldOrder(SaleScope, QString id) override
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        takeHeldOrder(id);
    }
    QCoro::Task<QList<HeldOrder>> getHeldOrders() override
    {
        ++heldOrdersReads;
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        co_return QList<HeldOrder>(heldOrders);
    }
    QCoro::Task<HeldOrdersSummary> getHeldOrdersSummary() override
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (failHeldSummary)
            throw ServerException("summary unreadable");
        co_return HeldOrdersSummary::of(heldOrders);
    }
    QCoro::Task<PaginatedDeliveryOrders> getDeliveryOrders(QString, qint64, QString, QString,
                                                           int) override
    {
        co_return {};
    }
    QCoro::Task<DeliveryOrdersSummary> getDeliveryOrdersSummary(qint64, QString) override
    {
        co_return {};
    }
    QCoro::Task<std::optional<DeliveryOrder>> getDeliveryOrder(QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<DeliveryOrder> markDeliveryOrderDelivered(QString) override { co_return {}; }
    QCoro::Task<void> cancelDeliveryOrder(QString) override { co_return; }
    QCoro::Task<QList<DeliveryOrder>> getDeliveryOrdersForShop(qint64) override { co_return {}; }
    QCoro::Task<DeliveryOrder> pickDeliveryOrder(QString, QString) override { co_return {}; }
    QCoro::Task<void> initFromStorage() override { co_return; }

private:
    HeldOrder takeHeldOrder(const QString &id)
    {
        for (qsizetype i = 0; i < heldOrders.size(); ++i) {
            if (heldOrders[i].id == id)
                return heldOrders.takeAt(i);
        }
        throw ServerException("Held order not found");
    }
};
