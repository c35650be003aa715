#pragma once

#include "features/pos/domain/entities/sale_scope.h"
#include "features/pos/domain/repositories/pos_repository.h"

#include <memory>
#include <optional>

class AuthLocalProvider;
class DeliveryOrdersRemoteDataSource;
class HeldOrderBook;
class PosLocalDataSource;
class PosRemoteDataSource;
class ShopCategoryStatsLocalDataSource;

// PosRepository over the service calls (for the session's active shop, read at each call), the
// device store and the held orders (for the scope each call names). A placed order's lines go
// into the shop's category ranking, and its products are announced as sold to the open product
// lists.
class PosRepositoryImpl : public PosRepository
{
public:
    struct Sources
    {
        std::shared_ptr<PosRemoteDataSource> remote;
        std::shared_ptr<DeliveryOrdersRemoteDataSource> deliveries;
        std::shared_ptr<PosLocalDataSource> local;
        std::shared_ptr<HeldOrderBook> heldOrders;
        std::shared_ptr<ShopCategoryStatsLocalDataSource> ranking; // may be null
        std::shared_ptr<AuthLocalProvider> session;
    };

    explicit PosRepositoryImpl(Sources sources);
    ~PosRepositoryImpl() override;

    SaleScope currentScope() const override;
    QCoro::Task<Either<Failure, PosCheckoutResult>> checkout(PosCheckoutRequest request) override;
    QCoro::Task<Either<Failure, QList<PosCustomer>>> getCustomers() override;
    QCoro::Task<Either<Failure, PosOrderCounts>> getOrderCounts() override;

    QCoro::Task<Either<Failure, bool>> saveActiveCart(SaleScope scope,
                                                      QList<CartItem> items) override;
    QCoro::Task<Either<Failure, QList<CartItem>>> getActiveCart(SaleScope scope) override;
    QCoro::Task<Either<Failure, std::optional<UnansweredOrder>>>
    getUnansweredOrder(SaleScope scope) override;
    QCoro::Task<Either<Failure, bool>>
    saveUnansweredOrder(SaleScope scope, std::optional<PosCheckoutRequest> request) override;
    QCoro::Task<Either<Failure, QList<BookedSale>>> getUnprintedReceipts(SaleScope scope) override;
    QCoro::Task<Either<Failure, bool>> keepUnprintedReceipt(SaleScope scope,
                                                            BookedSale sale) override;
    QCoro::Task<Either<Failure, bool>> dropUnprintedReceipt(SaleScope scope,
                                                            QString idempotencyKey) override;

    QCoro::Task<Either<Failure, HeldOrder>> holdOrder(SaleScope scope,
                                                      QList<CartItem> items) override;
    QCoro::Task<Either<Failure, QList<CartItem>>> heldOrderLines(SaleScope scope,
                                                                 QString id) override;
    QCoro::Task<Either<Failure, bool>> deleteHeldOrder(SaleScope scope, QString id) override;
    QCoro::Task<Either<Failure, QList<HeldOrder>>> getHeldOrders() override;
    QCoro::Task<Either<Failure, HeldOrdersSummary>> getHeldOrdersSummary() override;

    QCoro::Task<Either<Failure, PaginatedDeliveryOrders>>
    getDeliveryOrders(QString orderType, qint64 shopId, QString status, QString search,
                      int page) override;
    QCoro::Task<Either<Failure, DeliveryOrdersSummary>>
    getDeliveryOrdersSummary(qint64 shopId, QString orderType) override;
    QCoro::Task<Either<Failure, DeliveryOrder>> getDeliveryOrder(QString id) override;
    QCoro::Task<Either<Failure, DeliveryOrder>> markDeliveryOrderDelivered(QString id) override;
    QCoro::Task<Either<Failure, bool>> cancelDeliveryOrder(QString id) override;
    QCoro::Task<Either<Failure, QList<DeliveryOrder>>>
    getDeliveryOrdersForShop(qint64 shopId) override;
    QCoro::Task<Either<Failure, DeliveryOrder>> pickDeliveryOrder(QString orderId,
                                                                  QString userId) override;

    QCoro::Task<Either<Failure, bool>> initFromStorage() override;

    // The signed-in user at the active shop.
    static SaleScope scopeOf(const AuthLocalProvider &session);
    // The active shop id as a whole number; none when it is empty or not a number.
    static std::optional<qint64> shopIdOf(const AuthLocalProvider &session);

private:
    Sources m_sources;
    // The last known number of pending delivery orders: a sale sent for delivery adds one, a
    // readable count of the service replaces it, a failed read keeps it.
    std::shared_ptr<int> m_pendingDeliveries = std::make_shared<int>(0);
};
