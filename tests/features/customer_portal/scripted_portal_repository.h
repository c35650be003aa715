#pragma once

#include "features/customer_portal/domain/repositories/customer_portal_repository.h"

#include <QList>
#include <QObject>
#include <memory>

// A portal repository for state holder tests: answers from its members, fails with `failure`
// (a server failure; on checkout one that may have been done) when it is set or `refusal` (the service's reason) on checkout. While
// `hold` is set a call waits until the test answers it with release(). Calls are recorded.
class ScriptedPortalRepository : public CustomerPortalRepository
{
public:
    CustomerDashboardStats stats;
    QList<CustomerOrder> orders;
    QList<CustomerShop> shops;
    QList<CustomerShopProduct> products;
    CustomerProfile profile;
    QString failure;
    QString refusal;
    bool hold = false;

    QList<CustomerShopFilter> shopFilters;
    QList<CustomerCheckoutRequest> checkouts;
    QStringList customerIds;

    ScriptedPortalRepository();
    ~ScriptedPortalRepository() override;

    // Answers held call number `index` (0-based over all held calls).
    void release(int index);
    int heldCount() const;

    QCoro::Task<Either<Failure, CustomerDashboardStats>>
    getDashboardStats(QString customerId) override;
    QCoro::Task<Either<Failure, QList<CustomerOrder>>> getOrders(QString customerId) override;
    QCoro::Task<Either<Failure, QList<CustomerShop>>> getShops(QString customerId,
                                                               CustomerShopFilter filter) override;
    QCoro::Task<Either<Failure, QList<CustomerShopProduct>>>
    getShopProducts(QString shopId) override;
    QCoro::Task<Either<Failure, CustomerProfile>> getProfile(QString customerId) override;
    QCoro::Task<Either<Failure, CustomerOrder>>
    placeOrder(QString customerId, CustomerCheckoutRequest request) override;

private:
    // Waits while held.
    QCoro::Task<void> answer();
    // The scripted failure, else `value`.
    template <typename T> Either<Failure, T> outcome(T value) const
    {
        if (!failure.isEmpty())
            return Either<Failure, T>::left(Failure::server(failure));
        return Either<Failure, T>::right(std::move(value));
    }

    class Gate;
    QList<std::shared_ptr<Gate>> m_gates;
};
