#pragma once

#include "core/network/failures.h"
#include "features/security/presentation/cubits/security_state.h"
#include "platform/either.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AuthStatusCubit;
class SecurityRepository;

// The security page: whether the app PIN is demanded at launch, and changing or removing the
// PIN. The view tells the outcomes as toasts. Turning the requirement on locks the running
// session at once, so the router shows the PIN gate.
class SecurityCubit : public StateHolderBase(Cubit<SecurityState>)
{
    Q_OBJECT
    QML_ELEMENT
    // Loading covers the first load and any change that runs.
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    // A failed load's text.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    // The last change (the requirement, the PIN): Loading while it runs, then its outcome, with
    // the failure's text or the success's.
    Q_PROPERTY(ActionStatus::Value changeStatus READ changeStatus NOTIFY stateChanged)
    Q_PROPERTY(QString changeErrorMessage READ changeErrorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString changeSuccessText READ changeSuccessText NOTIFY stateChanged)
    Q_PROPERTY(bool hasSettings READ hasSettings NOTIFY stateChanged)
    Q_PROPERTY(bool hasPin READ hasPin NOTIFY stateChanged)
    Q_PROPERTY(bool requireAppPin READ requireAppPin NOTIFY stateChanged)
    Q_PROPERTY(bool canToggleRequirePin READ canToggleRequirePin NOTIFY stateChanged)

public:
    // Takes the repository and the session state holder from the registry.
    explicit SecurityCubit(QObject *parent = nullptr);
    SecurityCubit(std::shared_ptr<SecurityRepository> repository,
                  std::shared_ptr<AuthStatusCubit> authStatus, QObject *parent = nullptr);
    ~SecurityCubit() override;

    QCoro::Task<void> loadSettings();
    // Ignored unless settings are loaded, the user may change them and nothing else runs.
    QCoro::Task<void> toggleRequireAppPin(bool required);
    // True when the PIN was changed; a call while another action runs is ignored (false).
    QCoro::Task<bool> changePin(QString currentPin, QString newPin);
    QCoro::Task<bool> removePin(QString pin);

    Q_INVOKABLE void load();
    Q_INVOKABLE void setRequireAppPin(bool required);

    ActionStatus::Value status() const;
    QString errorMessage() const;
    ActionStatus::Value changeStatus() const;
    QString changeErrorMessage() const;
    QString changeSuccessText() const;
    bool hasSettings() const { return state().settings.has_value(); }
    bool hasPin() const { return state().settings && state().settings->hasPin; }
    bool requireAppPin() const { return state().settings && state().settings->requireAppPin; }
    bool canToggleRequirePin() const
    {
        return state().settings && state().settings->canToggleRequirePin;
    }
    bool actionRunning() const { return state().status == SecurityStatus::actionInProgress; }

private:
    // Awaits a PIN change or removal on the service and shows its failure (failedKey) or refusal
    // (refusedKey); after success reloads the settings. True when the service made the change.
    QCoro::Task<bool> finishPinAction(QCoro::Task<Either<Failure, bool>> request, QString failedKey,
                                      QString refusedKey);

    std::shared_ptr<SecurityRepository> m_repository;
    std::shared_ptr<AuthStatusCubit> m_authStatus;
};
