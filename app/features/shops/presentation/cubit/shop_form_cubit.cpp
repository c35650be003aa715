/*
 * Loads the state and city lists for the shop form and publishes them, with a loading flag and
 * error texts, as one ShopFormState. A load emits a busy state, awaits the repository, then merges
 * the answer into the state current at that moment. The option getters turn the raw JSON lists
 * into picker items on demand.
 */
#include "features/shops/presentation/cubit/shop_form_cubit.h"

#include "core/di/service_registry.h"
#include "features/shops/domain/entities/geo_entries.h"
#include "features/shops/domain/repositories/shops_repository.h"
#include "platform/async/detach.h"

ShopFormCubit::ShopFormCubit(QObject *parent)
    : ShopFormCubit(sl<ShopsRepository>(), parent)
{
}

ShopFormCubit::ShopFormCubit(std::shared_ptr<ShopsRepository> repository, QObject *parent)
    : Cubit<ShopFormState>(ShopFormState{}, parent)
    , m_repository(std::move(repository))
{
}

ShopFormCubit::~ShopFormCubit() = default;

QCoro::Task<void> ShopFormCubit::loadStates()
{
    const auto alive = guard();
    // The local copy keeps the repository alive across the co_await even if the cubit is destroyed
    // meanwhile.
    const auto repository = m_repository;
    ShopFormState loading = state();
    loading.isGeoLoading = true;
    loading.statesError.clear();
    emitState(loading);
    const auto result = co_await repository->getStates();
    if (!alive)
        co_return;
    // Read again after the wait: reusing `loading` would undo whatever changed in between, such as
    // a city list that arrived.
    ShopFormState next = state();
    if (result.isRight())
        next.states = result.rightValue();
    else
        next.statesError = result.leftValue().message;
    next.isGeoLoading = false;
    emitState(next);
}

QCoro::Task<void> ShopFormCubit::loadCities(int stateId)
{
    const auto alive = guard();
    const auto repository = m_repository;
    // Taken before the request, so that a later loadCities call makes this ticket out of date.
    const quint64 ticket = m_cityRequests.next();
    ShopFormState loading = state();
    loading.isGeoLoading = true;
    loading.citiesError.clear();
    emitState(loading);
    const auto result = co_await repository->getCities(stateId);
    // An overtaken answer leaves without touching the loading flag, which now belongs to the newer
    // request.
    if (!alive || !m_cityRequests.isCurrent(ticket))
        co_return;
    ShopFormState next = state();
    // Unlike the states, the old cities are dropped on failure, since they may belong to a
    // different state than the one asked for.
    next.cities = result.isRight() ? result.rightValue() : QJsonArray();
    next.citiesError = result.isRight() ? QString() : result.leftValue().message;
    next.isGeoLoading = false;
    emitState(next);
}

void ShopFormCubit::startLoadStates()
{
    detach(loadStates());
}

void ShopFormCubit::startLoadCities(int stateId)
{
    detach(loadCities(stateId));
}

QVariantList ShopFormCubit::stateOptions() const
{
    return GeoEntries::options(state().states);
}

QVariantList ShopFormCubit::cityOptions() const
{
    return GeoEntries::options(state().cities);
}
