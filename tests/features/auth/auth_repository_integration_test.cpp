// The session repository over the real REST client against the in-process stand-in service.
#include "auth/jwt_tokens.h"
#include "core/di/service_registry.h"
#include "core/network/auth_token_manager.h"
#include "core/network/network_test_support.h"
#include "core/services/security/security_service.h"
#include "core/storage/auth_local_provider.h"
#include "core/storage/shared_pref.h"
#include "core/utils/json_reader.h"
#include "features/auth/data/datasources/auth_remote_provider.h"
#include "features/auth/data/repositories/auth_repository_impl.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "password_hash.h"
#include "platform/app_paths.h"
#include "platform/testing/settled_task.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Password of the demo users. The tests that insert a copy of a stored user rely on the copy
// keeping this password.
const QString demoAccountPassword = QStringLiteral("Demo@1234");

// One-time codes of the stand-in, read from its log as a developer would.
class OneTimeCodeLog
{
public:
    // Qt takes a plain function as message handler, so the codes live in static members, and those
    // of an earlier test are cleared here. Create the log before the call that issues a code, and
    // keep one instance at a time: a second would store capture() as its own predecessor and make
    // it call itself without end.
    OneTimeCodeLog()
    {
        s_codes.clear();
        m_previous = qInstallMessageHandler(&OneTimeCodeLog::capture);
        s_previous = m_previous;
    }
    ~OneTimeCodeLog() { qInstallMessageHandler(m_previous); }

    // An empty string means that no code has been logged yet, which is why a test may check the
    // size before using the code.
    QString last() const { return s_codes.isEmpty() ? QString() : s_codes.last(); }

private:
    // Collects the six digits at the very end of a matching message, then passes the message on to
    // the earlier handler so that the log output is not lost.
    static void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        static const QRegularExpression code(QStringLiteral("One-time code .*: ([0-9]{6})$"));
        if (const auto match = code.match(message); match.hasMatch())
            s_codes.append(match.captured(1));
        if (s_previous)
            s_previous(type, context, message);
    }

    static inline QStringList s_codes;
    static inline QtMessageHandler s_previous = nullptr;
    // Kept per object for the destructor to restore, while s_previous holds the same handler for
    // the static capture().
    QtMessageHandler m_previous = nullptr;
};

// Runs the repository against a fresh environment for each test. A call goes from the repository
// through the remote provider to the service, and the tests then look at the returned Either, the
// local session and the service's own records. Tests change the outcome by injecting faults for a
// path or by editing the service's store.
class AuthRepositoryIntegrationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        env = std::make_unique<NetworkTestEnvironment>();
        const auto session = env->session();
        // The lambda reads the active shop when it is called, so the provider follows a shop that
        // a later sign-in sets or clears.
        remote = std::make_shared<AuthRemoteProvider>(
            env->api(), [session] { return session->activeShopId(); });
        repository = std::make_shared<AuthRepositoryImpl>(remote, session, env->tokens(),
                                                          sl<SecurityService>());
    }

    void TearDown() override
    {
        // Released in the reverse order of creation: the repository uses the remote provider, and
        // both were built from objects of env.
        repository.reset();
        remote.reset();
        env.reset();
    }

    // Signs in the shop admin, user "1" of shop "1", and most PIN and session tests start from
    // here. The phone number is written with prefix and spaces, so its normalisation is used along
    // the way.
    UserSession signInOwner()
    {
        return valueOf(repository->login(
            {.identifier = QStringLiteral("+91 98765 43210"), .password = demoAccountPassword}));
    }

    // The answer of a call that must succeed; a failure fails the test.
    template <typename F, typename T> static T valueOf(QCoro::Task<Either<F, T>> &&call)
    {
        // ADD_FAILURE records the failure but does not stop the test, so a default-constructed T
        // is returned and later checks still run. T therefore needs a default constructor.
        const Either<F, T> answer = settled(std::move(call));
        if (answer.isLeft()) {
            ADD_FAILURE() << "the call failed: " << answer.leftValue().message.toStdString();
            return T();
        }
        return answer.rightValue();
    }

    // The message of the call's failure, or of what it throws; "" when it succeeds.
    // (QCoro::waitFor itself never returns when the task throws.)
    template <typename F, typename T> static QString failureOf(QCoro::Task<Either<F, T>> &&call)
    {
        // Waits for the wrapper coroutine, which turns an exception into text before it can reach
        // waitFor.
        return QCoro::waitFor(failureMessage(std::move(call)));
    }
    // How a PIN check refused: "until reset", "for N s" (rounded up) or "not locked".
    static QString lockOf(QCoro::Task<Either<PinCheckFailure, PinVerificationResult>> &&call)
    {
        const auto answer = settled(std::move(call));
        if (answer.isRight() || !answer.leftValue().locked)
            return QStringLiteral("not locked");
        // A lock without a retry time is one that waiting does not end.
        const std::optional<qint64> retryInMs = answer.leftValue().retryInMs;
        if (!retryInMs)
            return QStringLiteral("until reset");
        // Adding 999 before the integer division rounds up: 29001 ms gives 30 s, and 30000 ms
        // stays at 30 s.
        return QStringLiteral("for %1 s").arg((*retryInMs + 999) / 1000);
    }
    // Takes the task by value, so the coroutine frame owns it for as long as the await is pending.
    template <typename F, typename T>
    static QCoro::Task<QString> failureMessage(QCoro::Task<Either<F, T>> call)
    {
        try {
            const Either<F, T> answer = co_await std::move(call);
            co_return answer.isLeft() ? answer.leftValue().message : QString();
        } catch (const JsonTypeError &) {
            // A fixed name lets a test tell a thrown type error from a failure that came back as
            // the left value.
            co_return QStringLiteral("JsonTypeError");
        } catch (const std::exception &error) {
            co_return QString::fromUtf8(error.what());
        }
    }

    // "valid" or "invalid" for an answer of the PIN check, else the text of its failure.
    static QCoro::Task<QString>
    pinOutcome(QCoro::Task<Either<PinCheckFailure, PinVerificationResult>> call)
    {
        // A refused PIN is a successful answer with valid set to false; the left value is kept for
        // checks that reached no verdict or are locked.
        const auto answer = co_await std::move(call);
        if (answer.isLeft())
            co_return answer.leftValue().message;
        co_return answer.rightValue().valid ? QStringLiteral("valid") : QStringLiteral("invalid");
    }

    // The lookup is dereferenced without a check, so the user must exist. The result is a copy:
    // changes to it reach the service only through insert or update on the store.
    QJsonObject serverUser(const QString &id)
    {
        return *env->server().store().get(QStringLiteral("users"), id);
    }

    // Has to outlive the two objects below, which is also why it is declared first.
    std::unique_ptr<NetworkTestEnvironment> env;
    std::shared_ptr<AuthRemoteProvider> remote;
    std::shared_ptr<AuthRepositoryImpl> repository;
};

TEST_F(AuthRepositoryIntegrationTest, LoginOpensAndStoresTheSession)
{
    const UserSession session = signInOwner();
    EXPECT_EQ(session.user.name, QStringLiteral("Rajesh Sharma"));
    EXPECT_EQ(session.user.role, UserRole::shopAdmin);
    EXPECT_EQ(session.user.shopId, QStringLiteral("1"));
    EXPECT_EQ(session.shops.size(), 2);
    EXPECT_FALSE(session.isPinRequired);

    // The session provider must hold the very token the caller received, since later requests are
    // made from the stored session.
    EXPECT_EQ(env->session()->accessToken(), session.accessToken);
    EXPECT_EQ(env->session()->activeShopId(), QStringLiteral("1"));
    const auto logins = env->requestsTo(QStringLiteral("/auth/login"));
    ASSERT_EQ(logins.size(), 1);
    const QJsonObject body = logins.first().json();
    EXPECT_EQ(body.value(u"identifier").toString(), QStringLiteral("9876543210"));
    // The login request was given no security context, so a device id in the body shows that it
    // was added on the way.
    EXPECT_FALSE(body.value(u"deviceId").toString().isEmpty());

    SharedPref::resetForTesting(); // writes the settings file out
    // Searches every file below the data directory, not just the settings file, so a token or
    // password written in plain text elsewhere is found as well.
    QDirIterator files(AppPaths::dataDirectory(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_FALSE(bytes.contains(session.accessToken.toUtf8())) << file.fileName().toStdString();
        EXPECT_FALSE(bytes.contains(session.refreshToken.toUtf8()))
            << file.fileName().toStdString();
        EXPECT_FALSE(bytes.contains(demoAccountPassword.toUtf8())) << file.fileName().toStdString();
    }
}

TEST_F(AuthRepositoryIntegrationTest, FailedSignInsShowAClearTextAndStoreNothing)
{
    // Starts from user 3, so the password still works. The new id, phone and email keep the copy
    // apart from the original, and the null shopId with the empty list leaves it without a shop.
    QJsonObject shopless = serverUser(QStringLiteral("3"));
    shopless.insert(QStringLiteral("id"), 40);
    shopless.insert(QStringLiteral("phone"), QStringLiteral("9000000040"));
    shopless.insert(QStringLiteral("email"), QStringLiteral("shopless@example.com"));
    shopless.insert(QStringLiteral("shopId"), QJsonValue());
    shopless.insert(QStringLiteral("shopIds"), QJsonArray());
    ASSERT_TRUE(env->server().store().insert(QStringLiteral("users"), shopless));

    // Without a fault the service answers by itself; with one, the answer to /auth/login is
    // replaced before the sign-in starts.
    struct Case
    {
        const char *name;
        QString identifier;
        QString password;
        std::optional<Fault> fault;
        QString expected;
    };
    const QString somethingWrong = QStringLiteral("Something went wrong. Please try again later.");
    // Faults are not cleared between the cases, so each must be used up by its own sign-in. The
    // dropped connection is set for two requests, so that a single repeat would also go
    // unanswered. The envelope without tokens names a super admin, who needs no shop, which leaves
    // the missing tokens as the reason for the refusal. A 500 with a readable message shows that
    // message, while a body that cannot be read gives the general text.
    const Case cases[] = {
        {"wrong password", QStringLiteral("9876543210"), QStringLiteral("nope1234"), std::nullopt,
         QStringLiteral("Invalid credentials")},
        {"empty password", QStringLiteral("9876543210"), QString(), std::nullopt,
         QStringLiteral("Please enter your password.")},
        {"no shop access", QStringLiteral("9000000040"), demoAccountPassword, std::nullopt,
         QStringLiteral("No shop access assigned. Contact your administrator.")},
        {"HTML error page", QStringLiteral("9876543210"), demoAccountPassword,
         Fault{.status = 502, .malformedBody = "<html><body>502 Bad Gateway</body></html>"},
         somethingWrong},
        {"answer that is not JSON", QStringLiteral("9876543210"), demoAccountPassword,
         Fault{.malformedBody = "{\"success\": tru"}, somethingWrong},
        {"no answer", QStringLiteral("9876543210"), demoAccountPassword,
         Fault{.dropConnection = true, .times = 2},
         QStringLiteral("No internet connection. Please check your network.")},
        {"envelope without tokens", QStringLiteral("9876543210"), demoAccountPassword,
         Fault{.malformedBody = R"({"success":true,"data":{"user":{"isSuperAdmin":true}}})"},
         QStringLiteral("Authentication failed. Please try again.")},
        {"server error", QStringLiteral("9876543210"), demoAccountPassword,
         Fault{.status = 500, .message = QStringLiteral("Database unavailable")},
         QStringLiteral("Database unavailable")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fault)
            env->server().server().injectFault(QStringLiteral("/auth/login"), *c.fault);
        EXPECT_EQ(
            failureOf(repository->login({.identifier = c.identifier, .password = c.password})),
            c.expected);
        // Checked after each case, so the next one is also known to start signed out.
        EXPECT_FALSE(env->session()->isLoggedIn());
    }
}

TEST_F(AuthRepositoryIntegrationTest, SecondSignInWhileOneRunsSendsNothing)
{
    // The delay keeps the first sign-in running while the second one is started.
    env->server().server().injectFault(QStringLiteral("/auth/login"), Fault{.delayMs = 200});
    const LoginRequestModel request{.identifier = QStringLiteral("9876543210"),
                                    .password = demoAccountPassword};
    // A QCoro task starts running when it is called, so both sign-ins are under way before the
    // first is awaited. The second goes through the use case to show that the sharing happens in
    // the repository they have in common.
    auto first = repository->login(request);
    auto second = LoginUseCase(repository).call(request);
    const UserSession a = valueOf(std::move(first));
    const UserSession b = valueOf(std::move(second));
    // Equal sessions, tokens included, together with a single request show that both callers got
    // the same answer.
    EXPECT_EQ(a, b);
    EXPECT_EQ(env->requestsTo(QStringLiteral("/auth/login")).size(), 1);

    // A refusal reaches both callers as it is, and the next sign-in asks again.
    const LoginRequestModel wrong{.identifier = QStringLiteral("9876543210"),
                                  .password = QStringLiteral("Wrong@1234")};
    // No delay is needed here: both calls are made before the first wait runs the event loop that
    // could deliver an answer.
    auto refused = repository->login(wrong);
    auto alsoRefused = LoginUseCase(repository).call(wrong);
    const QString refusal = failureOf(std::move(refused));
    EXPECT_FALSE(refusal.isEmpty());
    EXPECT_EQ(failureOf(std::move(alsoRefused)), refusal);
    EXPECT_EQ(env->requestsTo(QStringLiteral("/auth/login")).size(), 2);
    // The refusal is not remembered. The refused pair took the request count from 1 to 2, and this
    // repeat takes it to 3.
    EXPECT_EQ(failureOf(repository->login(wrong)), refusal);
    EXPECT_EQ(env->requestsTo(QStringLiteral("/auth/login")).size(), 3);
}

TEST_F(AuthRepositoryIntegrationTest, NewSignInLetsALaterRejectionEndTheSessionAgain)
{
    // The first rejection comes before the sign-in and leaves the token manager marked as
    // invalidated.
    QCoro::waitFor(env->tokens()->invalidateSession());
    ASSERT_TRUE(env->tokens()->isSessionInvalidated());
    signInOwner();
    // The sign-in must clear the mark, or the new session would count as already ended. The total
    // of 2 below is one invalidation before the sign-in and one after it.
    EXPECT_FALSE(env->tokens()->isSessionInvalidated());
    QCoro::waitFor(env->tokens()->invalidateSession());
    EXPECT_EQ(env->invalidations, 2);
}

TEST_F(AuthRepositoryIntegrationTest, RegistrationOpensASessionForTheNewShop)
{
    // The pincode has five digits on purpose, so the first attempt is refused.
    RegisterRequestModel::Form form{.fullName = QStringLiteral("Kavita Joshi"),
                                    .phone = QStringLiteral("9123456780"),
                                    .email = QStringLiteral("kavita@example.com"),
                                    .password = QStringLiteral("Shop@2024"),
                                    .shopName = QStringLiteral("Joshi General Store"),
                                    .storeTypeId = 1,
                                    .address = QStringLiteral("7, MG Road"),
                                    .pincode = QStringLiteral("41100"),
                                    .stateId = 21,
                                    .cityId = 25};
    EXPECT_EQ(failureOf(repository->registerUser(RegisterRequestModel::fromForm(form))),
              QStringLiteral("Pincode must be 6 digits."));
    form.pincode = QStringLiteral("411001");
    // The same phone number is accepted now, which also shows that the refused attempt left no
    // account behind.
    const UserSession session =
        valueOf(repository->registerUser(RegisterRequestModel::fromForm(form)));
    EXPECT_EQ(session.user.name, QStringLiteral("Kavita Joshi"));
    EXPECT_EQ(session.user.shopName, QStringLiteral("Joshi General Store"));
    EXPECT_EQ(env->session()->activeShopId(), session.user.shopId.value_or(QString()));
    // Takes the newest request, so the check holds whether or not the refused form was sent. The
    // form names no country; its address is what brings in 101.
    const QJsonObject sent = env->requestsTo(QStringLiteral("/auth/register")).last().json();
    EXPECT_EQ(sent.value(u"countryId").toInt(), 101);

    // The unchanged form is refused the second time because its phone number is now taken.
    EXPECT_EQ(failureOf(repository->registerUser(RegisterRequestModel::fromForm(form))),
              QStringLiteral("An account with this phone number already exists"));
}

TEST_F(AuthRepositoryIntegrationTest, OneTimeCodeSignInUsesTheCodeFromTheServiceLog)
{
    // Must exist before sendOtp, or the message with the code would be missed.
    OneTimeCodeLog log;
    EXPECT_TRUE(valueOf(repository->sendOtp(QStringLiteral("98765 43212"))));
    const QString code = log.last();
    ASSERT_EQ(code.size(), 6);
    // The wrong code is 000000 unless that happens to be the real one, in which case 111111 is
    // used. The sign-in after it shows that one wrong try does not use up the code.
    EXPECT_EQ(failureOf(repository->verifyOtp(
                  {QStringLiteral("9876543212"),
                   code == u"000000" ? QStringLiteral("111111") : QStringLiteral("000000")})),
              QStringLiteral("Invalid or expired OTP"));
    const UserSession session =
        valueOf(repository->verifyOtp({QStringLiteral("9876543212"), code}));
    EXPECT_EQ(session.user.role, UserRole::seller);
    EXPECT_EQ(failureOf(repository->sendOtp(QStringLiteral("9000000001"))),
              QStringLiteral("No account found with this phone number"));

    // The code travels only through the log.
    const CallOutcome answer = settleNow(env->client()->post(
        QStringLiteral("/auth/send-otp"),
        QJsonValue(QJsonObject{{QStringLiteral("phone"), QStringLiteral("9876543212")}})));
    ASSERT_TRUE(answer.response);
    EXPECT_FALSE(answer.response->rawBody.contains(log.last().toUtf8()));
}

TEST_F(AuthRepositoryIntegrationTest, PasswordResetWithTheLoggedCode)
{
    OneTimeCodeLog log;
    // The request spells the address with capitals and the later steps use lower case; both must
    // lead to the same account.
    EXPECT_TRUE(valueOf(repository->forgotPassword(QStringLiteral("Amit.Patil@example.com"))));
    const QString code = log.last();
    EXPECT_TRUE(
        valueOf(repository->verifyResetOtp(code, QStringLiteral("amit.patil@example.com"))));
    // The same code is accepted again here, so checking it in the step before must not consume it.
    EXPECT_TRUE(valueOf(repository->resetPassword(QStringLiteral("NewPass@2024"), code,
                                                  QStringLiteral("amit.patil@example.com"))));
    // Signs in by phone number to the account that was reset by email. The old password must fail,
    // and the empty text below means that the new one works.
    EXPECT_EQ(failureOf(repository->login({QStringLiteral("9876543212"), demoAccountPassword})),
              QStringLiteral("Invalid credentials"));
    EXPECT_EQ(failureOf(repository->login(
                  {QStringLiteral("9876543212"), QStringLiteral("NewPass@2024")})),
              QString());
}

TEST_F(AuthRepositoryIntegrationTest, ResetCallsWithoutAVerdictNeverBlameTheCode)
{
    signInOwner();
    const QString offline = QStringLiteral("No internet connection. Please check your network.");
    const QString somethingWrong = QStringLiteral("Something went wrong. Please try again later.");
    // With times set to -1 the fault stays in force until clearFaults(), so repeated requests meet
    // it too.
    const Fault noAnswer{.dropConnection = true, .times = -1};
    const Fault htmlPage{
        .status = 502, .malformedBody = "<html><body>Bad Gateway</body></html>", .times = -1};
    // The three calls are wrapped as functions so that they can share one table and run only after
    // the fault of their case is in place.
    const std::function<QString()> verifyCode = [&] {
        return failureOf(
            repository->verifyResetOtp(QStringLiteral("123456"), QStringLiteral("9876543210")));
    };
    const std::function<QString()> resetPassword = [&] {
        // The arguments are the new password, the code and the identifier, while verifyResetOtp
        // takes the code first.
        return failureOf(repository->resetPassword(QStringLiteral("NewPass@2024"),
                                                   QStringLiteral("123456"),
                                                   QStringLiteral("9876543210")));
    };
    const std::function<QString()> resetPin = [&] {
        return failureOf(repository->resetAppPin(QStringLiteral("9876543210"), demoAccountPassword,
                                                 QStringLiteral("1357"), QStringLiteral("1357")));
    };
    struct Case
    {
        const char *name;
        QString path;
        Fault fault;
        std::function<QString()> call;
        QString expected;
    };
    // Each of the three calls is tried with no answer and with an HTML page. Neither says anything
    // about the code or the password, so the text must speak of the connection or of a general
    // error.
    const Case cases[] = {
        {"code check, no answer", "/auth/verify-reset-otp", noAnswer, verifyCode, offline},
        {"code check, HTML error page", "/auth/verify-reset-otp", htmlPage, verifyCode,
         somethingWrong},
        {"new password, no answer", "/auth/reset-password-verify", noAnswer, resetPassword,
         offline},
        {"new password, HTML error page", "/auth/reset-password-verify", htmlPage, resetPassword,
         somethingWrong},
        {"PIN reset, no answer", "/auth/pin/reset", noAnswer, resetPin, offline},
        {"PIN reset, HTML error page", "/auth/pin/reset", htmlPage, resetPin, somethingWrong},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The faults of the case before do not run out by themselves and must be removed first.
        env->server().server().clearFaults();
        env->server().server().injectFault(c.path, c.fault);
        EXPECT_EQ(c.call(), c.expected);
    }
    env->server().server().clearFaults();
    // A code the service turns down still reads as the user's mistake.
    EXPECT_EQ(verifyCode(), QStringLiteral("Invalid or expired OTP"));
}

TEST_F(AuthRepositoryIntegrationTest, PinCheckCountsWrongPinsAndAServiceLockoutIsFinal)
{
    const UserSession session = signInOwner();
    // Setting up the PIN stores it with the service and also keeps a local copy, which the next
    // line checks.
    EXPECT_TRUE(valueOf(repository->setupAppPin(QStringLiteral("2580"), QStringLiteral("2580"))));
    ASSERT_TRUE(env->session()->hasStoredAppPin(session.user.id));

    const PinVerificationResult wrong = valueOf(repository->verifyAppPin(QStringLiteral("1111")));
    // The members are valid, failed attempts, maximum and hasPin. One wrong PIN is counted by the
    // service and, as the next line shows, on this machine too.
    EXPECT_EQ(wrong, (PinVerificationResult{false, 1, 5, true}));
    EXPECT_EQ(env->session()->getPinFailedAttempts(session.user.id), 1);

    // A lockout by the service is final, even for the PIN the local copy holds.
    env->server().store().update(QStringLiteral("users"), session.user.id,
                                 {{QStringLiteral("pinFailedAttempts"), 5}});
    // The service's count was set straight to 5, its maximum, without five wrong tries. The local
    // copy would accept 2580, so the refusal shows that it is not asked after a lockout.
    EXPECT_EQ(
        failureOf(repository->verifyAppPin(QStringLiteral("2580"))),
        QStringLiteral("Too many incorrect PIN attempts. Reset your PIN with your password."));
    // No retry time is given, unlike the pause after wrong offline PINs, so waiting does not lift
    // this lock.
    EXPECT_EQ(lockOf(repository->verifyAppPin(QStringLiteral("2580"))),
              QStringLiteral("until reset"));
}

TEST_F(AuthRepositoryIntegrationTest, PinCheckOutcomes)
{
    const UserSession session = signInOwner();
    const QString userId = session.user.id;
    ASSERT_TRUE(valueOf(repository->setupAppPin(QStringLiteral("2580"), QStringLiteral("2580"))));

    const Fault noAnswer{.dropConnection = true, .times = -1};
    // A 503 with a readable message, unlike the HTML page below, so both kinds of server error are
    // covered.
    const Fault serviceFault{
        .status = 503, .message = QStringLiteral("Service unavailable"), .times = -1};
    const Fault htmlPage{
        .status = 502, .malformedBody = "<html><body>Bad Gateway</body></html>", .times = -1};
    const Fault notJson{.malformedBody = "{\"success\": tru", .times = -1};
    const QString offline = QStringLiteral("No internet connection. Please check your network.");
    const QString somethingWrong = QStringLiteral("Something went wrong. Please try again later.");
    // The localCopy member says whether this machine holds the PIN 2580 when the check starts.
    struct Case
    {
        const char *name;
        std::optional<Fault> fault;
        QString pin;
        bool localCopy;
        QString outcome; // "valid", "invalid", or the text of the failure
    };
    // A verdict of the service decides. Without one, because of no answer, a 5xx or an unreadable
    // body, the local copy decides and may accept or refuse. When there is no copy either, the
    // check fails with the offline or the general text; the 503's own message is not shown here.
    const Case cases[] = {
        {"service refuses", std::nullopt, QStringLiteral("1111"), true, QStringLiteral("invalid")},
        {"service accepts", std::nullopt, QStringLiteral("2580"), true, QStringLiteral("valid")},
        {"no answer, local copy refuses", noAnswer, QStringLiteral("1111"), true,
         QStringLiteral("invalid")},
        {"no answer, local copy accepts", noAnswer, QStringLiteral("2580"), true,
         QStringLiteral("valid")},
        {"5xx, local copy accepts", serviceFault, QStringLiteral("2580"), true,
         QStringLiteral("valid")},
        {"5xx, local copy refuses", serviceFault, QStringLiteral("1111"), true,
         QStringLiteral("invalid")},
        {"HTML error page, local copy accepts", htmlPage, QStringLiteral("2580"), true,
         QStringLiteral("valid")},
        {"answer that is not JSON, local copy accepts", notJson, QStringLiteral("2580"), true,
         QStringLiteral("valid")},
        {"5xx, no local copy", serviceFault, QStringLiteral("2580"), false, somethingWrong},
        {"no answer, no local copy", noAnswer, QStringLiteral("2580"), false, offline},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        env->server().server().clearFaults();
        // Each case sets the local copy, the local count and the service's count anew. Wrong PINs
        // from earlier cases would otherwise add up and could end in a lock that changes a later
        // outcome.
        if (c.localCopy)
            QCoro::waitFor(env->session()->saveAppPin(QStringLiteral("2580"), userId));
        else
            QCoro::waitFor(env->session()->clearAppPin(userId));
        env->session()->resetPinFailedAttempts(userId);
        env->server().store().update(QStringLiteral("users"), userId,
                                     {{QStringLiteral("pinFailedAttempts"), 0}});
        if (c.fault)
            env->server().server().injectFault(QStringLiteral("/auth/pin/verify"), *c.fault);

        EXPECT_EQ(QCoro::waitFor(pinOutcome(repository->verifyAppPin(c.pin))), c.outcome);
    }
}

TEST_F(AuthRepositoryIntegrationTest, WrongOfflinePinsPauseTheLocalCheckAcrossARestart)
{
    const UserSession session = signInOwner();
    const QString userId = session.user.id;
    ASSERT_TRUE(valueOf(repository->setupAppPin(QStringLiteral("2580"), QStringLiteral("2580"))));
    // The service stays unreachable for the rest of the test, so each check below falls to the
    // local copy.
    env->server().server().injectFault(QStringLiteral("/auth/pin/verify"),
                                       Fault{.dropConnection = true, .times = -1});

    // The count in the answer rises from 1 to 5. The fifth wrong PIN is still answered as wrong;
    // the pause it starts shows from the next call on.
    for (int attempt = 1; attempt <= 5; ++attempt)
        EXPECT_EQ(valueOf(repository->verifyAppPin(QStringLiteral("1111"))),
                  (PinVerificationResult{false, attempt, 5, true}));
    // A pause of 30 s, counting down while the calls run (seconds on a loaded machine).
    const QRegularExpression paused(QStringLiteral(
        R"(^Too many incorrect PIN attempts\. Please try again in (2[5-9]|30) seconds\.$)"));
    EXPECT_TRUE(
        paused.match(failureOf(repository->verifyAppPin(QStringLiteral("2580")))).hasMatch())
        << "even the right PIN waits";
    // The same pause read from the failure's members instead of its text: it is locked, and a
    // retry time is given.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^for (2[5-9]|30) s$"))
                    .match(lockOf(repository->verifyAppPin(QStringLiteral("2580"))))
                    .hasMatch());

    // The pause is kept in the settings file.
    SharedPref::resetForTesting();
    QCoro::waitFor(SharedPref::load());
    EXPECT_TRUE(
        paused.match(failureOf(repository->verifyAppPin(QStringLiteral("2580")))).hasMatch());

    // Once the pause is over, the right PIN unlocks and ends the count.
    env->session()->setPinRetryNotBefore(QDateTime::currentMSecsSinceEpoch() - 1, userId);
    EXPECT_EQ(valueOf(repository->verifyAppPin(QStringLiteral("2580"))),
              (PinVerificationResult{true, 0, 5, true}));
    // Zero means that no pause is set; the right PIN clears it together with the count.
    EXPECT_EQ(env->session()->pinRetryNotBefore(userId), 0);
}

TEST(OfflinePinPause, GrowsAfterTheFourthWrongTryUpToAQuarterHour)
{
    // The pause starts at 30 s with the fifth wrong try and doubles with each further one, so the
    // ninth gives 30 * 16 = 480 s. The tenth would give 960 s and is held at 900. The largest int
    // checks that the doubling does not overflow.
    const std::pair<int, int> seconds[] = {{0, 0},   {4, 0},   {5, 30},   {6, 60},
                                           {7, 120}, {9, 480}, {10, 900}, {2147483647, 900}};
    for (const auto &[attempts, pause] : seconds)
        EXPECT_EQ(AuthRepositoryImpl::offlinePinPause(attempts).count(), pause) << attempts;
}

TEST_F(AuthRepositoryIntegrationTest, PinNotConfiguredOnTheServiceClearsTheLocalCopy)
{
    const UserSession session = signInOwner();
    // Saves the PIN on this machine only, so the service knows of none.
    QCoro::waitFor(env->session()->saveAppPin(QStringLiteral("2580"), session.user.id));
    // This is an answer, not a failure: the last member, hasPin, is false. The local copy has to
    // go with it, or it could still be accepted offline.
    EXPECT_EQ(valueOf(repository->verifyAppPin(QStringLiteral("2580"))),
              (PinVerificationResult{false, 0, 5, false}));
    EXPECT_FALSE(env->session()->hasStoredAppPin(session.user.id));
}

TEST_F(AuthRepositoryIntegrationTest, RefusedPinChangeOrRemovalChangesNothing)
{
    const UserSession session = signInOwner();
    valueOf(repository->setupAppPin(QStringLiteral("2580"), QStringLiteral("2580")));
    // Asks the local copy directly, without the service, so it works the same while the connection
    // fault is set.
    const auto localCopyIs = [&](const QString &pin) {
        return QCoro::waitFor(env->session()->verifyStoredAppPin(pin, session.user.id));
    };

    EXPECT_EQ(failureOf(repository->changeAppPin(QStringLiteral("0000"), QStringLiteral("1357"),
                                                 QStringLiteral("1357"))),
              QStringLiteral("Incorrect current PIN"));
    EXPECT_EQ(failureOf(repository->removeAppPin(QStringLiteral("0000"))),
              QStringLiteral("Incorrect PIN"));
    // The service counts wrong PINs given to change or remove as it does for the PIN gate.
    EXPECT_EQ(serverUser(session.user.id).value(u"pinFailedAttempts").toInt(), 2);
    // The current PIN is right here, and only the repeated new PIN differs in its last digit.
    EXPECT_EQ(failureOf(repository->changeAppPin(QStringLiteral("2580"), QStringLiteral("1357"),
                                                 QStringLiteral("1358"))),
              QStringLiteral("PINs do not match. Please try again."));

    // Offline, the right current PIN still changes nothing; a wrong one is counted.
    env->server().server().injectFault(QStringLiteral("/auth/pin/*"),
                                       Fault{.dropConnection = true, .times = -1});
    // Changing the PIN needs the service's consent. The local copy can only tell that the current
    // PIN is right, so the text asks to try again and does not call the PIN wrong.
    EXPECT_EQ(failureOf(repository->changeAppPin(QStringLiteral("2580"), QStringLiteral("1357"),
                                                 QStringLiteral("1357"))),
              QStringLiteral("Could not change PIN. Please try again."));
    EXPECT_EQ(failureOf(repository->removeAppPin(QStringLiteral("2580"))),
              QStringLiteral("Could not remove PIN. Please try again."));
    // The count is read here because the calls above may have changed it; the wrong PIN must add
    // exactly one.
    const int before = env->session()->getPinFailedAttempts(session.user.id);
    EXPECT_EQ(failureOf(repository->removeAppPin(QStringLiteral("9999"))),
              QStringLiteral("Incorrect PIN (%1/5 attempts used)").arg(before + 1));
    // After all the refusals the old PIN must still be the stored one and the new PIN must not be.
    EXPECT_TRUE(localCopyIs(QStringLiteral("2580")));
    EXPECT_FALSE(localCopyIs(QStringLiteral("1357")));

    env->server().server().clearFaults();
    EXPECT_TRUE(valueOf(repository->changeAppPin(QStringLiteral("2580"), QStringLiteral("1357"),
                                                 QStringLiteral("1357"))));
    // Once the service agrees, the local copy follows: first to the new PIN, then away with the
    // removal.
    EXPECT_TRUE(localCopyIs(QStringLiteral("1357")));
    EXPECT_TRUE(valueOf(repository->removeAppPin(QStringLiteral("1357"))));
    EXPECT_FALSE(env->session()->hasStoredAppPin(session.user.id));
}

TEST_F(AuthRepositoryIntegrationTest, LaunchPinSettingNeedsAChosenShop)
{
    signInOwner();
    EXPECT_TRUE(valueOf(repository->setRequireAppPin(true)));
    // The path ends in the id of the active shop, here 1.
    const auto patches = env->requestsTo(QStringLiteral("/auth/pin/require/1"));
    ASSERT_EQ(patches.size(), 1);
    EXPECT_TRUE(patches.first().json().value(u"requireAppPin").toBool());
    // The stored session must change along with the service's setting, without a new sign-in.
    EXPECT_TRUE(QCoro::waitFor(env->session()->getSession())->pinRequired);

    // A super admin who has not chosen a shop.
    QJsonObject admin = serverUser(QStringLiteral("1"));
    admin.insert(QStringLiteral("id"), 50);
    admin.insert(QStringLiteral("phone"), QStringLiteral("9000000050"));
    admin.insert(QStringLiteral("email"), QStringLiteral("root@example.com"));
    admin.insert(QStringLiteral("isSuperAdmin"), true);
    admin.insert(QStringLiteral("shopId"), QJsonValue());
    admin.insert(QStringLiteral("shopIds"), QJsonArray());
    env->server().store().insert(QStringLiteral("users"), admin);
    valueOf(repository->logout());
    valueOf(repository->login({QStringLiteral("9000000050"), demoAccountPassword}));
    // Precondition of the check below: this sign-in must leave no active shop.
    ASSERT_TRUE(env->session()->activeShopId().isEmpty());
    // Removes the requests of the sign-in, so an empty log afterwards proves that the refusal came
    // before anything was sent.
    env->server().server().clearRequestLog();
    EXPECT_EQ(failureOf(repository->setRequireAppPin(true)),
              QStringLiteral("No shop selected. Please choose a shop and try again."));
    EXPECT_TRUE(env->server().server().requestLog().isEmpty());
}

TEST_F(AuthRepositoryIntegrationTest, SessionCheckRefreshesOrEndsTheSession)
{
    const UserSession session = signInOwner();
    // Replaces only the access token with an expired one, so that checkSession has to try a
    // refresh.
    env->setAccessToken(NetworkTestEnvironment::expiredAccessToken(session.user.id));

    // Offline: the stored session as it is.
    env->server().server().injectFault(QStringLiteral("/auth/refresh"),
                                       Fault{.dropConnection = true, .times = 2});
    auto kept = valueOf(repository->checkSession());
    ASSERT_TRUE(kept);
    // An unreachable service must not sign the user out, so the old refresh token is kept for a
    // later try.
    EXPECT_EQ(kept->refreshToken, session.refreshToken);

    // Refreshed: the new tokens.
    auto refreshed = valueOf(repository->checkSession());
    ASSERT_TRUE(refreshed);
    // A refresh also replaces the refresh token, so the new one is the one to revoke below.
    EXPECT_NE(refreshed->refreshToken, session.refreshToken);
    EXPECT_FALSE(AuthLocalProvider::isAccessTokenExpired(refreshed->accessToken));

    // Refused: signed out.
    env->setAccessToken(NetworkTestEnvironment::expiredAccessToken(session.user.id));
    // Revoked on the service's side, so the next refresh is refused by a real answer, unlike the
    // dropped connection above.
    JwtTokens::revokeRefreshToken(env->server().store(), refreshed->refreshToken);
    // Being signed out is a regular result, an empty optional, and so valueOf reports no failure.
    EXPECT_FALSE(valueOf(repository->checkSession()));
    EXPECT_FALSE(env->session()->isLoggedIn());
}

TEST_F(AuthRepositoryIntegrationTest, LogoutSignsTheMachineOutEvenOffline)
{
    const UserSession session = signInOwner();
    EXPECT_TRUE(valueOf(repository->logout()));
    EXPECT_FALSE(env->session()->isLoggedIn());
    // The mark set for the time of the logout must be gone, or the next session would start with
    // it.
    EXPECT_FALSE(env->session()->isLoggingOut());
    const auto logouts = env->requestsTo(QStringLiteral("/auth/logout"));
    ASSERT_EQ(logouts.size(), 1);
    // The token of the ended session has to be sent for the service to be able to forget it.
    EXPECT_EQ(logouts.first().json().value(u"refreshToken").toString(), session.refreshToken);
    // The service forgot the refresh token.
    EXPECT_FALSE(JwtTokens::consumeRefreshToken(env->server().store(), session.refreshToken));

    signInOwner();
    // With the service gone the logout request cannot succeed, yet the local session must end and
    // the call still report success.
    env->stopServer();
    EXPECT_TRUE(valueOf(repository->logout()));
    EXPECT_FALSE(env->session()->isLoggedIn());
}

TEST_F(AuthRepositoryIntegrationTest, StoreTypesAreReadStrictly)
{
    const QList<StoreTypeModel> types = valueOf(repository->getStoreTypes());
    ASSERT_FALSE(types.isEmpty());
    EXPECT_EQ(types.first().id, 1);

    // The data is a single object where a list is expected; this comes back as a failure with its
    // own text.
    env->server().server().injectFault(
        QStringLiteral("/store-types"),
        Fault{.malformedBody = R"({"success":true,"data":{"id":1}})"});
    EXPECT_EQ(failureOf(repository->getStoreTypes()),
              QStringLiteral("Invalid store types response"));
    // The list itself is well formed, but the id is text. This throws instead of coming back as a
    // failure, and failureOf turns the exception into its name.
    env->server().server().injectFault(
        QStringLiteral("/store-types"),
        Fault{.malformedBody = R"({"success":true,"data":[{"id":"1","name":"x","slug":"x"}]})"});
    EXPECT_EQ(failureOf(repository->getStoreTypes()), QStringLiteral("JsonTypeError"));

    // A failed load tells the service's reason or the offline text, not the transport's words.
    env->server().server().injectFault(
        QStringLiteral("/store-types"),
        Fault{.status = 500, .message = QStringLiteral("List unavailable")});
    EXPECT_EQ(failureOf(repository->getStoreTypes()), QStringLiteral("List unavailable"));
    // Dropped twice, so that one repeat of the request cannot hide the missing connection.
    env->server().server().injectFault(QStringLiteral("/store-types"),
                                       Fault{.dropConnection = true, .times = 2});
    EXPECT_EQ(failureOf(repository->getStoreTypes()),
              QStringLiteral("No internet connection. Please check your network."));
}

} // namespace
