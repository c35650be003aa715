#pragma once

#include "core/services/geo/geo_place.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"
#include "platform/state/list_model.h"
#include "platform/state/request_generation.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class GeoDirectory;

// The state and city choices of a form and the lists they come from.
struct StateCityPickerState
{
    QList<GeoPlace> states;
    QList<GeoPlace> cities; // of the chosen state
    QString stateId;        // empty while none is chosen
    QString cityId;
    ActionStatus::Value statesStatus = ActionStatus::Initial;
    ActionStatus::Value citiesStatus = ActionStatus::Initial;
    QString statesErrorMessage; // why the states did not load; empty otherwise
    QString citiesErrorMessage; // why the chosen state's cities did not load; empty otherwise

    bool operator==(const StateCityPickerState &) const = default;
};

// The one state and city picker of every form that asks for a place: it loads the states once,
// the chosen state's cities each time the state changes (the newest state's answer wins), says
// why a list failed and loads it again on retry(). A form can ask for a state and city by name
// or id (a stored profile, a looked-up address): they are chosen as soon as the lists hold them.
class StateCityPicker : public StateHolderBase(Cubit<StateCityPickerState>)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A form's state holder makes its picker")
    // Rows with the roles "value" (the id) and "label" (the name).
    Q_PROPERTY(KeyedListModel *states READ statesModel CONSTANT)
    Q_PROPERTY(KeyedListModel *cities READ citiesModel CONSTANT)
    Q_PROPERTY(QString stateId READ stateId NOTIFY stateChanged)
    Q_PROPERTY(QString cityId READ cityId NOTIFY stateChanged)
    Q_PROPERTY(QString stateName READ stateName NOTIFY stateChanged)
    Q_PROPERTY(QString cityName READ cityName NOTIFY stateChanged)
    Q_PROPERTY(ActionStatus::Value statesStatus READ statesStatus NOTIFY stateChanged)
    Q_PROPERTY(ActionStatus::Value citiesStatus READ citiesStatus NOTIFY stateChanged)
    Q_PROPERTY(QString statesErrorMessage READ statesErrorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString citiesErrorMessage READ citiesErrorMessage NOTIFY stateChanged)
    // The states' error, else the cities'; empty when both lists loaded.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)

public:
    // With the registry's GeoDirectory.
    explicit StateCityPicker(QObject *parent = nullptr);
    explicit StateCityPicker(std::shared_ptr<GeoDirectory> directory, QObject *parent = nullptr);
    ~StateCityPicker() override;

    // Loads the states unless they loaded or are loading.
    Q_INVOKABLE void load();
    // The user's choice of a state (an empty id for none): the city is cleared and the state's
    // cities load. The chosen state changes nothing. Drops a wish of wantPlace().
    Q_INVOKABLE void selectState(const QString &id);
    // The user's choice of a city of the listed ones (an empty id for none).
    Q_INVOKABLE void selectCity(const QString &id);
    // Loads again what failed: the states, else the chosen state's cities.
    Q_INVOKABLE void retry();
    // Chooses the state and the city that `state` and `city` name (see GeoPlace::find) as soon as
    // the lists hold them; a choice the user makes first wins. Loads the states when needed.
    void wantPlace(const QString &state, const QString &city);

    QCoro::Task<void> loadStates();
    QCoro::Task<void> loadCities(QString stateId);

    QString stateId() const { return state().stateId; }
    QString cityId() const { return state().cityId; }
    // The chosen places; null while none is chosen.
    const GeoPlace *selectedState() const;
    const GeoPlace *selectedCity() const;
    QString stateName() const;
    QString cityName() const;
    ActionStatus::Value statesStatus() const { return state().statesStatus; }
    ActionStatus::Value citiesStatus() const { return state().citiesStatus; }
    QString statesErrorMessage() const { return state().statesErrorMessage; }
    QString citiesErrorMessage() const { return state().citiesErrorMessage; }
    QString errorMessage() const;

    KeyedListModel *statesModel() const { return m_states; }
    KeyedListModel *citiesModel() const { return m_cities; }

private:
    void chooseState(const QString &id);
    // Applies the wish of wantPlace() to the lists held now.
    void applyWish();

    std::shared_ptr<GeoDirectory> m_directory;
    ListModel<GeoPlace> *m_states;
    ListModel<GeoPlace> *m_cities;
    RequestGeneration m_cityLoads;
    QString m_wantedState;
    QString m_wantedCity;
};
