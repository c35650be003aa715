/*
 * Moves the session between signed out, unlocked and locked as answers arrive from the service,
 * the local store, the token manager and shop changes. checkSession() or loginCompleted() brings a
 * session in, the PIN, token, user and shop methods derive changed copies of it, and logout() or
 * clearLocalSession() ends it. Methods that wait take a guard first and test it before they emit,
 * since the object may be gone by then; several also compare the state. The sign-out flag keeps
 * logout() and clearLocalSession() from both running the cleanups for one ended session.
 */
#include "core/session/auth_status_cubit.h"

#include "core/network/auth_token_manager.h"
#include "core/storage/auth_local_provider.h"
#include "core/sync/shop_list_changes.h"

#include <QLoggingCategory>
#include <algorithm>

Q_LOGGING_CATEGORY(lcAuthStatus, "quillo.auth.status")

AuthStatusState AuthStatusState::forSession(const std::optional<UserSession> &session)
{
    if (!session)
        return unauthenticated();
    // Only isPinRequired chooses the state here; the separate pinRequired field is not consulted.
    return session->isPinRequired ? locked(*session) : authenticated(*session);
}

AuthStatusCubit::AuthStatusCubit(CheckSessionCall checkSession,
                                 std::shared_ptr<AuthLocalProvider> session, LogoutCall logout,
                                 std::shared_ptr<AuthTokenManager> tokenManager)
    : Cubit(AuthStatusState::initial())
    , m_checkSession(std::move(checkSession))
    , m_session(std::move(session))
    , m_logout(std::move(logout))
{
    // With this object as the context, Qt drops both connections when it is destroyed.
    connect(&ShopListChanges::instance(), &ShopListChanges::saved, this,
            &AuthStatusCubit::followSavedShop);
    connect(&ShopListChanges::instance(), &ShopListChanges::deleted, this,
            &AuthStatusCubit::followDeletedShop);
    if (!tokenManager)
        return;
    // These are plain callbacks that Qt does not disconnect, so the captured guard is tested
    // before any member is touched.
    tokenManager->setOnSessionInvalidated([this, alive = guard()] {
        if (alive)
            detachReported(clearLocalSession());
    });
    // An empty refresh token is passed on as none, which makes syncTokens() keep the one the
    // session already has.
    tokenManager->setOnTokensRefreshed([this, alive = guard()](const QString &accessToken,
                                                               const QString &refreshToken) {
        if (alive)
            syncTokens(accessToken, refreshToken.isEmpty() ? std::nullopt
                                                           : std::optional<QString>(refreshToken));
    });
}

AuthStatusCubit::~AuthStatusCubit() = default;

QCoro::Task<void> AuthStatusCubit::checkSession()
{
    const auto guard = this->guard();
    emitState(AuthStatusState::loading());
    std::optional<UserSession> session;
    // Tells a failed check from a good answer without a session: the latter means signed out and
    // must not fall back to the stored session.
    bool checked = false;
    try {
        const Either<Failure, std::optional<UserSession>> answer = co_await m_checkSession();
        if (answer.isRight()) {
            session = answer.rightValue();
            checked = true;
        } else {
            qCWarning(lcAuthStatus)
                << "[AuthStatusCubit] Session check failed:" << answer.leftValue().message;
        }
    } catch (const std::exception &error) {
        qCWarning(lcAuthStatus) << "[AuthStatusCubit] Session check failed:" << error.what();
    } catch (...) {
        qCWarning(lcAuthStatus) << "[AuthStatusCubit] Session check failed";
    }
    if (!guard)
        co_return;
    // The fallback stands outside the handlers above because co_await is not allowed inside a
    // catch block.
    if (!checked) {
        // Fall back to the stored session as it is; the launch lock has been applied already.
        try {
            session = co_await m_session->getSession(true);
        } catch (...) {
            // An unreadable store counts as no session, so the state still leaves loading and
            // becomes signed out.
            session.reset();
        }
        if (!guard)
            co_return;
    }
    emitState(AuthStatusState::forSession(session));
}

void AuthStatusCubit::loginCompleted(const UserSession &session)
{
    emitState(AuthStatusState::forSession(session));
}

QCoro::Task<void> AuthStatusCubit::pinUnlocked()
{
    if (!state().isLocked())
        co_return;
    const auto guard = this->guard();
    co_await m_session->unlockSession(true);
    // A sign-out meanwhile wins over the unlock.
    if (!guard || !state().isLocked())
        co_return;
    // The session is taken from the state after the wait, so tokens that syncTokens() put there
    // during the unlock are kept.
    emitState(AuthStatusState::authenticated(
        state().session->copyWith({.isPinRequired = false, .hasAppPin = true})));
}

// The current state and the new setting give four cases. Locked and still required only emits the
// refreshed session, without a store call; locked and no longer required unlocks the store first.
// Unlocked and not required stores the setting and stays unlocked; unlocked and required stores
// the setting, locks the store and then emits locked.
QCoro::Task<void> AuthStatusCubit::syncPinRequirement(bool pinRequired,
                                                      std::optional<bool> hasAppPin)
{
    if (!state().hasSession())
        co_return;
    const auto guard = this->guard();
    // Compared again after the waits: another kind means that, for example, a sign-out came in
    // between, and the result here is dropped.
    const AuthStatusState::Kind kind = state().kind;
    // Without a given value the session's own knowledge of an app PIN stays as it is.
    const bool hasPin = hasAppPin.value_or(state().session->hasAppPin);
    const UserSession::Changes unlocked{
        .isPinRequired = false, .hasAppPin = hasPin, .pinRequired = false};
    const UserSession::Changes lockedNow{
        .isPinRequired = true, .hasAppPin = hasPin, .pinRequired = true};

    if (kind == AuthStatusState::Kind::locked) {
        if (pinRequired) {
            emitState(AuthStatusState::locked(state().session->copyWith(lockedNow)));
            co_return;
        }
        co_await m_session->unlockSession(hasPin);
        if (!guard || state().kind != kind)
            co_return;
        emitState(AuthStatusState::authenticated(state().session->copyWith(unlocked)));
        co_return;
    }

    co_await m_session->updatePinRequirement(pinRequired, hasPin);
    if (!pinRequired) {
        if (!guard || state().kind != kind)
            co_return;
        emitState(AuthStatusState::authenticated(state().session->copyWith(unlocked)));
        co_return;
    }
    co_await m_session->lockSession();
    // The stored session, read back after both store calls, is preferred as the base; the one in
    // the state serves when the store has none. The lock values are laid over either.
    const auto stored = co_await m_session->getSession();
    if (!guard || state().kind != kind)
        co_return;
    const UserSession base = stored ? *stored : *state().session;
    emitState(AuthStatusState::locked(base.copyWith(lockedNow)));
}

// The state must hold a session, as it is dereferenced unchecked; both callers test hasSession()
// first.
QList<AccessibleShop> AuthStatusCubit::sessionShops() const
{
    const QList<AccessibleShop> &shops = state().session->shops;
    // A sign-in that named no shops: the store's list is the active shop alone.
    return shops.isEmpty() && m_session ? m_session->accessibleShops() : shops;
}

// With shops A and B, saving B as inactive renames B in place and marks it "INACTIVE", while
// saving an unknown C appends it at the end.
void AuthStatusCubit::followSavedShop(const QString &shopId, const QString &name, bool active)
{
    if (!state().hasSession() || shopId.isEmpty())
        return;
    QList<AccessibleShop> shops = sessionShops();
    const QString status = active ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE");
    const auto known = std::find_if(shops.begin(), shops.end(),
                                    [&](const AccessibleShop &shop) { return shop.id == shopId; });
    if (known != shops.end()) {
        known->name = name;
        known->status = status;
    } else {
        shops.append(AccessibleShop{.id = shopId, .name = name, .status = status});
    }
    User user = state().session->user;
    // The user carries a copy of the active shop's name, which has to follow a rename too.
    if (user.shopId == shopId)
        user.shopName = name;
    keepSession(state().session->copyWith({.user = user, .shops = shops}));
}

void AuthStatusCubit::followDeletedShop(const QString &shopId)
{
    if (!state().hasSession() || shopId.isEmpty())
        return;
    QList<AccessibleShop> shops = sessionShops();
    // A shop that was not in the list changes nothing, so nothing is stored or emitted.
    if (shops.removeIf([&](const AccessibleShop &shop) { return shop.id == shopId; }) == 0)
        return;
    keepSession(state().session->copyWith({.shops = shops}));
}

void AuthStatusCubit::keepSession(const UserSession &changed)
{
    // Read once, so that the stored and the emitted session agree on the lock.
    const bool locked = state().isLocked();
    if (m_session) {
        // A save keeps the stored shops when the session names none; the last one deleted
        // empties them.
        if (changed.shops.isEmpty())
            detachReported(m_session->replaceShops({}));
        else
            detachReported(m_session->saveSession(changed, locked));
    }
    emitState(locked ? AuthStatusState::locked(changed) : AuthStatusState::authenticated(changed));
}

// Changes the state only and writes nothing to the store. During loading there is no session to
// update, so the call is ignored.
void AuthStatusCubit::syncTokens(const QString &accessToken,
                                 const std::optional<QString> &refreshToken)
{
    if (accessToken.isEmpty() || !state().hasSession())
        return;
    const UserSession &session = *state().session;
    UserSession updated = session.copyWith(
        {.accessToken = accessToken, .refreshToken = refreshToken.value_or(session.refreshToken)});
    // New tokens must not open the PIN gate: a locked session stays locked.
    emitState(state().isLocked() ? AuthStatusState::locked(std::move(updated))
                                 : AuthStatusState::authenticated(std::move(updated)));
}

// Saves first and emits afterwards, so an exception from the save reaches the caller and leaves
// the state as it was.
QCoro::Task<void> AuthStatusCubit::updateUser(User user)
{
    if (!state().hasSession())
        co_return;
    const auto guard = this->guard();
    const AuthStatusState::Kind kind = state().kind;
    const bool locked = state().isLocked();
    // Built outside the co_await: g++ 12 destroys aggregate temporaries there twice.
    UserSession changed = state().session->copyWith({.user = user});
    co_await m_session->saveSession(std::move(changed), locked);
    if (!guard || state().kind != kind)
        co_return;
    // Copied anew from the current state rather than from the saved copy, because tokens or shops
    // may have changed during the save.
    UserSession updated = state().session->copyWith({.user = user});
    emitState(locked ? AuthStatusState::locked(std::move(updated))
                     : AuthStatusState::authenticated(std::move(updated)));
}

QCoro::Task<void> AuthStatusCubit::logout()
{
    if (state().kind == AuthStatusState::Kind::unauthenticated || m_signingOut)
        co_return;
    const auto guard = this->guard();
    // Set before loading is emitted, so a listener that calls logout() in response finds it set
    // and returns.
    m_signingOut = true;
    emitState(AuthStatusState::loading());
    try {
        const Either<Failure, bool> answer = co_await m_logout();
        // A failed answer is only logged; the client ends up signed out either way.
        if (answer.isLeft())
            qCWarning(lcAuthStatus)
                << "[AuthStatusCubit] Sign-out failed:" << answer.leftValue().message;
    } catch (const std::exception &error) {
        qCWarning(lcAuthStatus) << "[AuthStatusCubit] Sign-out failed:" << error.what();
    } catch (...) {
        qCWarning(lcAuthStatus) << "[AuthStatusCubit] Sign-out failed";
    }
    if (!guard)
        co_return;
    // The state changes before the cleanups run, so they already see a signed-out session.
    emitState(AuthStatusState::unauthenticated());
    runSessionCleanups();
    m_signingOut = false;
}

// May overlap with logout(). If logout() finishes during the wait, the state is already signed out
// and this call stops; if this call finishes first, it emits signed out and leaves the cleanups to
// logout().
QCoro::Task<void> AuthStatusCubit::clearLocalSession()
{
    if (state().kind == AuthStatusState::Kind::unauthenticated)
        co_return;
    const auto guard = this->guard();
    // A sign-out can end during the wait and reset the flag, so its value at the start is
    // remembered as well.
    const bool signOutAtStart = m_signingOut;
    try {
        co_await m_session->clearSession();
    } catch (const std::exception &error) {
        qCWarning(lcAuthStatus) << "[AuthStatusCubit] Clearing the session failed:" << error.what();
    }
    // Someone else ended the session meanwhile and ran the cleanups.
    if (!guard || state().kind == AuthStatusState::Kind::unauthenticated)
        co_return;
    emitState(AuthStatusState::unauthenticated());
    // A sign-out under way runs the cleanups itself when it ends: once per ended session.
    if (!signOutAtStart && !m_signingOut)
        runSessionCleanups();
}

void AuthStatusCubit::registerSessionCleanup(std::function<void()> cleanup)
{
    m_sessionCleanups.append(std::move(cleanup));
}

void AuthStatusCubit::runSessionCleanups()
{
    // Iterates over a copy, so a cleanup that registers another one does not disturb the loop; the
    // new one waits for the next ended session.
    const QList<std::function<void()>> cleanups = m_sessionCleanups;
    for (const auto &cleanup : cleanups) {
        // Each cleanup has its own handlers, so one that throws does not keep the later ones from
        // running.
        try {
            cleanup();
        } catch (const std::exception &error) {
            qCWarning(lcAuthStatus)
                << "[AuthStatusCubit] A session cleanup failed:" << error.what();
        } catch (...) {
            qCWarning(lcAuthStatus) << "[AuthStatusCubit] A session cleanup failed";
        }
    }
}

// Maps the state's kind to the enum that QML can read; a new kind needs a case here, or it shows
// as signed out.
AuthStatusCubit::Status AuthStatusCubit::status() const
{
    switch (state().kind) {
    case AuthStatusState::Kind::initial:
        return Status::Initial;
    case AuthStatusState::Kind::loading:
        return Status::Loading;
    case AuthStatusState::Kind::authenticated:
        return Status::Authenticated;
    case AuthStatusState::Kind::locked:
        return Status::Locked;
    case AuthStatusState::Kind::unauthenticated:
        break;
    }
    return Status::Unauthenticated;
}

// Like the getters below, falls back to an empty or false value without a session, which includes
// the time spent loading.
QString AuthStatusCubit::userName() const
{
    return state().session ? state().session->user.name : QString();
}

QString AuthStatusCubit::userRole() const
{
    return state().session ? UserRoles::apiName(state().session->user.role) : QString();
}

bool AuthStatusCubit::isSuperAdmin() const
{
    return state().session && state().session->user.isSuperAdmin;
}

QString AuthStatusCubit::shopId() const
{
    return state().session ? state().session->user.shopId.value_or(QString()) : QString();
}

QString AuthStatusCubit::shopName() const
{
    return state().session ? state().session->user.shopName.value_or(QString()) : QString();
}
