/*
 * Runs AuthLocalProvider against a settings file in a temporary folder and a secure store, to
 * check which parts of a sign-in are kept where and what a later process reads back. A typical
 * test saves through one provider, calls restart() to drop the in-memory settings and warm up a
 * second provider over the same data, then compares the two. Tokens belong in the secure store
 * alone, so several tests also read each file on disk and search it for them. The fixture owns the
 * folder and the memory store. Settings have to be reset before files are read, because the reset
 * flushes pending writes.
 */
#include "core/network/network_test_support.h"
#include "core/storage/app_pin_hash.h"
#include "core/storage/auth_local_provider.h"
#include "core/storage/shared_pref.h"
#include "platform/app_paths.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// An unsigned token whose payload carries "exp" (and "iat") in seconds from now.
QString tokenExpiringIn(qint64 seconds, const QString &tag = QStringLiteral("t"))
{
    // The clock is read once, so that exp minus iat is exactly the requested number of seconds:
    // 900 gives exp = iat + 900.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QJsonObject payload{{QStringLiteral("exp"), now + seconds},
                              {QStringLiteral("iat"), now},
                              {QStringLiteral("tag"), tag}};
    // JWT segments use the URL-safe Base64 alphabet without '=' padding.
    const auto encode = [](const QByteArray &bytes) {
        return QString::fromLatin1(
            bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    };
    // The third segment is a random UUID in place of a signature. It also makes two tokens built
    // within the same second with the same arguments differ, so comparing them tells a kept token
    // from a replaced one.
    return encode(R"({"alg":"HS256","typ":"JWT"})") + u'.' +
           encode(QJsonDocument(payload).toJson(QJsonDocument::Compact)) + u'.' +
           encode(QUuid::createUuid().toByteArray());
}

UserSession sampleSession(const QString &userId = QStringLiteral("7"))
{
    // The two tokens get different lifetimes, 15 minutes and one day. The user's shop is also the
    // single entry in shops, and both PIN lock flags start out false, so a test that needs a lock
    // has to ask for it through copyWith.
    return UserSession{
        .accessToken = tokenExpiringIn(900, QStringLiteral("access")),
        .refreshToken = tokenExpiringIn(86400, QStringLiteral("refresh")),
        .user = User{.id = userId,
                     .name = QStringLiteral("Priya Deshmukh"),
                     .email = QStringLiteral("priya@example.com"),
                     .phone = QStringLiteral("9876543211"),
                     .role = UserRole::shopManager,
                     .shopId = QStringLiteral("1"),
                     .shopName = QStringLiteral("Annapurna Kirana Store")},
        .isPinRequired = false,
        .hasAppPin = false,
        .pinRequired = false,
        .shops = {AccessibleShop{QStringLiteral("1"), QStringLiteral("Annapurna Kirana Store"),
                                 QStringLiteral("ACTIVE")}},
    };
}

// Every file below the folder, read whole.
QList<QPair<QString, QByteArray>> filesBelow(const QString &folder)
{
    QList<QPair<QString, QByteArray>> files;
    // Hidden files are asked for explicitly, since QDir leaves them out by default and a secret in
    // a dot file would go unnoticed.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.append({file.fileName(), file.readAll()});
    }
    return files;
}

// Each test runs in a data folder of its own, as a fresh install would.
class AuthLocalProviderTest : public ::testing::Test
{
protected:
    // The caller's folder setting has to be saved first, because startFreshInstall() overwrites
    // the variable.
    void SetUp() override
    {
        m_previousDataDir = qgetenv("QUILLO_DATA_DIR");
        startFreshInstall();
    }

    // Settings are reset while the temporary folder still exists. The folder itself goes later,
    // when the fixture and its QTemporaryDir are destroyed.
    void TearDown() override
    {
        SharedPref::resetForTesting();
        qputenv("QUILLO_DATA_DIR", m_previousDataDir);
    }

    // An empty data folder and empty secure storage.
    void startFreshInstall()
    {
        // The reset comes before the folder is replaced, because assigning a new QTemporaryDir
        // deletes the previous one, and the old settings must have been flushed by then.
        SharedPref::resetForTesting();
        m_dataDir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_dataDir->isValid());
        // The variable has to point at the new folder before load() opens the settings, or they
        // would come from the folder used before.
        qputenv("QUILLO_DATA_DIR", m_dataDir->path().toLocal8Bit());
        QCoro::waitFor(SharedPref::load());
        // A provider created earlier keeps its shared pointer to the old store, so after a fresh
        // install a test needs a new provider from restart().
        secrets = std::make_shared<MemorySecureStore>();
    }

    // A new process over the same settings file and secure storage.
    std::shared_ptr<AuthLocalProvider> restart(std::shared_ptr<SecureKeyValueStore> store = {})
    {
        // Resetting drops the text values held in memory, so the new provider can see only what
        // reached the file. The folder and the secrets stay as they were, which is what makes this
        // a restart and not a fresh install.
        SharedPref::resetForTesting();
        QCoro::waitFor(SharedPref::load());
        // With no argument the fixture's memory store is used. The keychain test passes its own
        // store, which has to be the same one for each restart.
        auto provider = std::make_shared<AuthLocalProvider>(store ? store : secrets);
        // Warm-up is awaited here because it brings in the stored session and converts older data.
        // Callers can therefore use isLoggedIn() and the token getters straight away.
        QCoro::waitFor(provider->warmUp());
        return provider;
    }

    // The path changes with each startFreshInstall(), so it should be asked for again after one.
    QString dataDir() const { return m_dataDir->path(); }

    // Tests look into this store directly: entries shows what is held, writes counts the writes,
    // and failWrites makes them fail. restart() keeps the object, startFreshInstall() replaces it.
    std::shared_ptr<MemorySecureStore> secrets;

private:
    // Owns the folder on disk: replacing or destroying the pointer deletes the folder with its
    // contents.
    std::unique_ptr<QTemporaryDir> m_dataDir;
    QByteArray m_previousDataDir;
};

// Writes settings the way an earlier install left them, then starts afresh.
void writeEarlierInstall(const QList<QPair<QString, QVariant>> &values)
{
    // This loop only writes. The caller still has to call restart() for a provider to meet the
    // values as leftovers. Booleans are stored as flags and all other values as text, and
    // setBool() needs settings that are already loaded.
    for (const auto &[key, value] : values) {
        if (value.typeId() == QMetaType::Bool)
            SharedPref::setBool(key, value.toBool());
        else
            QCoro::waitFor(SharedPref::setString(key, value.toString()));
    }
}

TEST_F(AuthLocalProviderTest, KeychainSessionSurvivesRestartWithNoSecretInAnyFile)
{
    // The service name ends in a random UUID, so a run shares no entries with a real install or
    // with another run on the same machine.
    const auto keychain = SecureKeyValueStore::keychain(
        QStringLiteral("quillo.test.") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    auto provider = std::make_shared<AuthLocalProvider>(keychain);
    QCoro::waitFor(provider->warmUp());
    const UserSession session = sampleSession();
    const QString pin = QStringLiteral("7391");
    QCoro::waitFor(provider->saveSession(session, false));
    QCoro::waitFor(provider->saveAppPin(pin, session.user.id));
    // An earlier install's PIN copy of another user is re-encoded when it is checked.
    QCoro::waitFor(SharedPref::setString(QStringLiteral("local_app_pin_v1_8"),
                                         AppPinHash::legacyEncoding(QStringLiteral("8"), pin)));
    // A correct check replaces the older PIN copy of user 8. If it did not, the file search below
    // would find that copy's text.
    ASSERT_TRUE(QCoro::waitFor(provider->verifyStoredAppPin(pin, QStringLiteral("8"))));

    // The restart flushes the settings as well, so the files searched further down hold all that
    // was saved above.
    const auto restarted = restart(keychain);
    const auto restored = QCoro::waitFor(restarted->getSession());
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->accessToken, session.accessToken);
    EXPECT_EQ(restored->refreshToken, session.refreshToken);
    EXPECT_EQ(restored->user, session.user);
    // The session was saved with hasAppPin false. It reads back as true because a PIN copy for
    // this user exists on this machine.
    EXPECT_TRUE(restored->hasAppPin);
    EXPECT_TRUE(QCoro::waitFor(restarted->verifyStoredAppPin(pin, session.user.id)));

    // Salted hashes are Base64 text and may contain the four digits by chance. The lookarounds
    // skip digits that touch other Base64 characters, so "7391" between quotes is a match while
    // a7391b inside a hash is not.
    const QRegularExpression pinInClear(
        QStringLiteral("(?<![A-Za-z0-9+/])%1(?![A-Za-z0-9+/=])").arg(pin));
    // The older encoding depends on the user id, so each of the two users needs a search text of
    // their own.
    const QStringList secretTexts{session.accessToken, session.refreshToken,
                                  AppPinHash::legacyEncoding(session.user.id, pin),
                                  AppPinHash::legacyEncoding(QStringLiteral("8"), pin)};
    const auto files = filesBelow(dataDir());
    // Without this check an empty list would let the loop below pass without searching anything.
    ASSERT_FALSE(files.isEmpty());
    for (const auto &[name, bytes] : files) {
        const QString text = QString::fromUtf8(bytes);
        for (const QString &secret : secretTexts)
            EXPECT_FALSE(text.contains(secret)) << name.toStdString();
        EXPECT_FALSE(pinInClear.match(text).hasMatch()) << name.toStdString();
    }

    // Besides signing out, this takes the session out of the real keychain, so that the next
    // provider over the same service finds none.
    QCoro::waitFor(restarted->clearSession());
    EXPECT_FALSE(restart(keychain)->isLoggedIn());
}

// Warm-up has two duties here: to carry a usable older session over into the secure store, and to
// remove its tokens from the settings file whether or not the session could be carried over.
TEST_F(AuthLocalProviderTest, WarmUpMovesSessionsOfEarlierInstalls)
{
    const QString access = tokenExpiringIn(900);
    const QString refresh = tokenExpiringIn(86400);
    // The ids are JSON numbers and the name comes in two parts. The expectations below show the
    // conversion: shop 3 becomes the text "3", and the name becomes "Neha Kulkarni".
    const QString userJson = QStringLiteral(
        R"({"id":5,"firstName":"Neha","lastName":"Kulkarni","role":"SELLER","shopId":3})");
    struct Case
    {
        const char *name;
        QList<QPair<QString, QVariant>> earlier;
        // Tells whether a session should exist after warm-up. The search for leftover tokens runs
        // for both values.
        bool migrated;
    };
    // The older layouts kept the access token under either authToken or login_access_token, and
    // the cases use both names. The last two must end signed out: one has user text that is not
    // valid JSON, the other has IsLoggedIn set to false.
    const Case cases[] = {
        {"pre-record layout",
         {{QStringLiteral("IsLoggedIn"), true},
          {QStringLiteral("authToken"), access},
          {QStringLiteral("login_refresh_token"), refresh},
          {QStringLiteral("session_user_json"), userJson},
          {QStringLiteral("session_pin_required"), false}},
         true},
        {"record still holding the tokens",
         {{QStringLiteral("auth_session_v1"),
           QString::fromUtf8(
               QJsonDocument(QJsonObject{{QStringLiteral("accessToken"), access},
                                         {QStringLiteral("refreshToken"), refresh},
                                         {QStringLiteral("user"),
                                          QJsonDocument::fromJson(userJson.toUtf8()).object()},
                                         {QStringLiteral("pinRequired"), false}})
                   .toJson())}},
         true},
        {"pre-record session whose user cannot be read",
         {{QStringLiteral("IsLoggedIn"), true},
          {QStringLiteral("login_access_token"), access},
          {QStringLiteral("login_refresh_token"), refresh},
          {QStringLiteral("session_user_json"), QStringLiteral("{not json")}},
         false},
        {"signed-out pre-record layout with tokens left behind",
         {{QStringLiteral("IsLoggedIn"), false},
          {QStringLiteral("login_access_token"), access},
          {QStringLiteral("session_user_json"), userJson}},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty folder and store, or the session migrated by the previous case
        // would still be there.
        startFreshInstall();
        writeEarlierInstall(c.earlier);
        const auto provider = restart();
        EXPECT_EQ(provider->isLoggedIn(), c.migrated);
        if (c.migrated) {
            const auto session = QCoro::waitFor(provider->getSession());
            ASSERT_TRUE(session);
            EXPECT_EQ(session->accessToken, access);
            EXPECT_EQ(session->refreshToken, refresh);
            EXPECT_EQ(session->user.name, QStringLiteral("Neha Kulkarni"));
            EXPECT_EQ(session->user.role, UserRole::seller);
            EXPECT_FALSE(session->pinRequired);
            EXPECT_EQ(provider->activeShopId(), QStringLiteral("3"));
            // Having the token in memory is not enough: it must have been written to the secure
            // store, where the next process looks for it.
            EXPECT_EQ(secrets->entries.value(QStringLiteral("access_token")), access);
        }
        SharedPref::resetForTesting(); // flush the settings file
        // This also runs for the cases that end signed out, since a rejected session must not
        // leave its tokens readable on disk.
        for (const auto &[name, bytes] : filesBelow(dataDir())) {
            EXPECT_FALSE(bytes.contains(access.toUtf8())) << name.toStdString();
            EXPECT_FALSE(bytes.contains(refresh.toUtf8())) << name.toStdString();
        }
    }
}

TEST_F(AuthLocalProviderTest, LaunchLockAppliesOnlyToTheFirstLaunchReadOfTheProcess)
{
    auto provider = restart();
    // Saved with pinRequired true but isPinRequired false, so the lock seen in the first read
    // comes from the launch and not from the stored state.
    QCoro::waitFor(provider->saveSession(sampleSession().copyWith({.pinRequired = true}), false));

    const auto first = QCoro::waitFor(provider->getSession(true));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isPinRequired);
    QCoro::waitFor(provider->unlockSession(true));
    // The same launch read is made again on the same provider. After the unlock it must not bring
    // the lock back, or the user would be asked for the PIN twice in one run.
    const auto second = QCoro::waitFor(provider->getSession(true));
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->isPinRequired);

    // The next process locks again.
    EXPECT_TRUE(QCoro::waitFor(restart()->getSession(true))->isPinRequired);
}

// The stored hasAppPin value does not decide what getSession() reports. The answer follows from
// whether this machine holds a PIN copy for the session's user.
TEST_F(AuthLocalProviderTest, GetSessionFollowsTheLocalPinCopy)
{
    auto provider = restart();
    const UserSession session = sampleSession();
    QCoro::waitFor(provider->saveSession(session.copyWith({.hasAppPin = true}), false));
    // A PIN set up on another machine: no local copy here.
    EXPECT_FALSE(QCoro::waitFor(provider->getSession())->hasAppPin);
    // Asked again after a restart, so that the answer is shown to come from stored data and not
    // from the state of one provider.
    EXPECT_FALSE(QCoro::waitFor(restart()->getSession())->hasAppPin);

    provider = restart();
    // Only the PIN copy is added and the session is not saved again, yet the next read already
    // reports the PIN.
    QCoro::waitFor(provider->saveAppPin(QStringLiteral("2468"), session.user.id));
    EXPECT_TRUE(QCoro::waitFor(provider->getSession())->hasAppPin);
    EXPECT_TRUE(QCoro::waitFor(restart()->getSession())->hasAppPin);
}

// Each token is judged separately. For the same user a stored token gives way only to one that
// expires later, while another user's session replaces both without any comparison.
TEST_F(AuthLocalProviderTest, SaveSessionKeepsTheFresherTokensOfTheSameUser)
{
    // The stored access token lasts 1800 seconds. The candidate with 600 loses against it and the
    // one with 3600 wins.
    const QString storedAccess = tokenExpiringIn(1800);
    const QString storedRefresh = tokenExpiringIn(86400);
    struct Case
    {
        const char *name;
        QString userId;
        QString access;
        QString refresh;
        QString expectedAccess;
        QString expectedRefresh;
    };
    const QString olderAccess = tokenExpiringIn(600);
    const QString laterAccess = tokenExpiringIn(3600);
    // This text is no JWT, so no expiry can be read from it. It cannot displace the stored refresh
    // token of user 7, but it is taken as it is when user 9 signs in.
    const QString opaqueRefresh = QStringLiteral("opaque-refresh-token");
    const Case cases[] = {
        {"older access token", QStringLiteral("7"), olderAccess, storedRefresh, storedAccess,
         storedRefresh},
        {"later access token", QStringLiteral("7"), laterAccess, storedRefresh, laterAccess,
         storedRefresh},
        {"opaque refresh token", QStringLiteral("7"), laterAccess, opaqueRefresh, laterAccess,
         storedRefresh},
        {"empty candidates", QStringLiteral("7"), QString(), QString(), storedAccess,
         storedRefresh},
        {"another user's session", QStringLiteral("9"), olderAccess, opaqueRefresh, olderAccess,
         opaqueRefresh},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto provider = restart();
        UserSession stored = sampleSession();
        stored.accessToken = storedAccess;
        stored.refreshToken = storedRefresh;
        QCoro::waitFor(provider->saveSession(stored, false));
        // The sample's own random tokens are overwritten below. Only the user id decides whether
        // the same-user rule applies.
        UserSession incoming = sampleSession(c.userId);
        incoming.accessToken = c.access;
        incoming.refreshToken = c.refresh;
        QCoro::waitFor(provider->saveSession(incoming, false));
        EXPECT_EQ(provider->accessToken(), c.expectedAccess);
        EXPECT_EQ(provider->refreshToken(), c.expectedRefresh);
        // The next case saves its starting session for user 7 again. Without clearing, the
        // 3600-second token of an earlier case would outlive the 1800-second one and be kept, and
        // the "empty candidates" case would then start from the wrong token.
        QCoro::waitFor(provider->clearSession());
    }
}

TEST_F(AuthLocalProviderTest, SaveSessionLockAndShopsFollowTheStoredRecord)
{
    auto provider = restart();
    const UserSession session = sampleSession();
    QCoro::waitFor(provider->saveSession(
        session.copyWith({.isPinRequired = true, .pinRequired = true}), true));
    // A user change of a locked session keeps it locked and keeps the stored shops.
    QCoro::waitFor(provider->saveSession(
        session.copyWith(
            {.isPinRequired = true, .pinRequired = true, .shops = QList<AccessibleShop>()}),
        true));
    auto stored = QCoro::waitFor(provider->getSession());
    EXPECT_TRUE(stored->isPinRequired);
    // The second save carried an empty shop list, which must not erase the stored one.
    EXPECT_EQ(stored->shops, session.shops);
    // An unlocked session unlocks the record.
    QCoro::waitFor(provider->saveSession(session.copyWith({.pinRequired = true}), true));
    // pinRequired was still true in that last save, so it is isPinRequired alone that releases the
    // lock.
    EXPECT_FALSE(QCoro::waitFor(provider->getSession())->isPinRequired);
}

TEST_F(AuthLocalProviderTest, SuperAdminsChosenShopSurvivesRestartAndTokenRefresh)
{
    auto provider = restart();
    UserSession session = sampleSession();
    session.user.isSuperAdmin = true;
    session.user.role = UserRole::shopAdmin;
    // Shop 2 is deliberately missing from the session's shop list, which holds only shop 1. A
    // fallback to that list would show up as "1".
    session.user.shopId = QStringLiteral("2");
    session.user.shopName = QStringLiteral("Annapurna Mart Baner");
    QCoro::waitFor(provider->saveSession(session, false));

    provider = restart();
    EXPECT_EQ(provider->activeShopId(), QStringLiteral("2"));
    // A token refresh rewrites session data. It must leave the chosen shop alone, both in the
    // provider and in the shopId and shopName settings.
    QCoro::waitFor(provider->updateTokens(tokenExpiringIn(900), QString()));
    EXPECT_EQ(SharedPref::getString(QStringLiteral("shopId")), QStringLiteral("2"));
    EXPECT_EQ(SharedPref::getString(QStringLiteral("shopName")),
              QStringLiteral("Annapurna Mart Baner"));
    EXPECT_EQ(restart()->activeShopId(), QStringLiteral("2"));
}

TEST_F(AuthLocalProviderTest, AccessibleShopsFallBackToTheShopSetting)
{
    auto provider = restart();
    UserSession session = sampleSession();
    // The user's shop and the shop list are both emptied, which leaves the shopId setting as the
    // one source.
    session.user.shopId.reset();
    session.user.shopName.reset();
    session.shops.clear();
    QCoro::waitFor(provider->saveSession(session, false));
    // Written after the save, so that saving a session without a shop cannot overwrite it.
    QCoro::waitFor(SharedPref::setString(QStringLiteral("shopId"), QStringLiteral("12")));
    // Only the id is known from the setting, so the name "Shop" and the status "ACTIVE" are filled
    // in.
    const QList<AccessibleShop> expected{
        {QStringLiteral("12"), QStringLiteral("Shop"), QStringLiteral("ACTIVE")}};
    EXPECT_EQ(provider->accessibleShops(), expected);
}

TEST_F(AuthLocalProviderTest, PinCopyIsASaltedHashAndEarlierCopiesAreUpgraded)
{
    auto provider = restart();
    const QString user = QStringLiteral("7");
    // The key ends in the user id, which gives each user a PIN copy of their own.
    const QString key = QStringLiteral("local_app_pin_v1_7");

    // Three digits are too short. Nothing is stored and nothing is thrown, so callers can notice
    // the refusal only through hasStoredAppPin().
    QCoro::waitFor(provider->saveAppPin(QStringLiteral("123"), user));
    EXPECT_FALSE(provider->hasStoredAppPin(user));
    EXPECT_FALSE(QCoro::waitFor(provider->verifyStoredAppPin(QStringLiteral("123"), user)));

    QCoro::waitFor(provider->saveAppPin(QStringLiteral("1234"), user));
    // Kept before the same PIN is saved again, to compare the two stored texts.
    const QString first = SharedPref::getString(key);
    QCoro::waitFor(provider->saveAppPin(QStringLiteral("1234"), user));
    EXPECT_TRUE(AppPinHash::isSalted(first));
    EXPECT_NE(SharedPref::getString(key), first) << "every copy has its own salt";
    EXPECT_TRUE(QCoro::waitFor(provider->verifyStoredAppPin(QStringLiteral("1234"), user)));
    EXPECT_FALSE(QCoro::waitFor(provider->verifyStoredAppPin(QStringLiteral("4321"), user)));

    const QString earlier = AppPinHash::legacyEncoding(user, QStringLiteral("5555"));
    // Puts an older copy in place of the salted one, bypassing the provider, to start the upgrade
    // part of the test.
    QCoro::waitFor(SharedPref::setString(key, earlier));
    EXPECT_FALSE(QCoro::waitFor(provider->verifyStoredAppPin(QStringLiteral("5556"), user)));
    // A failed check must leave the stored copy exactly as it was.
    EXPECT_EQ(SharedPref::getString(key), earlier);
    EXPECT_TRUE(QCoro::waitFor(provider->verifyStoredAppPin(QStringLiteral("5555"), user)));
    EXPECT_TRUE(AppPinHash::isSalted(SharedPref::getString(key)));
    // This second check runs against the converted copy and shows that the upgrade kept the PIN
    // usable.
    EXPECT_TRUE(QCoro::waitFor(provider->verifyStoredAppPin(QStringLiteral("5555"), user)));
}

TEST_F(AuthLocalProviderTest, WarmUpReencodesTheSignedInUsersEarlierPinCopy)
{
    auto provider = restart();
    const UserSession session = sampleSession();
    QCoro::waitFor(provider->saveSession(session, false));
    // Written only after the first warm-up is over, so it is the next restart that finds an older
    // copy belonging to a signed-in user.
    QCoro::waitFor(
        SharedPref::setString(QStringLiteral("local_app_pin_v1_7"),
                              AppPinHash::legacyEncoding(session.user.id, QStringLiteral("8080"))));
    provider = restart();
    // No PIN has been entered at this point: warm-up alone has converted the copy.
    EXPECT_TRUE(AppPinHash::isSalted(SharedPref::getString(QStringLiteral("local_app_pin_v1_7"))));
    EXPECT_TRUE(
        QCoro::waitFor(provider->verifyStoredAppPin(QStringLiteral("8080"), session.user.id)));
}

TEST_F(AuthLocalProviderTest, ClearSessionSignsOutAndKeepsPinCopiesAndCounters)
{
    auto provider = restart();
    const UserSession session = sampleSession();
    QCoro::waitFor(provider->saveSession(session, false));
    QCoro::waitFor(provider->saveAppPin(QStringLiteral("1357"), session.user.id));
    // The return value is the count after the increment, so the first failure gives 1.
    EXPECT_EQ(provider->incrementPinFailedAttempts(session.user.id), 1);
    EXPECT_EQ(provider->incrementPinFailedAttempts(session.user.id), 2);

    QCoro::waitFor(provider->clearSession());
    EXPECT_FALSE(provider->isLoggedIn());
    // Signing out has to empty the secure store, not just drop the tokens from memory.
    EXPECT_TRUE(secrets->entries.isEmpty());
    EXPECT_EQ(SharedPref::getString(QStringLiteral("auth_session_v1")), QString());
    EXPECT_EQ(SharedPref::getString(QStringLiteral("shopId")), QString());

    provider = restart();
    EXPECT_FALSE(QCoro::waitFor(provider->getSession()));
    EXPECT_TRUE(provider->hasStoredAppPin(session.user.id));
    // If signing out reset the counter, a user could get new attempts at the PIN by signing out
    // and in again.
    EXPECT_EQ(provider->getPinFailedAttempts(session.user.id), 2);
}

TEST_F(AuthLocalProviderTest, UpdateTokensKeepsTheRefreshTokenWhenNoneIsGiven)
{
    auto provider = restart();
    // With no session there is nothing to update. The call must neither create a sign-in nor touch
    // the secure store, hence the write count of zero.
    QCoro::waitFor(provider->updateTokens(QStringLiteral("a"), QStringLiteral("r")));
    EXPECT_FALSE(provider->isLoggedIn());
    EXPECT_EQ(secrets->writes, 0);

    const UserSession session = sampleSession();
    QCoro::waitFor(provider->saveSession(session, false));
    const QString access = tokenExpiringIn(1200);
    // An empty refresh token means that none was issued, so the stored one stays in use.
    QCoro::waitFor(provider->updateTokens(access, QString()));
    EXPECT_EQ(provider->accessToken(), access);
    EXPECT_EQ(provider->refreshToken(), session.refreshToken);
}

TEST_F(AuthLocalProviderTest, SessionWithoutSecureStorageLivesOnlyInThisProcess)
{
    // Set before the save, so the tokens cannot be stored. saveSession() still completes, and the
    // session works from memory.
    secrets->failWrites = true;
    auto provider = restart();
    const UserSession session = sampleSession();
    QCoro::waitFor(provider->saveSession(session, false));
    EXPECT_EQ(provider->accessToken(), session.accessToken);

    // The store accepts writes again for the next process, which still finds no session because
    // the tokens never reached it.
    secrets->failWrites = false;
    provider = restart();
    EXPECT_FALSE(provider->isLoggedIn());
    // Flushes the settings, so the search covers what the failed save may have left for the file.
    SharedPref::resetForTesting();
    for (const auto &[name, bytes] : filesBelow(dataDir()))
        EXPECT_FALSE(bytes.contains(session.accessToken.toUtf8())) << name.toStdString();
}

} // namespace
