/*
 * Loads the owner's shops and mirrors them into a list model for QML. loadInitialData and refresh
 * differ only in the busy state they prepare; both hand it to fetch, which runs the request under
 * the shared m_requests generation. Rows are not written by the loads themselves: the cubit
 * listens to its own states and rebuilds the model from the ones delivered.
 */
#include "features/shops/presentation/cubit/shop_listing_cubit.h"

#include "features/shops/domain/repositories/shops_repository.h"
#include "platform/async/detach.h"

#include <exception>

ShopListingCubit::ShopListingCubit(std::shared_ptr<ShopsRepository> repository, QObject *parent)
    : Cubit<ShopListingState>(ShopListingState{}, parent)
    , m_repository(std::move(repository))
    , m_rows(new ListModel<ShopRow>(this))
{
    // Keeps m_rows in step with the state whatever emitted it, so reset() empties the model
    // without a separate call.
    listen(this, [this](const ShopListingState &delivered) { showRows(delivered); });
}

ShopListingCubit::~ShopListingCubit() = default;

QCoro::Task<void> ShopListingCubit::loadInitialData()
{
    ShopListingState loading = state();
    loading.isLoading = true;
    loading.isRefreshing = false;
    loading.errorMessage.reset();
    return fetch(std::move(loading));
}

// With shops on screen only isRefreshing is raised; with none, isLoading is raised too, so a view
// can tell the two cases apart.
QCoro::Task<void> ShopListingCubit::refresh()
{
    ShopListingState refreshing = state();
    refreshing.isRefreshing = true;
    refreshing.errorMessage.reset();
    if (refreshing.shops.isEmpty())
        refreshing.isLoading = true;
    return fetch(std::move(refreshing));
}

QCoro::Task<void> ShopListingCubit::fetch(ShopListingState busy)
{
    return runAction(
        m_requests, std::move(busy),
        [this]() -> QCoro::Task<ShopListingState> {
            // Guards the code after the co_await, where the cubit may already be gone and `this`
            // must not be used.
            const auto alive = guard();
            const auto repository = m_repository;
            const Either<Failure, QList<Shop>> result = co_await repository->getShops();
            if (!alive)
                co_return ShopListingState{}; // the action emits nothing now
            // Starts from the current state, so a failure sets only the message and leaves the
            // loaded shops in place.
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
    next.isLoading = false;
    next.isRefreshing = false;
    return next;
}

void ShopListingCubit::reset()
{
    emitState(ShopListingState{});
    // Without this, an answer still on its way could put the previous user's shops back into the
    // emptied list.
    m_requests.invalidate();
}

void ShopListingCubit::startRefresh()
{
    detach(refresh());
}

void ShopListingCubit::showRows(const ShopListingState &delivered)
{
    QList<ShopRow> rows;
    rows.reserve(delivered.shops.size());
    // Only id and name reach the model, in the order of the shops; the id is also the row's key.
    for (const Shop &shop : delivered.shops)
        rows.append({.id = shop.id, .name = shop.name});
    m_rows->setRows(std::move(rows));
}
