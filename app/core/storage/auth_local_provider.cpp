/*
 * Keeps the signed-in session and the local PIN data across restarts. The session record lies in
 * the settings, the tokens in secure storage, and a cached copy in memory holds both together.
 * warmUp has to run at start-up, once the settings are loaded, to join the tokens to the record
 * and to move data of the earlier layout. Most later changes take a copy from current(), alter it
 * and hand it to persist, which updates cache and storage. PIN copies, failure counts and retry
 * times are kept per user id, outside the record.
 */
#include "core/storage/auth_local_provider.h"

#include "core/network/jwt_utils.h"
#include "core/session/models/user_model.h"
#include "core/storage/app_pin_hash.h"
#include "core/storage/secure_key_value_store.h"
#include "core/storage/shared_pref.h"
#include "core/utils/checked_number.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <algorithm>

Q_LOGGING_CATEGORY(lcAuthLocal, "quillo.storage.session")

namespace {
namespace SessionKeys {
const QString record = QStringLiteral("auth_session_v1");
const QString shopId = QStringLiteral("shopId");
const QString shopName = QStringLiteral("shopName");
// These three prefixes are completed with a user id, so users of the same machine do not share a
// PIN copy, a failure count or a retry time.
const QString pinCopyPrefix = QStringLiteral("local_app_pin_v1_");
const QString failedAttemptsPrefix = QStringLiteral("pin_failed_attempts_v1_");
const QString pinRetryNotBeforePrefix = QStringLiteral("pin_retry_not_before_v1_");
// Entries of secure storage.
const QString secureAccessToken = QStringLiteral("access_token");
const QString secureRefreshToken = QStringLiteral("refresh_token");
// The layout of earlier installs, before the session record.
const QString legacyLoggedIn = QStringLiteral("IsLoggedIn");
const QString legacyAccessToken = QStringLiteral("login_access_token");
const QString legacyAuthToken = QStringLiteral("authToken");
const QString legacyRefreshToken = QStringLiteral("login_refresh_token");
const QString legacyUserJson = QStringLiteral("session_user_json");
const QString legacyHasAppPin = QStringLiteral("session_has_app_pin");
const QString legacyPinRequired = QStringLiteral("session_pin_required");
const QString legacyLocked = QStringLiteral("is_session_locked");
} // namespace SessionKeys

// A shorter PIN is neither saved by saveAppPin nor accepted by verifyStoredAppPin.
constexpr int sessionPinMinimumLength = 4;

// The token to keep of two: the one that expires later; on equal expiry the candidate.
QString preferFresherToken(const QString &candidate, const QString &stored)
{
    // An empty token never displaces a filled one.
    if (stored.isEmpty())
        return candidate;
    if (candidate.isEmpty())
        return stored;
    // A candidate without a readable expiry loses to the stored token, even if that one has none
    // either. With both readable, a stored expiry of 2000 beats a candidate's 1000, while at 1500
    // each the candidate is taken.
    const auto candidateExpiry = JwtUtils::expiryFromToken(candidate);
    if (!candidateExpiry)
        return stored;
    const auto storedExpiry = JwtUtils::expiryFromToken(stored);
    if (!storedExpiry)
        return candidate;
    return *storedExpiry > *candidateExpiry ? stored : candidate;
}

QString pinCopyKey(const QString &userId)
{
    return SessionKeys::pinCopyPrefix + userId;
}

QString failedAttemptsKey(const QString &userId)
{
    return SessionKeys::failedAttemptsPrefix + userId;
}

QString pinRetryNotBeforeKey(const QString &userId)
{
    return SessionKeys::pinRetryNotBeforePrefix + userId;
}
} // namespace

// Without a store from the caller, the system keychain is used under the default session service.
AuthLocalProvider::AuthLocalProvider(std::shared_ptr<SecureKeyValueStore> secrets)
    : m_secrets(secrets
                    ? std::move(secrets)
                    : SecureKeyValueStore::keychain(SecureKeyValueStore::defaultSessionService()))
{
}

AuthLocalProvider::~AuthLocalProvider() = default;

// --- Synchronous reads

QString AuthLocalProvider::accessToken() const
{
    const auto record = current();
    return record ? record->accessToken : QString();
}

QString AuthLocalProvider::refreshToken() const
{
    const auto record = current();
    return record ? record->refreshToken : QString();
}

QString AuthLocalProvider::userId() const
{
    const auto record = current();
    return record ? record->user.id : QString();
}

QString AuthLocalProvider::userName() const
{
    const auto record = current();
    return record ? record->user.name : QString();
}

QString AuthLocalProvider::email() const
{
    const auto record = current();
    return record ? record->user.email : QString();
}

QString AuthLocalProvider::userRole() const
{
    const auto record = current();
    return record ? UserRoles::apiName(record->user.role) : QString();
}

bool AuthLocalProvider::isLoggedIn() const
{
    const auto record = current();
    return record && record->isLoggedIn();
}

QString AuthLocalProvider::activeShopId() const
{
    const auto record = current();
    if (record) {
        if (auto shopId = record->activeShopId())
            return *shopId;
    }
    // The separate shop key serves when no record names a shop. It must not be read before the
    // settings are loaded, for the same reason as in current().
    if (!SharedPref::isLoaded())
        return QString();
    return SharedPref::getString(SessionKeys::shopId, QString());
}

QList<AccessibleShop> AuthLocalProvider::accessibleShops() const
{
    const auto record = current();
    if (record && !record->shops.isEmpty())
        return record->shops;
    // Without a stored list, the active shop stands in as the only entry. With id "12" and no
    // stored name, the result is one active shop "12" called "Shop".
    const QString shopId = activeShopId();
    if (shopId.isEmpty())
        return {};
    QString name = SharedPref::getString(SessionKeys::shopName, QString());
    if (name.isEmpty())
        name = QStringLiteral("Shop");
    return {AccessibleShop{.id = shopId, .name = name, .status = QStringLiteral("ACTIVE")}};
}

bool AuthLocalProvider::isAccessTokenExpired(const QString &token)
{
    // An empty token counts as expired without being parsed.
    return token.isEmpty() || JwtUtils::isExpired(token);
}

// --- The record

std::optional<StoredSessionModel> AuthLocalProvider::current() const
{
    // Callers get a copy, so what they change in it has no effect until they pass it to persist.
    if (m_cached)
        return m_cached;
    // Reading a setting before the store has loaded would cache its default for good.
    if (!SharedPref::isLoaded())
        return std::nullopt;
    const QString text = SharedPref::getString(SessionKeys::record, QString());
    if (text.isEmpty())
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject()) {
        qCWarning(lcAuthLocal) << "[AuthLocalProvider] The stored session record is unreadable";
        return std::nullopt;
    }
    // A record written by persist has empty token fields. After a restart the token getters
    // therefore return empty text until warmUp has filled the cache.
    m_cached = StoredSessionModel::fromJson(document.object());
    return m_cached;
}

QCoro::Task<void> AuthLocalProvider::persist(StoredSessionModel record)
{
    // The cache takes the record with its tokens before the first suspension, so synchronous reads
    // see the new session while the writes are still under way.
    m_cached = record;
    QJsonObject json = record.toJson();
    // The tokens are blanked only in the JSON for the settings file; record keeps them for
    // writeTokens below.
    json.insert(QStringLiteral("accessToken"), QString());
    json.insert(QStringLiteral("refreshToken"), QString());
    const QString recordText =
        QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
    co_await SharedPref::setString(SessionKeys::record, recordText);
    co_await writeTokens(record.accessToken, record.refreshToken);
    // The shop is also kept under its own keys, which activeShopId and accessibleShops fall back
    // on. A user without a shop writes empty text, so the previous shop does not linger there.
    const QString shopId = record.user.shopId.value_or(QString());
    co_await SharedPref::setString(SessionKeys::shopId, shopId);
    const QString shopName = record.user.shopName.value_or(QString());
    co_await SharedPref::setString(SessionKeys::shopName, shopName);
}

QCoro::Task<void> AuthLocalProvider::writeTokens(QString accessToken, QString refreshToken)
{
    // Both writes are attempted even if the first fails, and a failure is logged without stopping
    // persist.
    const bool accessKept = co_await storeSecret(SessionKeys::secureAccessToken, accessToken);
    const bool refreshKept = co_await storeSecret(SessionKeys::secureRefreshToken, refreshToken);
    // The session still works in this process; it cannot be restored after a restart.
    if (!accessKept || !refreshKept)
        qCWarning(lcAuthLocal) << "[AuthLocalProvider] The session tokens could not be kept in"
                               << "secure storage; the session will not survive a restart";
}

QCoro::Task<bool> AuthLocalProvider::storeSecret(QString key, QString value)
{
    // An empty value removes the entry, so an old token does not stay behind when the session has
    // none.
    if (value.isEmpty())
        co_return co_await m_secrets->remove(key);
    co_return co_await m_secrets->write(key, value);
}

// --- Start-up

QCoro::Task<void> AuthLocalProvider::warmUp()
{
    // The order matters: first the record gets its tokens or an earlier session is moved, then
    // leftover tokens are wiped, and last the PIN copy is upgraded, which needs the user id from
    // the cache.
    auto record = current();
    if (record) {
        const auto secureAccess = co_await m_secrets->read(SessionKeys::secureAccessToken);
        const auto secureRefresh = co_await m_secrets->read(SessionKeys::secureRefreshToken);
        if (!secureAccess || !secureRefresh)
            qCWarning(lcAuthLocal) << "[AuthLocalProvider] Secure storage could not be read;"
                                   << "the stored session cannot be restored";
        // Tokens still in the record were written by an earlier install: they win and move.
        const bool tokensInRecord = record->isLoggedIn();
        // Each token is chosen on its own: with access "A" in the record, an empty refresh field
        // and "R" in secure storage, the result is "A" and "R".
        StoredSessionModel loaded = record->copyWith({
            .accessToken = !record->accessToken.isEmpty() ? record->accessToken
                                                          : secureAccess.value_or(QString()),
            .refreshToken = !record->refreshToken.isEmpty() ? record->refreshToken
                                                            : secureRefresh.value_or(QString()),
        });
        // persist moves the tokens to secure storage and blanks them in the settings. Otherwise
        // the stored data is already in its present form and filling the cache is enough.
        if (tokensInRecord)
            co_await persist(std::move(loaded));
        else
            m_cached = std::move(loaded);
    } else {
        co_await migrateLegacySession();
    }
    co_await clearLegacyTokens();
    // The cache is tested here, not the local record, because migrateLegacySession may have filled
    // it through persist.
    if (m_cached)
        co_await upgradeLegacyPinCopy(m_cached->user.id);
}

QCoro::Task<bool> AuthLocalProvider::migrateLegacySession()
{
    // This flag guards the move. clearLegacyKeys sets it to false, so a session that was moved
    // once is not moved again at the next start.
    if (!SharedPref::getBool(SessionKeys::legacyLoggedIn, false))
        co_return false;
    QString access = SharedPref::getString(SessionKeys::legacyAccessToken, QString());
    if (access.isEmpty())
        access = SharedPref::getString(SessionKeys::legacyAuthToken, QString());
    const QString refresh = SharedPref::getString(SessionKeys::legacyRefreshToken, QString());
    const QString userJson = SharedPref::getString(SessionKeys::legacyUserJson, QString());
    // A user and at least one of the two tokens are needed; otherwise nothing is moved and the
    // result is false.
    if (userJson.isEmpty() || (access.isEmpty() && refresh.isEmpty()))
        co_return false;
    const QJsonDocument user = QJsonDocument::fromJson(userJson.toUtf8());
    if (!user.isObject())
        co_return false;
    // Aggregates are built outside co_await expressions: g++ 12 destroys such temporaries twice.
    StoredSessionModel moved{
        .accessToken = access,
        .refreshToken = refresh,
        .user = UserModel::fromBackendUser(user.object()),
        .hasAppPin = SharedPref::getBool(SessionKeys::legacyHasAppPin, false),
        .pinRequired = SharedPref::getBool(SessionKeys::legacyPinRequired, true),
        .isSessionLocked = SharedPref::getBool(SessionKeys::legacyLocked, false),
    };
    // The new record is written before the old keys are cleared, so an interruption in between
    // leaves the old data to move from again.
    co_await persist(std::move(moved));
    // The shop keys were just written from the moved user: they stay.
    co_await clearLegacyKeys(false);
    qCInfo(lcAuthLocal) << "[AuthLocalProvider] Moved the session of an earlier install";
    co_return true;
}

QCoro::Task<void> AuthLocalProvider::clearLegacyTokens()
{
    // Tokens in the settings file are never kept, whether or not their session could be moved.
    const QStringList keys{SessionKeys::legacyAccessToken, SessionKeys::legacyAuthToken,
                           SessionKeys::legacyRefreshToken};
    const QString empty;
    for (const QString &key : keys) {
        // Only filled entries are rewritten, so a start with nothing left over causes no writes.
        if (!SharedPref::getString(key, empty).isEmpty())
            co_await SharedPref::setString(key, empty);
    }
}

QCoro::Task<void> AuthLocalProvider::clearLegacyKeys(bool includingShopKeys)
{
    const QStringList textKeys{SessionKeys::legacyAuthToken,    SessionKeys::legacyAccessToken,
                               SessionKeys::legacyRefreshToken, QStringLiteral("userId"),
                               QStringLiteral("email"),         QStringLiteral("phoneNumber"),
                               QStringLiteral("userName"),      SessionKeys::shopId,
                               SessionKeys::shopName,           SessionKeys::legacyUserJson};
    const QString empty;
    for (const QString &key : textKeys) {
        // After a move these two keys already belong to the new layout. On sign-out they are
        // cleared too, or activeShopId would go on returning the old shop.
        if (!includingShopKeys && (key == SessionKeys::shopId || key == SessionKeys::shopName))
            continue;
        co_await SharedPref::setString(key, empty);
    }
    for (const QString &key : {SessionKeys::legacyLoggedIn, SessionKeys::legacyLocked,
                               SessionKeys::legacyHasAppPin, SessionKeys::legacyPinRequired})
        SharedPref::setBool(key, false);
}

QCoro::Task<void> AuthLocalProvider::upgradeLegacyPinCopy(QString userId)
{
    if (userId.isEmpty())
        co_return;
    const QString copy = SharedPref::getString(pinCopyKey(userId), QString());
    // A salted copy is already in the present form, so repeated starts leave it alone.
    if (copy.isEmpty() || AppPinHash::isSalted(copy))
        co_return;
    // The earlier encoding is the PIN in a reversible form: re-encode it at once.
    const QString prefix = userId + QStringLiteral("::");
    // For user "7" the copy "Nzo6MTIzNA==" decodes to "7::1234", and removing the prefix "7::"
    // leaves the PIN "1234".
    const QString decoded = QString::fromUtf8(QByteArray::fromBase64(copy.toLatin1()));
    if (!decoded.startsWith(prefix))
        co_return;
    const QString pin = decoded.mid(prefix.size());
    // Decoding can skip over damaged characters. Only a PIN that encodes back to the very same
    // copy is saved again.
    if (AppPinHash::legacyEncoding(userId, pin) == copy)
        co_await saveAppPin(pin, userId);
}

// --- The session

QCoro::Task<std::optional<UserSession>> AuthLocalProvider::getSession(bool forLaunch)
{
    auto record = current();
    if (!record || !record->isLoggedIn())
        co_return std::nullopt;
    bool changed = false;
    // The flag follows the local copy: it becomes true or false according to whether one is stored
    // for this user.
    const bool hasPin = hasStoredAppPin(record->user.id);
    if (hasPin != record->hasAppPin) {
        record->hasAppPin = hasPin;
        changed = true;
    }
    // The launch lock is considered once per provider. The marker is set before pinRequired is
    // looked at, so a second launch read after unlocking does not lock the session again.
    if (forLaunch && !m_launchLockApplied) {
        m_launchLockApplied = true;
        if (record->pinRequired && !record->isSessionLocked) {
            record->isSessionLocked = true;
            changed = true;
        }
    }
    // A read that changes nothing causes no writes to the settings or secure storage.
    if (changed)
        co_await persist(*record);
    // The lock flag can remain set after the requirement is switched off, so the session counts as
    // locked only when both are true.
    co_return record->toUserSession(record->pinRequired && record->isSessionLocked);
}

QCoro::Task<void> AuthLocalProvider::saveSession(UserSession session, bool keepLock)
{
    const auto stored = current();
    // A session without isPinRequired is saved unlocked. With it, keepLock forces the lock, and
    // without keepLock the stored flag stays, or false if there was no record.
    bool lock = stored ? stored->isSessionLocked : false;
    if (session.isPinRequired) {
        if (keepLock)
            lock = true;
    } else {
        lock = false;
    }
    // This only raises the flag; a session that already says true keeps it even without a local
    // copy.
    if (hasStoredAppPin(session.user.id))
        session.hasAppPin = true;
    // Tokens of another user are never kept in place of the new ones.
    if (stored && stored->user.id == session.user.id) {
        // The caller may hold a session from before updateTokens ran. Comparing expiry times keeps
        // its older tokens from replacing the renewed ones.
        session.accessToken = preferFresherToken(session.accessToken, stored->accessToken);
        session.refreshToken = preferFresherToken(session.refreshToken, stored->refreshToken);
    }
    if (session.shops.isEmpty() && stored)
        session.shops = stored->shops;
    co_await persist(StoredSessionModel::fromUserSession(session, lock));
}

QCoro::Task<void> AuthLocalProvider::updateTokens(QString accessToken, QString refreshToken)
{
    const auto record = current();
    if (!record)
        co_return;
    // The access token is replaced as given, without the expiry comparison of saveSession. An
    // empty refresh token means that no new one came, so the current one is kept.
    StoredSessionModel next = record->copyWith({
        .accessToken = accessToken,
        .refreshToken = refreshToken.isEmpty() ? record->refreshToken : refreshToken,
    });
    co_await persist(std::move(next));
}

QCoro::Task<void> AuthLocalProvider::replaceShops(QList<AccessibleShop> shops)
{
    std::optional<StoredSessionModel> record = current();
    if (!record)
        co_return;
    // An empty list is stored as it is, whereas saveSession takes an empty list to mean that the
    // stored shops stay. The user's active shop is not touched.
    record->shops = std::move(shops);
    co_await persist(std::move(*record));
}

QCoro::Task<void> AuthLocalProvider::updatePinRequirement(bool pinRequired,
                                                          std::optional<bool> hasAppPin)
{
    // Without a record there is no session to change and nothing is written. The lock flag is left
    // as it is; getSession weighs it against the new requirement.
    const auto record = current();
    if (!record)
        co_return;
    StoredSessionModel next =
        record->copyWith({.hasAppPin = hasAppPin, .pinRequired = pinRequired});
    co_await persist(std::move(next));
}

QCoro::Task<void> AuthLocalProvider::lockSession()
{
    const auto record = current();
    // A user who does not demand the PIN is never locked by this call.
    if (!record || !record->pinRequired)
        co_return;
    StoredSessionModel next = record->copyWith({.isSessionLocked = true});
    co_await persist(std::move(next));
}

QCoro::Task<void> AuthLocalProvider::unlockSession(bool hasAppPin)
{
    const auto record = current();
    if (!record)
        co_return;
    // The launch marker stays set, so the session remains open until something locks it again.
    StoredSessionModel next = record->copyWith({.hasAppPin = hasAppPin, .isSessionLocked = false});
    co_await persist(std::move(next));
}

QCoro::Task<void> AuthLocalProvider::markAppPinConfigured()
{
    const auto record = current();
    if (!record)
        co_return;
    // This sets the flag and opens the session but stores no PIN copy. Without one from
    // saveAppPin, the next getSession turns the flag back to false.
    StoredSessionModel next = record->copyWith({.hasAppPin = true, .isSessionLocked = false});
    co_await persist(std::move(next));
}

QCoro::Task<void> AuthLocalProvider::clearSession()
{
    m_cached.reset();
    const QString empty;
    co_await SharedPref::setString(SessionKeys::record, empty);
    const QStringList secureKeys{SessionKeys::secureAccessToken, SessionKeys::secureRefreshToken};
    for (const QString &key : secureKeys) {
        // A failed removal is logged and the loop goes on, so the other token and the older keys
        // are still cleared.
        if (!co_await m_secrets->remove(key))
            qCWarning(lcAuthLocal) << "[AuthLocalProvider] A session token could not be removed"
                                   << "from secure storage";
    }
    // The keys built from a user id are not among those cleared, so the PIN copy, failure count
    // and retry time outlast the sign-out.
    co_await clearLegacyKeys(true);
}

// --- The local PIN copy

QCoro::Task<void> AuthLocalProvider::saveAppPin(QString pin, QString userId)
{
    // Unusable input returns without an error, and a copy stored earlier stays in place.
    if (userId.isEmpty() || pin.size() < sessionPinMinimumLength)
        co_return;
    const QString copy = co_await AppPinHash::make(pin);
    co_await SharedPref::setString(pinCopyKey(userId), copy);
}

bool AuthLocalProvider::hasStoredAppPin(const QString &userId) const
{
    if (userId.isEmpty())
        return false;
    // Either form of the copy counts, salted or earlier.
    return !SharedPref::getString(pinCopyKey(userId), QString()).isEmpty();
}

QCoro::Task<bool> AuthLocalProvider::verifyStoredAppPin(QString pin, QString userId)
{
    if (userId.isEmpty() || pin.size() < sessionPinMinimumLength)
        co_return false;
    const QString copy = SharedPref::getString(pinCopyKey(userId), QString());
    if (copy.isEmpty())
        co_return false;
    // A wrong PIN only gives false here; counting the failure is left to
    // incrementPinFailedAttempts.
    if (AppPinHash::isSalted(copy))
        co_return co_await AppPinHash::matches(copy, pin);
    if (AppPinHash::legacyEncoding(userId, pin) != copy)
        co_return false;
    // The PIN has just proved right, so the earlier copy is replaced by a salted one before the
    // result is returned.
    co_await saveAppPin(pin, userId);
    co_return true;
}

QCoro::Task<void> AuthLocalProvider::clearAppPin(QString userId)
{
    if (userId.isEmpty())
        co_return;
    const QString key = pinCopyKey(userId);
    const QString empty;
    co_await SharedPref::setString(key, empty);
    // Failures counted against the removed PIN must not weigh on the next one.
    resetPinFailedAttempts(userId);
}

// The count is 0 for an empty user id and when nothing is stored; a stored -3 also reads as 0.
int AuthLocalProvider::getPinFailedAttempts(const QString &userId) const
{
    if (userId.isEmpty())
        return 0;
    // A damaged or foreign value never reads as a negative or wrapped count.
    return CheckedNumber::clamped<int>(
        std::max<qint64>(SharedPref::getInt(failedAttemptsKey(userId), 0), 0));
}

void AuthLocalProvider::setPinFailedAttempts(int count, const QString &userId)
{
    if (userId.isEmpty())
        return;
    SharedPref::setInt(failedAttemptsKey(userId), count);
}

void AuthLocalProvider::resetPinFailedAttempts(const QString &userId)
{
    // Count and retry time are reset together, so no waiting time remains from failures that no
    // longer count.
    setPinFailedAttempts(0, userId);
    setPinRetryNotBefore(0, userId);
}

int AuthLocalProvider::incrementPinFailedAttempts(const QString &userId)
{
    const int stored = getPinFailedAttempts(userId);
    // With 4 failures stored, 5 is written and returned, so the caller need not read the count
    // again.
    const int next = CheckedNumber::sum(stored, 1);
    setPinFailedAttempts(next, userId);
    return next;
}

qint64 AuthLocalProvider::pinRetryNotBefore(const QString &userId) const
{
    if (userId.isEmpty())
        return 0;
    // The time is in milliseconds since the epoch. 0 is both the default and the value written by
    // a reset, so it stands for no waiting time.
    return SharedPref::getInt(pinRetryNotBeforeKey(userId), 0);
}

void AuthLocalProvider::setPinRetryNotBefore(qint64 msSinceEpoch, const QString &userId)
{
    if (userId.isEmpty())
        return;
    SharedPref::setInt(pinRetryNotBeforeKey(userId), msSinceEpoch);
}
