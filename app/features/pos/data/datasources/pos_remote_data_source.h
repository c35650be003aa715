#pragma once

#include "core/network/failures.h"
#include "features/pos/domain/entities/pos_checkout.h"
#include "features/pos/domain/entities/pos_customer.h"
#include "features/pos/domain/entities/pos_order_counts.h"
#include "platform/either.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <memory>

class ApiService;

// The sale feature's calls of the REST service, for one shop each. Keeps the last known number
// of pending delivery orders.
class PosRemoteDataSource
{
public:
    explicit PosRemoteDataSource(std::shared_ptr<ApiService> api);
    ~PosRemoteDataSource();

    // POST /orders?shopId with the order body and the sale's idempotency key, so a repeat of
    // the same sale is booked once. A refusal is a server failure with the
    // service's message, no answer a network failure; an accepted order whose answer cannot be
    // read is booked (PosCheckoutResult::answerUnreadable), and so is one the service refuses
    // because its key was sent before with other details (bookedBefore). A bill with a figure
    // that is not finite (the totals overflowed) is not sent: a validation failure with the text
    // "pos_bill_out_of_range".
    QCoro::Task<Either<Failure, PosCheckoutResult>> checkout(PosCheckoutRequest request,
                                                             qint64 shopId);
    // GET /orders/stats?shopId&type=DELIVERY: the pending deliveries. Another accepted answer
    // keeps the last known count; on a failure the count becomes `pendingKnownHere`.
    QCoro::Task<int> getPendingDeliveryCount(qint64 shopId, int pendingKnownHere);
    int pendingDeliveryCount() const { return m_pendingDeliveries; }
    // GET /customers?shopId&limit=100. A call without an answer, or an answer that does not
    // read, fails with "Failed to load customers".
    QCoro::Task<Either<Failure, QList<PosCustomer>>> getCustomers(qint64 shopId);

    static constexpr int customerLimit = 100;

private:
    std::shared_ptr<ApiService> m_api;
    int m_pendingDeliveries = 0;
};
