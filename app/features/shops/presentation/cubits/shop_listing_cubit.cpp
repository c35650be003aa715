/*
 * Keeps the owner's shops in one state, loads and deletes them through the repository, and mirrors
 * them into rows for a list view. A first load and a refresh differ only in the busy state they
 * hand to fetch(), which turns the answer or an exception into the next state. Delivered states go
 * through showRows(), so the rows are rebuilt from the state rather than edited. A deletion waits
 * for the service, then for a refresh, and only then moves the active shop, because its
 * replacement is picked from the reloaded list.
 */
#include "features/shops/presentation/cubits/shop_listing_cubit.h"

#include "core/localization/app_localizations.h"
#include "core/theme/app_colors.h"
#include "features/shops/domain/repositories/shops_repository.h"
#include "platform/async/detach.h"

#include <algorithm>
#include <exception>

QVariant ShopRow::roleValue(int role) const
{
    // The cases follow the order of roleNames(): 2 is "address", and 4, like any other number,
    // gives the accent. A role added there needs its case at the same position here.
    switch (role) {
    case 0:
        return id;
    case 1:
        return name;
    case 2:
        return address;
    case 3:
        return isActive;
    default:
        return accent;
    }
}

ShopListingCubit::ShopListingCubit(std::shared_ptr<ShopsRepository> repository,
                                   ActiveShopSelection activeShop, QObject *parent)
    : Cubit<ShopListingState>(ShopListingState{}, parent)
    , m_repository(std::move(repository))
    , m_activeShop(std::move(activeShop))
    , m_rows(new ListModel<ShopRow>(this))
{
    listen(this, [this](const ShopListingState &delivered) { showRows(delivered); });
}

ShopListingCubit::~ShopListingCubit() = default;

QCoro::Task<void> ShopListingCubit::loadInitialData()
{
    ShopListingState loading = state();
    loading.loading = ListLoad::FirstPage;
    loading.errorMessage.reset();
    return fetch(std::move(loading));
}

QCoro::Task<void> ShopListingCubit::refresh()
{
    ShopListingState refreshing = state();
    refreshing.loading = ListLoad::Refresh;
    refreshing.errorMessage.reset();
    return fetch(std::move(refreshing));
}

QCoro::Task<void> ShopListingCubit::fetch(ShopListingState busy)
{
    return runAction(
        m_requests, std::move(busy),
        [this]() -> QCoro::Task<ShopListingState> {
            // Both are taken before the wait, since the cubit may be destroyed during it: the
            // local pointer keeps the repository alive, and `alive` must be checked before any
            // member is touched again.
            const auto alive = guard();
            const auto repository = m_repository;
            const Either<Failure, QList<Shop>> result = co_await repository->getShops();
            if (!alive)
                co_return ShopListingState{}; // the action emits nothing now
            // Built from the state as it is after the wait, not from `busy`, so a deletion status
            // that changed meanwhile is kept. On a failure the earlier shops stay beside the
            // message.
            ShopListingState next = settled();
            if (result.isLeft())
                next.errorMessage = result.leftValue().message;
            else
                next.shops = result.rightValue();
            co_return next;
        },
        [this](std::exception_ptr error) {
            ShopListingState next = settled();
            next.errorMessage = actionErrorText(error);
            return next;
        });
}

ShopListingState ShopListingCubit::settled() const
{
    ShopListingState next = state();
    next.loading = ListLoad::None;
    return next;
}

void ShopListingCubit::reset()
{
    emitState(ShopListingState{});
    m_requests.invalidate();
}

void ShopListingCubit::startRefresh()
{
    detach(refresh());
}

QCoro::Task<bool> ShopListingCubit::deleteShop(QString id)
{
    // The Loading status doubles as the lock. It is emitted before the first co_await, so a second
    // call already finds it set.
    if (state().deleteStatus == ActionStatus::Loading)
        co_return false;
    const auto alive = guard();
    ShopListingState deleting = state();
    deleting.deleteStatus = ActionStatus::Loading;
    deleting.deleteErrorMessage.clear();
    deleting.errorMessage.reset();
    emitState(std::move(deleting));
    const auto repository = m_repository;
    auto call = repository->deleteShop(id);
    const Either<Failure, bool> result = co_await std::move(call);
    if (!alive)
        co_return false;
    if (result.isLeft()) {
        // The state is read again because a load may have finished during the wait. It gets two
        // texts: a fixed localized one for the deletion and the service's own message.
        ShopListingState failed = state();
        failed.deleteStatus = ActionStatus::Failure;
        failed.deleteErrorMessage = AppLocalizations::tr(QStringLiteral("toast_shop_delete_error"));
        failed.errorMessage = result.leftValue().message;
        emitState(std::move(failed));
        co_return false;
    }
    // The outcome of this refresh does not change the result: the shop is deleted on the service
    // even when the reload fails.
    auto reload = refresh();
    co_await std::move(reload);
    if (!alive)
        co_return true;
    // Both functions may be empty, as the constructor's default leaves them. The current id is
    // asked for only now, so a shop chosen during the waits is not replaced.
    if (m_activeShop.currentId && m_activeShop.select && m_activeShop.currentId() == id)
        replaceActiveShop(id);
    ShopListingState done = state();
    done.deleteStatus = ActionStatus::Success;
    emitState(std::move(done));
    co_return true;
}

void ShopListingCubit::replaceActiveShop(const QString &deletedId)
{
    QList<Shop> left = state().shops;
    // After a failed refresh the list still holds the deleted shop, so it is taken out before
    // choosing. With an inactive A and an active B left, B is chosen; with A alone, A is.
    left.removeIf([&](const Shop &shop) { return shop.id == deletedId; });
    const auto active =
        std::find_if(left.cbegin(), left.cend(), [](const Shop &shop) { return shop.isActive; });
    if (active != left.cend())
        m_activeShop.select(active->id, active->name);
    else if (!left.isEmpty())
        m_activeShop.select(left.first().id, left.first().name);
    else
        m_activeShop.select(QString(), QString());
}

void ShopListingCubit::remove(const QString &id)
{
    if (state().deleteStatus != ActionStatus::Loading)
        detachReported(removeShop(id));
}

QCoro::Task<void> ShopListingCubit::removeShop(QString id)
{
    auto call = deleteShop(std::move(id));
    co_await std::move(call);
}

QVariant ShopListingCubit::shopValue(const QString &id) const
{
    for (const Shop &shop : state().shops) {
        if (shop.id == id)
            return QVariant::fromValue(shop);
    }
    return {};
}

int ShopListingCubit::activeCount() const
{
    return int(std::count_if(state().shops.cbegin(), state().shops.cend(),
                             [](const Shop &shop) { return shop.isActive; }));
}

ListBody::Value ShopListingCubit::body() const
{
    const ShopListingState &current = state();
    return listBodyOf(current.loading != ListLoad::None, current.errorMessage.has_value(),
                      current.shops.size(), current.shops.size());
}

void ShopListingCubit::showRows(const ShopListingState &delivered)
{
    QList<ShopRow> rows;
    rows.reserve(delivered.shops.size());
    for (const Shop &shop : delivered.shops)
        rows.append({.id = shop.id,
                     .name = shop.name,
                     .address = shop.address,
                     .isActive = shop.isActive,
                     .accent = shop.isActive ? shop.accentColor()
                                             : QColor::fromRgba(AppColors::alertRose)});
    m_rows->setRows(std::move(rows));
}
