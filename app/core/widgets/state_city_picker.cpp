/*
 * Keeps a form's choice of state and city, loads both lists and mirrors them into the models that
 * views show. Every change goes through a copy of the state handed to emitState(), and the
 * listener set up in the constructor refills the models. A wish from wantPlace() stays in two
 * members and is tried again by applyWish() after each load, so it moves in steps: states arrive,
 * the state is chosen, its cities arrive, the city is chosen.
 */
#include "core/widgets/state_city_picker.h"

#include "core/di/service_registry.h"
#include "core/services/geo/geo_directory.h"
#include "core/utils/json_reader.h"

StateCityPicker::StateCityPicker(QObject *parent)
    : StateCityPicker(sl<GeoDirectory>(), parent)
{
}

StateCityPicker::StateCityPicker(std::shared_ptr<GeoDirectory> directory, QObject *parent)
    : Cubit(StateCityPickerState{}, parent)
    , m_directory(std::move(directory))
    , m_states(new ListModel<GeoPlace>(this))
    , m_cities(new ListModel<GeoPlace>(this))
{
    listen(this, [this](const StateCityPickerState &delivered) {
        m_states->setRows(delivered.states);
        m_cities->setRows(delivered.cities);
    });
}

StateCityPicker::~StateCityPicker() = default;

void StateCityPicker::load()
{
    // Only Initial and Failure go on, so repeated calls start no second request.
    const ActionStatus::Value status = state().statesStatus;
    if (status == ActionStatus::Loading || status == ActionStatus::Success)
        return;
    detachReported(loadStates());
}

void StateCityPicker::selectState(const QString &id)
{
    // The wish goes first; otherwise applyWish() would put the wished state back over the user's
    // choice once the cities arrive.
    m_wantedState.clear();
    m_wantedCity.clear();
    chooseState(id);
}

void StateCityPicker::chooseState(const QString &id)
{
    if (id == state().stateId)
        return;
    // The city and its list are emptied in the same emission as the new id, so listeners never see
    // the old state's cities under the new state.
    StateCityPickerState next = state();
    next.stateId = id;
    next.cityId.clear();
    next.cities.clear();
    next.citiesStatus = ActionStatus::Initial;
    next.citiesErrorMessage.clear();
    emitState(std::move(next));
    // With no state there is no new load to outdate the one under way, so its ticket is cancelled
    // here; loadCities() takes a fresh ticket itself.
    if (id.isEmpty())
        m_cityLoads.invalidate();
    else
        detachReported(loadCities(id));
}

void StateCityPicker::selectCity(const QString &id)
{
    m_wantedState.clear();
    m_wantedCity.clear();
    // The id is not checked against the list; for an unknown one selectedCity() returns null and
    // cityName() is empty.
    StateCityPickerState next = state();
    next.cityId = id;
    emitState(std::move(next));
}

void StateCityPicker::retry()
{
    if (state().statesStatus == ActionStatus::Failure)
        detachReported(loadStates());
    else if (state().citiesStatus == ActionStatus::Failure && !state().stateId.isEmpty())
        detachReported(loadCities(state().stateId));
}

void StateCityPicker::wantPlace(const QString &stateWanted, const QString &cityWanted)
{
    // Stored before the status is looked at: if the states are already loading, load() returns at
    // once and the running request applies the wish when it ends.
    m_wantedState = stateWanted;
    m_wantedCity = cityWanted;
    if (state().statesStatus == ActionStatus::Success)
        applyWish();
    else
        load();
}

void StateCityPicker::applyWish()
{
    // A failed list keeps the wish for the retry.
    if (m_wantedState.isEmpty() || state().statesStatus != ActionStatus::Success)
        return;
    // A state that is not in the loaded list ends the whole wish, as its city could not be looked
    // up either.
    const GeoPlace *wantedState = GeoPlace::find(state().states, m_wantedState);
    if (!wantedState) {
        m_wantedState.clear();
        m_wantedCity.clear();
        return;
    }
    // The wish is kept here on purpose: loadCities() calls back into this method, which then finds
    // the state already chosen and goes on to the city.
    if (wantedState->id != state().stateId) {
        chooseState(wantedState->id);
        return; // the city is looked for when the cities arrive
    }
    if (state().citiesStatus != ActionStatus::Success)
        return;
    // A city that is not found leaves the state chosen and the city as it was; the wish is spent
    // either way.
    if (const GeoPlace *wantedCity = GeoPlace::find(state().cities, m_wantedCity)) {
        StateCityPickerState next = state();
        next.cityId = wantedCity->id;
        emitState(std::move(next));
    }
    m_wantedState.clear();
    m_wantedCity.clear();
}

QCoro::Task<void> StateCityPicker::loadStates()
{
    // The picker can be destroyed while the coroutine is suspended. The guard tells whether it
    // still exists, and the local shared pointer keeps the directory alive for the call.
    const Guard alive = guard();
    const auto directory = m_directory;
    StateCityPickerState loading = state();
    loading.statesStatus = ActionStatus::Loading;
    loading.statesErrorMessage.clear();
    emitState(std::move(loading));
    std::optional<QString> failure;
    QJsonArray received;
    try {
        const auto answer = co_await directory->getStates();
        if (answer.isRight())
            received = answer.rightValue();
        else
            failure = answer.leftValue().message;
    } catch (...) {
        if (CubitBase *holder = alive.holder())
            holder->addUnexpectedError(std::current_exception());
        failure = actionErrorText(std::current_exception());
    }
    // No member may be touched after the wait until this check has passed.
    if (!alive)
        co_return;
    // The state is read afresh, because a choice made during the wait would be lost if the copy
    // from before it were emitted.
    StateCityPickerState next = state();
    next.statesStatus = failure ? ActionStatus::Failure : ActionStatus::Success;
    next.statesErrorMessage = failure.value_or(QString());
    if (!failure)
        next.states = GeoPlace::listFrom(received);
    emitState(std::move(next));
    // Comes after the emission, since applyWish() reads the status and the list from state().
    applyWish();
}

// The id is taken by value: retry() passes the one inside state(), which the emission below
// replaces before the id is parsed.
QCoro::Task<void> StateCityPicker::loadCities(QString stateId)
{
    const Guard alive = guard();
    const auto directory = m_directory;
    // Each load outdates the one before. If state A is chosen and then B, A's answer fails the
    // ticket check below even when it arrives last.
    const quint64 ticket = m_cityLoads.next();
    StateCityPickerState loading = state();
    loading.citiesStatus = ActionStatus::Loading;
    loading.citiesErrorMessage.clear();
    emitState(std::move(loading));
    // The service numbers its states: an id that is no number has no cities to ask for.
    const std::optional<qint64> numericId = Json::parseInteger(stateId);
    std::optional<QString> failure;
    QJsonArray received;
    try {
        if (numericId) {
            const auto answer = co_await directory->getCities(int(*numericId));
            if (answer.isRight())
                received = answer.rightValue();
            else
                failure = answer.leftValue().message;
        }
    } catch (...) {
        if (CubitBase *holder = alive.holder())
            holder->addUnexpectedError(std::current_exception());
        failure = actionErrorText(std::current_exception());
    }
    if (!alive || !m_cityLoads.isCurrent(ticket))
        co_return;
    StateCityPickerState next = state();
    next.citiesStatus = failure ? ActionStatus::Failure : ActionStatus::Success;
    next.citiesErrorMessage = failure.value_or(QString());
    // Without a numeric id nothing was asked and nothing failed, so the load ends as a success
    // with an empty list. A failure empties the cities, whereas a failed load of the states keeps
    // the earlier list.
    next.cities = failure ? QList<GeoPlace>() : GeoPlace::listFrom(received);
    emitState(std::move(next));
    applyWish();
}

const GeoPlace *StateCityPicker::selectedState() const
{
    // The result points into the current state's list, so it should not be kept across an
    // emission.
    for (const GeoPlace &place : state().states) {
        if (place.id == state().stateId)
            return &place;
    }
    return nullptr;
}

const GeoPlace *StateCityPicker::selectedCity() const
{
    for (const GeoPlace &place : state().cities) {
        if (place.id == state().cityId)
            return &place;
    }
    return nullptr;
}

QString StateCityPicker::stateName() const
{
    const GeoPlace *chosen = selectedState();
    return chosen ? chosen->name : QString();
}

QString StateCityPicker::cityName() const
{
    const GeoPlace *chosen = selectedCity();
    return chosen ? chosen->name : QString();
}

QString StateCityPicker::errorMessage() const
{
    return state().statesErrorMessage.isEmpty() ? state().citiesErrorMessage
                                                : state().statesErrorMessage;
}
