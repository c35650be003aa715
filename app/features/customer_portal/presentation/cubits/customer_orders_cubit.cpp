/*
 * Loads the customer's orders and keeps a list model of those that match the search text. The
 * state holds the full list and the query; the filtered list is worked out anew from them whenever
 * a state is delivered or the body is asked for. Searching therefore needs no request, and
 * clearing the query brings back all the orders.
 */
#include "features/customer_portal/presentation/cubits/customer_orders_cubit.h"

#include "core/di/service_registry.h"
#include "features/customer_portal/presentation/cubits/customer_portal_session.h"
#include "platform/async/detach.h"

QList<CustomerOrder> CustomerOrdersState::filteredOrders() const
{
    if (searchQuery.isEmpty())
        return orders;
    const QString wanted = searchQuery.toLower();
    QList<CustomerOrder> matching;
    for (const CustomerOrder &order : orders) {
        // The items summary names only the first item, so an order of Rice and Salt is found by
        // "rice" but not by "salt".
        if (order.orderNumber.toLower().contains(wanted) ||
            order.shopName.toLower().contains(wanted) ||
            order.itemsSummary().toLower().contains(wanted))
            matching.append(order);
    }
    return matching;
}

CustomerOrdersCubit::CustomerOrdersCubit(QObject *parent)
    : CustomerOrdersCubit(sl<CustomerPortalRepository>(), signedInCustomerId(), parent)
{
}

CustomerOrdersCubit::CustomerOrdersCubit(std::shared_ptr<CustomerPortalRepository> repository,
                                         QString customerId, QObject *parent)
    : CustomerPortalTab(std::move(repository), std::move(customerId), CustomerOrdersState(), parent)
    , m_rows(new ListModel<CustomerOrderRow>(this))
{
    // Takes both new orders and a new query to the model, so neither load() nor setSearchQuery
    // touches the rows.
    listen(this, [this](const CustomerOrdersState &shown) {
        m_rows->setRows(rowsOf<CustomerOrderRow>(shown.filteredOrders()));
    });
}

CustomerOrdersCubit::~CustomerOrdersCubit()
{
    // Closes while this class's members still exist.
    close();
}

void CustomerOrdersCubit::loadOrders()
{
    detach(load());
}

QCoro::Task<void> CustomerOrdersCubit::load()
{
    // Only `orders` is replaced, and loadWith reads the state again after the answer, so a query
    // typed during the load is kept and applied to the new orders.
    return loadWith<QList<CustomerOrder>>(
        [](CustomerPortalRepository &repository, QString customerId) {
            return repository.getOrders(std::move(customerId));
        },
        [](CustomerOrdersState &state, QList<CustomerOrder> orders) {
            state.orders = std::move(orders);
        },
        QStringLiteral("portal_error_orders"));
}

void CustomerOrdersCubit::setSearchQuery(const QString &query)
{
    CustomerOrdersState next = state();
    next.searchQuery = query;
    emitState(std::move(next));
}

CustomerOrderDetailView CustomerOrdersCubit::orderDetail(const QString &orderId) const
{
    // Looks through all loaded orders, not the filtered ones, so a detail page can still be filled
    // when the search hides its order.
    for (const CustomerOrder &order : state().orders) {
        if (order.id == orderId)
            return customerOrderDetail(order);
    }
    return {};
}

ListBody::Value CustomerOrdersCubit::body() const
{
    const CustomerOrdersState &shown = state();
    // Both counts are passed on: with 12 orders and no match they are 12 and 0, which differs from
    // having no orders at all.
    return listBodyOf(shown.status == ActionStatus::Loading, shown.status == ActionStatus::Failure,
                      shown.orders.size(), shown.filteredOrders().size());
}
