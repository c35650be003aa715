/*
 * Decides the first location of a launch and emits it as one state. `initialize` detaches the
 * coroutine, which waits for the session holder to settle, falls back to the stored session, and
 * then picks a route from the result and the onboarding flag. `location` stays empty until that
 * emit.
 */
#include "features/splash/presentation/cubits/splash_cubit.h"

#include "core/di/service_registry.h"
#include "core/router/route_redirect.h"
#include "core/session/auth_status_cubit.h"
#include "core/storage/auth_local_provider.h"
#include "core/storage/shared_pref.h"
#include "platform/async/detach.h"

#include <QCoroSignal>

QString SplashState::location() const
{
    switch (kind) {
    case Kind::initial:
        break;
    case Kind::navigateToOnboarding:
        return QStringLiteral("/onboarding");
    case Kind::navigateToLogin:
        return QStringLiteral("/login");
    case Kind::navigateToAppPin:
        return QStringLiteral("/app-pin");
    case Kind::navigateToDashboard:
        // Unlike the fixed paths above, this one depends on the user's role, so it was computed
        // when the state was emitted.
        return route;
    }
    return {};
}

SplashCubit::SplashCubit(QObject *parent)
    : SplashCubit(sl<AuthStatusCubit>(), sl<AuthLocalProvider>(), parent)
{
}

SplashCubit::SplashCubit(std::shared_ptr<AuthStatusCubit> authStatus,
                         std::shared_ptr<AuthLocalProvider> session, QObject *parent)
    : Cubit<SplashState>(SplashState{}, parent)
    , m_authStatus(std::move(authStatus))
    , m_session(std::move(session))
{
}

void SplashCubit::initialize()
{
    detach(initializeAsync());
}

QCoro::Task<void> SplashCubit::initializeAsync()
{
    // Taken before the first suspension, because the page may close while the session is being
    // resolved.
    auto alive = guard();
    const AuthStatusState state = co_await resolveAuthStateForNavigation();
    if (!alive)
        co_return;
    // The session is dereferenced on the next line, so the kind alone is not enough.
    if (state.isAuthenticated() && state.session) {
        emitState({.kind = SplashState::Kind::navigateToDashboard,
                   .route = roleHomeLocation(state.session->user.role)});
    } else if (state.isLocked()) {
        emitState({.kind = SplashState::Kind::navigateToAppPin});
    } else if (SharedPref::getBool(QString::fromLatin1(onboardingCompleteKey), false)) {
        emitState({.kind = SplashState::Kind::navigateToLogin});
    } else {
        // A flag that was never stored reads as false, so a first launch ends here.
        emitState({.kind = SplashState::Kind::navigateToOnboarding});
    }
}

QCoro::Task<AuthStatusState> SplashCubit::resolveAuthStateForNavigation()
{
    auto alive = guard();
    // A local owner keeps the holder usable across the waits below, whatever happens to this
    // object.
    const std::shared_ptr<AuthStatusCubit> authStatus = m_authStatus;
    AuthStatusState state = authStatus->state();
    // No time limit: start-up always settles the session.
    while (state.kind == AuthStatusState::Kind::initial ||
           state.kind == AuthStatusState::Kind::loading) {
        co_await qCoro(authStatus.get(), &CubitBase::stateChanged);
        if (!alive)
            co_return state;
        // A change may only lead from initial to loading, so the state is read again and the loop
        // decides whether to go on waiting.
        state = authStatus->state();
    }
    if (state.hasSession())
        co_return state;
    const std::shared_ptr<AuthLocalProvider> session = m_session;
    const std::optional<UserSession> stored = co_await session->getSession(true);
    if (!stored)
        co_return state;
    // From here on only locals are used, so no guard check is needed; the caller makes its own
    // before emitting.
    AuthStatusState fromStore = stored->isPinRequired ? AuthStatusState::locked(*stored)
                                                      : AuthStatusState::authenticated(*stored);
    co_return fromStore;
}

QString SplashCubit::location() const
{
    return state().location();
}
