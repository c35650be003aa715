#pragma once

#include "platform/state/cubit.h"
#include "platform/state/request_generation.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

class ShopsRepository;

// The shop form's reference lists.
struct ShopFormState
{
    QJsonArray states; // entries with "id" and "name"
    QJsonArray cities;
    bool isGeoLoading = false;
    QString statesError; // why the last state list load failed; empty otherwise
    QString citiesError; // why the last city list load failed; empty otherwise

    bool operator==(const ShopFormState &) const = default;
};

// State holder of the shop form's state and city lists. Loads nothing by itself.
class ShopFormCubit : public StateHolderBase(Cubit<ShopFormState>)
{
    Q_OBJECT
    QML_ELEMENT
    // Picker items: maps of "value" (id) and "label".
    Q_PROPERTY(QVariantList stateOptions READ stateOptions NOTIFY stateChanged)
    Q_PROPERTY(QVariantList cityOptions READ cityOptions NOTIFY stateChanged)
    Q_PROPERTY(int stateCount READ stateCount NOTIFY stateChanged)
    Q_PROPERTY(int cityCount READ cityCount NOTIFY stateChanged)
    Q_PROPERTY(bool isGeoLoading READ isGeoLoading NOTIFY stateChanged)
    Q_PROPERTY(QString statesError READ statesError NOTIFY stateChanged)
    Q_PROPERTY(QString citiesError READ citiesError NOTIFY stateChanged)

public:
    // With the registry's ShopsRepository.
    explicit ShopFormCubit(QObject *parent = nullptr);
    explicit ShopFormCubit(std::shared_ptr<ShopsRepository> repository, QObject *parent = nullptr);
    ~ShopFormCubit() override;

    // Loading on, then the received states (the cities kept); on a failure the lists stay and
    // `statesError` says why.
    QCoro::Task<void> loadStates();
    // Loading on, then the state's cities; on a failure no cities and `citiesError` says why.
    // A newer call wins.
    QCoro::Task<void> loadCities(int stateId);
    Q_INVOKABLE void startLoadStates();
    Q_INVOKABLE void startLoadCities(int stateId);

    QVariantList stateOptions() const;
    QVariantList cityOptions() const;
    int stateCount() const { return int(state().states.size()); }
    int cityCount() const { return int(state().cities.size()); }
    bool isGeoLoading() const { return state().isGeoLoading; }
    QString statesError() const { return state().statesError; }
    QString citiesError() const { return state().citiesError; }

private:
    std::shared_ptr<ShopsRepository> m_repository;
    RequestGeneration m_cityRequests;
};
