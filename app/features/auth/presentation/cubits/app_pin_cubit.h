#pragma once

#include "core/widgets/pin_entry.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "features/auth/presentation/cubits/app_pin_state.h"
#include "features/auth/presentation/cubits/new_pin_confirmation.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <memory>
#include <optional>

class AuthStatusCubit;

// The PIN gate of a locked session: checks the four-digit app PIN, or has the user create one
// by entering it twice. Holds the digits typed so far; a step completes on its own 80 ms after
// the fourth digit. A failure shakes the dots, and the view tells its `errorMessage`; a success
// unlocks the session, after which the router leaves the gate. The client never locks the user out
// on its own count; it only takes no digits while the check refuses PINs.
class AppPinCubit : public StateHolderBase(Cubit<AppPinState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PinEntry *entry READ entry CONSTANT)
    // The mode the gate shows now.
    Q_PROPERTY(AppPinModes::Value modeShown READ modeShown NOTIFY stateChanged)
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(bool confirming READ confirming NOTIFY stateChanged)
    // Set once the PIN was accepted; from then on the gate takes no input.
    Q_PROPERTY(bool unlocked READ unlocked NOTIFY unlockedChanged)
    // Set while the check refuses PINs (a pause after wrong tries, or a PIN the service locked
    // until it is reset): the gate takes no digits.
    Q_PROPERTY(bool lockedOut READ lockedOut NOTIFY lockedOutChanged)
    Q_PROPERTY(int attemptsUsed READ attemptsUsed NOTIFY stateChanged)
    Q_PROPERTY(int maxAttempts READ maxAttempts NOTIFY stateChanged)

public:
    // Takes the use cases and the session state holder from the registry; the mode follows the
    // locked session (set-up when it has no PIN).
    explicit AppPinCubit(QObject *parent = nullptr);
    AppPinCubit(std::shared_ptr<GetPinStatusUseCase> status, AppPinMode initialMode,
                std::shared_ptr<SetupAppPinUseCase> setup,
                std::shared_ptr<VerifyAppPinUseCase> verify,
                std::shared_ptr<AuthStatusCubit> authStatus, QObject *parent = nullptr);
    ~AppPinCubit() override;

    // Learns the attempt figures and whether a PIN exists; errors leave the gate as it is.
    QCoro::Task<void> loadAttemptStatus();
    Q_INVOKABLE void start();
    // Checks the PIN (verify) or takes the next set-up step. Ignored while a request runs.
    QCoro::Task<void> submitPin(QString pin);
    // Forgets the first set-up PIN and asks for a new PIN.
    void resetSetupFlow();

    AppPinMode mode() const { return m_mode; }
    PinEntry *entry() const { return m_entry; }
    AppPinMode modeShown() const;
    ActionStatus::Value status() const { return state().status; }
    QString errorMessage() const { return state().errorMessage; }
    bool confirming() const
    {
        return state().status == ActionStatus::Initial && state().confirming;
    }
    bool busy() const { return state().status == ActionStatus::Loading; }
    bool unlocked() const { return m_unlocked; }
    bool lockedOut() const { return m_lockedOut; }
    int attemptsUsed() const { return state().failedAttempts; }
    int maxAttempts() const { return state().maxAttempts; }

    // The mode a locked session asks for: set-up when it has no PIN, else verify.
    static AppPinMode resolveMode(const AuthStatusCubit &authStatus);

signals:
    void unlockedChanged();
    void lockedOutChanged();
    // A failure: the dots shake.
    void shake();

private:
    QCoro::Task<void> handleSetupPin(QString pin);
    void react(const AppPinState &state);
    // A check refused without looking at the PIN locks the keypad, for its pause when it has one.
    void lockOutIfRefused(const PinCheckFailure &failure);
    void setLockedOut(bool lockedOut);

    std::shared_ptr<GetPinStatusUseCase> m_status;
    std::shared_ptr<SetupAppPinUseCase> m_setup;
    std::shared_ptr<VerifyAppPinUseCase> m_verify;
    std::shared_ptr<AuthStatusCubit> m_authStatus;
    AppPinMode m_mode;
    NewPinConfirmation m_newPin; // of set-up
    int m_failedAttempts = 0;
    int m_maxAttempts = 5;
    bool m_unlocked = false;
    bool m_lockedOut = false;
    QTimer m_lockEnd;
    PinEntry *m_entry = nullptr;
};
