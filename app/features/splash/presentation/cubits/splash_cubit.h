#pragma once

#include "core/session/auth_status_state.h"
#include "features/splash/presentation/cubits/splash_state.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AuthLocalProvider;
class AuthStatusCubit;

// Settles the first screen of a launch: the role home, the PIN gate, sign-in or the first-run
// onboarding. Reads the session; writes nothing. In QML: `SplashCubit { }` inside the page, then
// `initialize()`; `location` turns non-empty once decided.
class SplashCubit : public StateHolderBase(Cubit<SplashState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString location READ location NOTIFY stateChanged)

public:
    // Takes the session state holder and store from the registry.
    explicit SplashCubit(QObject *parent = nullptr);
    SplashCubit(std::shared_ptr<AuthStatusCubit> authStatus,
                std::shared_ptr<AuthLocalProvider> session, QObject *parent = nullptr);

    // Resolves the session state and emits one navigation state (nothing once closed).
    Q_INVOKABLE void initialize();
    QCoro::Task<void> initializeAsync();

    QString location() const;

    static constexpr const char *onboardingCompleteKey = "onboarding_complete";

private:
    // A settled state: authenticated, locked or signed out.
    QCoro::Task<AuthStatusState> resolveAuthStateForNavigation();

    std::shared_ptr<AuthStatusCubit> m_authStatus;
    std::shared_ptr<AuthLocalProvider> m_session;
};
