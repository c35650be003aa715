#pragma once

#include "core/widgets/pin_entry.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "features/auth/presentation/cubits/new_pin_confirmation.h"
#include "features/auth/presentation/cubits/reset_app_pin_state.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class AuthStatusCubit;

// The app PIN reset of a locked session: the account identifier and password, then a new PIN
// entered twice, sent together at the end. Holds the digits typed on the PIN steps, which
// complete on their own 120 ms after the fourth digit. On success the session is unlocked and
// the router leaves for the home of the role; the view tells a failure's `errorMessage`.
class ResetAppPinCubit : public StateHolderBase(Cubit<ResetAppPinState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PinEntry *entry READ entry CONSTANT)
    // The step the page shows.
    Q_PROPERTY(ResetAppPinSteps::Value step READ stepShown NOTIFY stateChanged)
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)

public:
    // Takes the use case and the session state holder from the registry.
    explicit ResetAppPinCubit(QObject *parent = nullptr);
    ResetAppPinCubit(std::shared_ptr<ResetAppPinUseCase> resetAppPin,
                     std::shared_ptr<AuthStatusCubit> authStatus, QObject *parent = nullptr);
    ~ResetAppPinCubit() override;

    // Keeps the trimmed identifier and the password and moves on to the new PIN; nothing is
    // sent yet. Both must be non-empty.
    Q_INVOKABLE void submitCredentials(const QString &identifier, const QString &password);
    // Takes the new PIN, then its confirmation, then resets. Ignored while the request runs.
    QCoro::Task<void> submitPin(QString pin);
    // Back to the credentials (they stay filled in); the first PIN is forgotten.
    Q_INVOKABLE void goBackToCredentials();
    // Back to entering the new PIN; the first PIN is forgotten.
    Q_INVOKABLE void restartPinEntry();

    PinEntry *entry() const { return m_entry; }
    ResetAppPinStep currentStep() const;
    ResetAppPinStep stepShown() const;
    ActionStatus::Value status() const { return state().status; }
    QString errorMessage() const { return state().errorMessage; }
    bool busy() const { return state().status == ActionStatus::Loading; }

private:
    void react(const ResetAppPinState &state);

    std::shared_ptr<ResetAppPinUseCase> m_resetAppPin;
    std::shared_ptr<AuthStatusCubit> m_authStatus;
    std::optional<QString> m_identifier;
    std::optional<QString> m_password;
    NewPinConfirmation m_newPin;
    PinEntry *m_entry = nullptr;
};
