#pragma once

#include "features/auth/domain/entities/store_type.h"
#include "platform/state/action_status.h"
#include "platform/state/choice_option.h"
#include "platform/state/cubit.h"
#include "platform/state/list_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AuthRepository;

// The store types offered at registration.
struct StoreTypesState
{
    ActionStatus::Value status = ActionStatus::Initial;
    QList<StoreTypeModel> types; // success: in the order the service sent them
    QString message;             // failure

    bool operator==(const StoreTypesState &) const = default;
};

// State holder of the store-type picker; loads when it is made, and again on retry.
class StoreTypesCubit : public StateHolderBase(Cubit<StoreTypesState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    // The drop-down's rows ("value" is the id, "label" the name); empty unless loaded.
    Q_PROPERTY(KeyedListModel *choices READ choices CONSTANT)
    // "Loading..." before the list arrives, "Select store type" after.
    Q_PROPERTY(QString hint READ hint NOTIFY stateChanged)
    // Why the list could not be loaded; empty unless the load failed.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)

public:
    // Takes the AuthRepository from the registry.
    explicit StoreTypesCubit(QObject *parent = nullptr);
    explicit StoreTypesCubit(std::shared_ptr<AuthRepository> repository, QObject *parent = nullptr);
    ~StoreTypesCubit() override;

    QCoro::Task<void> loadStoreTypes();
    // Loads the list again after a failure.
    Q_INVOKABLE void retry();

    ActionStatus::Value status() const { return state().status; }
    // The rows the drop-down shows, in the service's order.
    QList<ChoiceOption> options() const;
    KeyedListModel *choices() const { return m_choices; }
    QString hint() const;
    QString errorMessage() const;

private:
    std::shared_ptr<AuthRepository> m_repository;
    ListModel<ChoiceOption> *m_choices;
};
