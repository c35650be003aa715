/*
 * Keeps a customer's shops in one state and turns each state the listener receives into the rows
 * of the list model. Loading brings in the shops, while a search changes only the query; the
 * listener then filters again, so the full list stays in the state and clearing the query needs no
 * new request.
 */
#include "features/customer_portal/presentation/cubits/customer_shops_cubit.h"

#include "core/di/service_registry.h"
#include "features/customer_portal/presentation/cubits/customer_portal_session.h"
#include "platform/async/detach.h"

QList<CustomerShop> CustomerShopsState::filteredShops() const
{
    // The query is not trimmed: a single space matches only shops with a space in one of the three
    // texts.
    if (searchQuery.isEmpty())
        return shops;
    const QString wanted = searchQuery.toLower();
    QList<CustomerShop> matching;
    for (const CustomerShop &shop : shops) {
        if (shop.name.toLower().contains(wanted) || shop.address.toLower().contains(wanted) ||
            shop.category.toLower().contains(wanted))
            matching.append(shop);
    }
    return matching;
}

CustomerShopsCubit::CustomerShopsCubit(QObject *parent)
    : CustomerShopsCubit(sl<CustomerPortalRepository>(), signedInCustomerId(), parent)
{
}

CustomerShopsCubit::CustomerShopsCubit(std::shared_ptr<CustomerPortalRepository> repository,
                                       QString customerId, QObject *parent)
    : CustomerPortalTab(std::move(repository), std::move(customerId), CustomerShopsState(), parent)
    , m_rows(new ListModel<CustomerShopRow>(this))
{
    // The rows are set nowhere else, so a method that changes shops or query only has to emit a
    // state.
    listen(this, [this](const CustomerShopsState &shown) {
        m_rows->setRows(rowsOf<CustomerShopRow>(shown.filteredShops()));
    });
}

CustomerShopsCubit::~CustomerShopsCubit()
{
    close();
}

void CustomerShopsCubit::loadShops(int filter)
{
    // The index arrives as a plain int, so it is checked before the cast. The bound takes
    // purchased as the highest index: a filter added after it would count as out of range and keep
    // the current one.
    if (filter < 0 || filter > static_cast<int>(CustomerShopFilter::purchased))
        detach(load());
    else
        detach(load(static_cast<CustomerShopFilter>(filter)));
}

QCoro::Task<void> CustomerShopsCubit::load(std::optional<CustomerShopFilter> filter)
{
    CustomerShopsState loading = state();
    loading.filter = filter.value_or(state().filter);
    // Captured by value below, because this function returns loadWith's task without awaiting it
    // and its locals may be gone when the request is made.
    const CustomerShopFilter chosen = loading.filter;
    return loadWith<QList<CustomerShop>>(
        [chosen](CustomerPortalRepository &repository, QString customerId) {
            return repository.getShops(std::move(customerId), chosen);
        },
        [](CustomerShopsState &state, QList<CustomerShop> shops) {
            state.shops = std::move(shops);
        },
        QStringLiteral("portal_error_shops"), std::move(loading));
}

void CustomerShopsCubit::setSearchQuery(const QString &query)
{
    CustomerShopsState next = state();
    next.searchQuery = query;
    emitState(std::move(next));
}

QVariant CustomerShopsCubit::shop(const QString &shopId) const
{
    // Searches the loaded shops, not the filtered ones, so a shop hidden by the query is still
    // found.
    for (const CustomerShop &shop : state().shops) {
        if (shop.id == shopId)
            return QVariant::fromValue(shop);
    }
    return {};
}

ListBody::Value CustomerShopsCubit::body() const
{
    const CustomerShopsState &shown = state();
    // Passes both counts: 5 loaded shops with no match give 5 and 0, an empty list 0 and 0.
    return listBodyOf(shown.status == ActionStatus::Loading, shown.status == ActionStatus::Failure,
                      shown.shops.size(), shown.filteredShops().size());
}
