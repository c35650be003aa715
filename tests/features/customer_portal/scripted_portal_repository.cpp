/*
 * Plays the portal's repository for tests, answering from public members that a test fills in.
 * Most calls note their arguments, take a copy of the data to answer with, wait in answer(), and
 * only then look at the failure text. So data changed while a call is held doesn't reach that
 * call, but a failure set meanwhile does. With hold set, a call parks on a Gate of its own, and
 * release() lets it go on by its place in the list of gates.
 */
#include "scripted_portal_repository.h"

#include "core/network/failures.h"

#include <QCoro/QCoroSignal>

// Stands for one held call. Since a class with Q_OBJECT is declared in a .cpp, the .moc include at
// the end is needed for its signal to link.
class ScriptedPortalRepository::Gate : public QObject
{
    Q_OBJECT

public:
    bool released = false;

signals:
    void opened();
};

ScriptedPortalRepository::ScriptedPortalRepository() = default;
ScriptedPortalRepository::~ScriptedPortalRepository() = default;

void ScriptedPortalRepository::release(int index)
{
    // value() gives a null pointer for an index out of range, so releasing a call that was never
    // held does nothing.
    const auto gate = m_gates.value(index);
    if (!gate || gate->released)
        return;
    // Set before the signal, so a second release of the same index, even one made in reaction to
    // it, emits nothing.
    gate->released = true;
    emit gate->opened();
}

int ScriptedPortalRepository::heldCount() const
{
    // Gates stay in the list after release. That keeps each index valid, and this count includes
    // calls already answered.
    return int(m_gates.size());
}

QCoro::Task<void> ScriptedPortalRepository::answer()
{
    // Read once per call: clearing hold later doesn't free a call already waiting, which still
    // needs its release().
    if (hold) {
        auto gate = std::make_shared<Gate>();
        m_gates.append(gate);
        co_await qCoro(gate.get(), &Gate::opened);
    }
}

QCoro::Task<Either<Failure, CustomerDashboardStats>>
ScriptedPortalRepository::getDashboardStats(QString customerId)
{
    customerIds.append(customerId);
    const CustomerDashboardStats answered = stats;
    co_await answer();
    co_return outcome(answered);
}

QCoro::Task<Either<Failure, QList<CustomerOrder>>>
ScriptedPortalRepository::getOrders(QString customerId)
{
    customerIds.append(customerId);
    const QList<CustomerOrder> answered = orders;
    co_await answer();
    co_return outcome(answered);
}

QCoro::Task<Either<Failure, QList<CustomerShop>>>
ScriptedPortalRepository::getShops(QString customerId, CustomerShopFilter filter)
{
    customerIds.append(customerId);
    shopFilters.append(filter);
    QList<CustomerShop> answered;
    // The filter runs before the wait. For nearby, a shop at exactly 3 km is kept and one at 3.1
    // km is not.
    for (const CustomerShop &shop : shops) {
        if (filter == CustomerShopFilter::all ||
            (filter == CustomerShopFilter::nearby && shop.distanceKm <= 3) ||
            (filter == CustomerShopFilter::purchased && shop.hasPurchased))
            answered.append(shop);
    }
    co_await answer();
    co_return outcome(answered);
}

// The shop id is neither used nor recorded: whichever shop is asked for, the same products come
// back.
QCoro::Task<Either<Failure, QList<CustomerShopProduct>>>
ScriptedPortalRepository::getShopProducts(QString)
{
    const QList<CustomerShopProduct> answered = products;
    co_await answer();
    co_return outcome(answered);
}

QCoro::Task<Either<Failure, CustomerProfile>>
ScriptedPortalRepository::getProfile(QString customerId)
{
    customerIds.append(customerId);
    const CustomerProfile answered = profile;
    co_await answer();
    co_return outcome(answered);
}

QCoro::Task<Either<Failure, CustomerOrder>>
ScriptedPortalRepository::placeOrder(QString customerId, CustomerCheckoutRequest request)
{
    customerIds.append(customerId);
    // Recorded before the outcome is known, so refused and failed checkouts are in the list too.
    checkouts.append(request);
    co_await answer();
    // When both texts are set, failure wins and the refusal is passed over.
    if (failure.isEmpty() && !refusal.isEmpty())
        co_return Either<Failure, CustomerOrder>::left(Failure::validation(refusal));
    if (!failure.isEmpty()) {
        // As the portal's repository tells a keyed write's failure without a verdict.
        Failure unanswered = Failure::server(failure);
        unanswered.mayBeDone = true;
        co_return Either<Failure, CustomerOrder>::left(std::move(unanswered));
    }
    // Numbered by the checkouts recorded so far, failed ones included: the first gives o1 and
    // ORD-2405, and a retry after one refusal gives o2 and ORD-2406.
    CustomerOrder order{.id = QStringLiteral("o%1").arg(checkouts.size()),
                        .orderNumber = QStringLiteral("ORD-%1").arg(2404 + checkouts.size()),
                        .shopId = request.shopId,
                        .deliveryAddress = request.deliveryAddress};
    for (const CustomerCheckoutItem &item : request.items)
        order.items.append({.productId = item.productId,
                            .name = item.name,
                            .quantity = item.quantity,
                            .unit = item.unit,
                            .unitPrice = item.unitPrice,
                            .lineTotal = item.quantity * item.unitPrice});
    co_return outcome(order);
}

#include "scripted_portal_repository.moc"
