#pragma once

#include "core/session/user_session.h"
#include "core/storage/stored_session_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class SecureKeyValueStore;

// The one place on the machine where the signed-in session lives.
//
// The session record is JSON under the setting "auth_session_v1" with both token members
// written as ""; the two tokens live in secure storage and are loaded into the in-memory record
// by warmUp(). The local copy of the app PIN is kept only as a salted PBKDF2 hash.
//
// Creating the provider reads nothing: it is built before the settings store opens. After
// warmUp() every synchronous read answers from memory.
class AuthLocalProvider
{
public:
    // `secrets` holds the tokens; by default the platform keychain.
    explicit AuthLocalProvider(std::shared_ptr<SecureKeyValueStore> secrets = {});
    ~AuthLocalProvider();

    // --- Synchronous reads of the in-memory record; they never fail.
    QString accessToken() const;
    QString refreshToken() const;
    QString userId() const;
    // The signed-in user's name; "" when signed out.
    QString userName() const;
    QString email() const;
    // "SHOP_ADMIN", "SHOP_MANAGER", "SELLER", "DELIVERY_BOY", "CUSTOMER"; "" when signed out.
    QString userRole() const;
    // A record exists and either token is non-empty.
    bool isLoggedIn() const;
    // The stored user's shop id when non-empty, else the "shopId" setting ("" by default).
    QString activeShopId() const;
    // The stored shops; else one shop built from activeShopId() and "shopName"; else none.
    QList<AccessibleShop> accessibleShops() const;
    // True for an empty token, else whether JwtUtils finds it expired.
    static bool isAccessTokenExpired(const QString &token);

    // The logging-out flag: set by the repository while it signs out; the logging interceptor
    // shows no error messages while it is set.
    bool isLoggingOut() const { return m_loggingOut; }
    void beginLogout() { m_loggingOut = true; }
    void endLogout() { m_loggingOut = false; }

    // --- Asynchronous operations, each complete when its writes are done.

    // Start-up load: reads the record, takes the tokens from secure storage and moves tokens
    // of earlier installs (record members or the pre-record keys) into secure storage.
    QCoro::Task<void> warmUp();
    // The current session or none. With forLaunch, the first call of the process locks a
    // session whose PIN is demanded at launch.
    QCoro::Task<std::optional<UserSession>> getSession(bool forLaunch = false);
    // Stores a session after sign-in or a user change; keepLock keeps a locked record locked.
    QCoro::Task<void> saveSession(UserSession session, bool keepLock);
    // Replaces the access token, and the refresh token when the given one is non-empty.
    QCoro::Task<void> updateTokens(QString accessToken, QString refreshToken);
    // The shops of the stored session as given, also none (the active shop then stands alone).
    QCoro::Task<void> replaceShops(QList<AccessibleShop> shops);
    QCoro::Task<void> updatePinRequirement(bool pinRequired, std::optional<bool> hasAppPin = {});
    QCoro::Task<void> lockSession();
    QCoro::Task<void> unlockSession(bool hasAppPin);
    QCoro::Task<void> markAppPinConfigured();
    // Signs the machine out; PIN copies and attempt counters stay.
    QCoro::Task<void> clearSession();

    // --- The local PIN copy and the failed-attempt counter, per user id.
    QCoro::Task<void> saveAppPin(QString pin, QString userId);
    bool hasStoredAppPin(const QString &userId) const;
    QCoro::Task<bool> verifyStoredAppPin(QString pin, QString userId);
    QCoro::Task<void> clearAppPin(QString userId);
    int getPinFailedAttempts(const QString &userId) const;
    void setPinFailedAttempts(int count, const QString &userId);
    // Also ends a pause of the offline PIN check.
    void resetPinFailedAttempts(const QString &userId);
    // Counts up to the largest int and stays there.
    int incrementPinFailedAttempts(const QString &userId);
    // When the next offline check of the local copy may run (ms since the epoch; 0: at once).
    qint64 pinRetryNotBefore(const QString &userId) const;
    void setPinRetryNotBefore(qint64 msSinceEpoch, const QString &userId);

private:
    std::optional<StoredSessionModel> current() const;
    QCoro::Task<void> persist(StoredSessionModel record);
    QCoro::Task<bool> migrateLegacySession();
    QCoro::Task<void> clearLegacyTokens();
    QCoro::Task<void> clearLegacyKeys(bool includingShopKeys);
    QCoro::Task<void> upgradeLegacyPinCopy(QString userId);
    QCoro::Task<void> writeTokens(QString accessToken, QString refreshToken);
    QCoro::Task<bool> storeSecret(QString key, QString value);

    std::shared_ptr<SecureKeyValueStore> m_secrets;
    mutable std::optional<StoredSessionModel> m_cached;
    bool m_loggingOut = false;
    bool m_launchLockApplied = false;
};
