#pragma once

#include "core/network/failures.h"
#include "core/session/auth_status_state.h"
#include "platform/either.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <functional>
#include <memory>
#include <optional>

class AuthLocalProvider;
class AuthTokenManager;

// The app-wide state of the session: signed out, signed in, or signed in and locked behind the
// app PIN. One object for the process. Features that keep per-session state register a cleanup
// that runs, in registration order, whenever the session ends.
class AuthStatusCubit : public StateHolderBase(Cubit<AuthStatusState>)
{
    Q_OBJECT
    Q_PROPERTY(Status status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY stateChanged)
    Q_PROPERTY(QString userRole READ userRole NOTIFY stateChanged)
    Q_PROPERTY(bool isSuperAdmin READ isSuperAdmin NOTIFY stateChanged)
    Q_PROPERTY(QString shopId READ shopId NOTIFY stateChanged)
    Q_PROPERTY(QString shopName READ shopName NOTIFY stateChanged)

public:
    enum class Status { Initial, Loading, Authenticated, Locked, Unauthenticated };
    Q_ENUM(Status)

    // The service's two calls the session needs: the stored session checked (none when signed
    // out) and the sign-out. The auth feature hands in its use cases.
    using CheckSessionCall =
        std::function<QCoro::Task<Either<Failure, std::optional<UserSession>>>()>;
    using LogoutCall = std::function<QCoro::Task<Either<Failure, bool>>()>;

    // With a token manager, its session-invalidated and tokens-refreshed callbacks are set to
    // clearLocalSession() and syncTokens().
    AuthStatusCubit(CheckSessionCall checkSession, std::shared_ptr<AuthLocalProvider> session,
                    LogoutCall logout, std::shared_ptr<AuthTokenManager> tokenManager = {});
    ~AuthStatusCubit() override;

    // Start-up: loading, then the stored session's state. Never ends in loading.
    QCoro::Task<void> checkSession();
    // A sign-in stored this session.
    void loginCompleted(const UserSession &session);
    // The PIN gate accepted the PIN; only while locked.
    QCoro::Task<void> pinUnlocked();
    // The launch PIN setting changed; turning it on locks the running session at once.
    QCoro::Task<void> syncPinRequirement(bool pinRequired, std::optional<bool> hasAppPin = {});
    // The token refresher stored new tokens; an empty access token is ignored.
    void syncTokens(const QString &accessToken, const std::optional<QString> &refreshToken = {});
    // The signed-in user changed (for example the active shop); stored and emitted.
    QCoro::Task<void> updateUser(User user);
    // Signs out through the service; a second call while one runs does nothing.
    QCoro::Task<void> logout();
    // The service rejected the session: clears the store and signs out without asking it.
    QCoro::Task<void> clearLocalSession();
    void registerSessionCleanup(std::function<void()> cleanup);

    Status status() const;
    QString userName() const;
    QString userRole() const;
    bool isSuperAdmin() const;
    QString shopId() const;
    QString shopName() const;

private:
    void runSessionCleanups();
    // The client created, edited or deleted a shop: the session's shops follow, and so does
    // the name of the active shop.
    void followSavedShop(const QString &shopId, const QString &name, bool active);
    void followDeletedShop(const QString &shopId);
    // Stores the changed session and tells it at once; the store's copy changes first.
    void keepSession(const UserSession &changed);
    QList<AccessibleShop> sessionShops() const;

    CheckSessionCall m_checkSession;
    std::shared_ptr<AuthLocalProvider> m_session;
    LogoutCall m_logout;
    QList<std::function<void()>> m_sessionCleanups;
    bool m_signingOut = false;
};
