#pragma once

#include "features/security/presentation/cubits/security_state.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AuthStatusCubit;
class SecurityRepository;

// The security page: whether the app PIN is demanded at launch, and changing or removing the
// PIN. Outcomes show as toasts of the text table. Turning the requirement on locks the running
// session at once, so the router shows the PIN gate.
class SecurityCubit : public StateHolderBase(Cubit<SecurityState>)
{
    Q_OBJECT
    QML_ELEMENT
    // Loading covers the first load and any change that runs.
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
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
    Q_INVOKABLE void clearMessages();

    Q_INVOKABLE void load();
    Q_INVOKABLE void setRequireAppPin(bool required);

    ActionStatus::Value status() const;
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
    QCoro::Task<bool> finishPinAction(QCoro::Task<bool> request, QString failedKey,
                                      QString refusedKey);
    void showMessages(const SecurityState &state);

    std::shared_ptr<SecurityRepository> m_repository;
    std::shared_ptr<AuthStatusCubit> m_authStatus;
    SecurityState m_lastShown;
};
