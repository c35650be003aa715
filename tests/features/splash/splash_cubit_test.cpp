/*
 * Checks which location the splash emits for a given session, role, PIN lock and onboarding flag.
 * The fixture feeds a scripted repository through the use cases into a real AuthStatusCubit, and
 * each SplashCubit gets that cubit together with a session store. A test first settles the session
 * or holds its check open, then attaches a listener, calls initialize() and compares the emitted
 * locations. The listener has to come before initialize(), or an early answer could be missed.
 */
#include "core/session/auth_status_cubit.h"
#include "core/storage/auth_local_provider.h"
#include "core/storage/shared_pref.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "features/auth/session_store_test.h"
#include "features/auth/stub_auth_repository.h"
#include "features/splash/presentation/cubits/splash_cubit.h"
#include "platform/testing/test_wait.h"

#include <QCoro/QCoroTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A repository whose session check answers with the session the test chose; a held check
// answers only once the test releases it.
class SplashTestRepository : public StubAuthRepository
{
public:
    // Empty stands for a signed-out user.
    std::optional<UserSession> checked;
    bool holdCheck = false;

    QCoro::Task<Either<Failure, std::optional<UserSession>>> checkSession() override
    {
        // The timer serves as the gate. It starts with the full test budget, and releaseCheck()
        // restarts it at 0 so that it fires on the next turn of the event loop. A check that is
        // never released still ends when the budget runs out.
        if (holdCheck) {
            m_release.setSingleShot(true);
            m_release.start(TestWait::budgetMs());
            co_await m_release;
        }
        co_return authAnswer(checked);
    }

    // Call it only once the held check has started; a check that begins later would restart the
    // timer with the full budget.
    void releaseCheck() { m_release.start(0); }

private:
    QTimer m_release;
};

UserSession splashTestSession(UserRole role, bool locked)
{
    UserSession session;
    session.accessToken = QStringLiteral("access");
    session.refreshToken = QStringLiteral("refresh");
    session.user.id = QStringLiteral("7");
    session.user.role = role;
    // The three PIN flags are set together, so a test session is either fully locked or fully
    // open.
    session.isPinRequired = locked;
    session.hasAppPin = locked;
    session.pinRequired = locked;
    return session;
}

class SplashCubitTest : public SessionStoreTest
{
protected:
    void SetUp() override
    {
        SessionStoreTest::SetUp();
        repository = std::make_shared<SplashTestRepository>();
        session = std::make_shared<AuthStatusCubit>(
            callOf(std::make_shared<CheckSessionUseCase>(repository)), store,
            callOf(std::make_shared<LogoutUseCase>(repository)));
    }

    void TearDown() override
    {
        // The session cubit was given the store, so it is let go before the base class tears down.
        session.reset();
        SessionStoreTest::TearDown();
    }

    // The splash's answer: the one location it emits, or "" when it emits none.
    QString answer(SplashCubit &splash)
    {
        QStringList emitted;
        splash.listen(&splash,
                      [&emitted](const SplashState &state) { emitted.append(state.location()); });
        splash.initialize();
        EXPECT_TRUE(TestWait::until([&] { return !emitted.isEmpty(); }));
        // Lets a second emission arrive after the first; without this wait the limit of one could
        // pass too early.
        settle();
        EXPECT_LE(emitted.size(), 1);
        return emitted.value(0);
    }

    void settleSession(std::optional<UserSession> checked)
    {
        repository->checked = std::move(checked);
        QCoro::waitFor(session->checkSession());
        settle();
    }

    std::shared_ptr<SplashTestRepository> repository;
    std::shared_ptr<AuthStatusCubit> session;
};

TEST_F(SplashCubitTest, SignedOutGoesToOnboardingUntilItWasCompleted)
{
    settleSession(std::nullopt);
    SplashCubit first(session, store);
    EXPECT_EQ(answer(first), QStringLiteral("/onboarding"));

    // The same signed-out session now leads to the login, so the flag alone makes the difference
    // between the two cubits.
    SharedPref::setBool(QStringLiteral("onboarding_complete"), true);
    SplashCubit second(session, store);
    EXPECT_EQ(answer(second), QStringLiteral("/login"));
}

TEST_F(SplashCubitTest, SettledSessionPicksTheRoleHomeOrThePinGate)
{
    struct Case
    {
        UserRole role;
        bool locked;
        const char *expected;
    };
    // The last row repeats the seller with a lock: unlocked it goes to /dashboard, locked to
    // /app-pin, so the lock outranks the role's home.
    const Case cases[] = {
        {UserRole::shopAdmin, false, "/dashboard"},
        {UserRole::shopManager, false, "/dashboard"},
        {UserRole::seller, false, "/dashboard"},
        {UserRole::deliveryBoy, false, "/delivery-dashboard"},
        {UserRole::customer, false, "/customer-dashboard"},
        {UserRole::seller, true, "/app-pin"},
    };
    for (const Case &c : cases) {
        session->loginCompleted(splashTestSession(c.role, c.locked));
        settle();
        SplashCubit splash(session, store);
        EXPECT_EQ(answer(splash).toStdString(), c.expected) << int(c.role);
    }
}

TEST_F(SplashCubitTest, WaitsForTheSessionCheckWithoutATimeLimit)
{
    repository->holdCheck = true;
    repository->checked = std::nullopt;
    auto check = session->checkSession();
    settle();
    // The silence checked below means something only while the session check is still running.
    ASSERT_EQ(session->state().kind, AuthStatusState::Kind::loading);

    SplashCubit splash(session, store);
    QStringList emitted;
    splash.listen(&splash,
                  [&emitted](const SplashState &state) { emitted.append(state.location()); });
    splash.initialize();
    // Gives the splash time to emit by mistake; a built-in time limit shorter than this window
    // would show up here.
    TestWait::quietWindow();
    EXPECT_TRUE(emitted.isEmpty());
    repository->releaseCheck();
    QCoro::waitFor(std::move(check));
    EXPECT_TRUE(TestWait::until([&] { return !emitted.isEmpty(); }));
    settle();
    EXPECT_EQ(emitted, QStringList{QStringLiteral("/onboarding")});
}

TEST_F(SplashCubitTest, StoredLaunchSessionDecidesWhenTheHolderIsSignedOut)
{
    settleSession(std::nullopt);
    QCoro::waitFor(store->saveSession(splashTestSession(UserRole::deliveryBoy, false), false));
    SplashCubit open(session, store);
    EXPECT_EQ(answer(open), QStringLiteral("/delivery-dashboard"));

    // A new process: the launch read locks a session whose PIN is demanded at launch.
    auto relaunched = std::make_shared<AuthLocalProvider>(std::make_shared<MemorySecureStore>());
    // This provider has its own memory store, separate from the fixture's, and the session cubit
    // is still signed out. The locked seller can therefore only come from relaunched.
    QCoro::waitFor(relaunched->saveSession(splashTestSession(UserRole::seller, true), true));
    SplashCubit locked(session, relaunched);
    EXPECT_EQ(answer(locked), QStringLiteral("/app-pin"));
}

TEST_F(SplashCubitTest, ClosedBeforeTheSessionSettlesEmitsNothing)
{
    repository->holdCheck = true;
    auto check = session->checkSession();
    settle();
    SplashCubit splash(session, store);
    QStringList emitted;
    splash.listen(&splash,
                  [&emitted](const SplashState &state) { emitted.append(state.location()); });
    splash.initialize();
    // Closed while the check is still held, so the session settles after the splash has ended and
    // must not reach the listener.
    splash.close();
    repository->releaseCheck();
    QCoro::waitFor(std::move(check));
    settle();
    EXPECT_TRUE(emitted.isEmpty());
    EXPECT_EQ(splash.location(), QString());
}

} // namespace
