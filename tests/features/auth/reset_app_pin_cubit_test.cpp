/*
 * Takes the PIN reset through its steps: the credentials, a new PIN, and the same PIN again, after
 * which the request goes out. Tests enter PINs through the entry pad with type() or hand them
 * straight to submitPin(), then compare the cubit's state, the calls the repository recorded and
 * the session's status. Each cubit comes from openReset(), which signs in first.
 */
#include "features/auth/presentation/cubits/reset_app_pin_cubit.h"
#include "pin_screen_test_support.h"

namespace {

using Step = ResetAppPinStep;

class ResetAppPinCubitTest : public PinScreenTest
{
protected:
    // The cubit shares the repository and the session status with the fixture, so a test can
    // script the answer and watch the session being unlocked.
    std::unique_ptr<ResetAppPinCubit> openReset()
    {
        signIn(pinTestSession(true, true));
        return std::make_unique<ResetAppPinCubit>(std::make_shared<ResetAppPinUseCase>(repository),
                                                  authStatus);
    }
};

TEST_F(ResetAppPinCubitTest, CredentialsNeedAnIdentifierAndAPassword)
{
    struct Case
    {
        const char *name;
        QString identifier;
        QString password;
        ResetAppPinState expected;
    };
    const auto missing = ResetAppPinState::failure(
        QStringLiteral("Please enter your account number and password."), Step::Credentials);
    // The identifier is trimmed before it is checked, so "   " counts as missing. The password is
    // not: two spaces go through and only an empty one is stopped.
    const Case cases[] = {
        {"blank identifier", QStringLiteral("   "), QStringLiteral("pw"), missing},
        {"empty password", QStringLiteral("98765"), QString(), missing},
        {"blank password is for the service to judge", QStringLiteral(" 98765 "),
         QStringLiteral("  "), ResetAppPinState::initial(Step::CreatePin)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto reset = openReset();
        reset->submitCredentials(c.identifier, c.password);
        EXPECT_EQ(reset->state(), c.expected);
    }
}

TEST_F(ResetAppPinCubitTest, NewPinTwiceResetsAndUnlocksTheSession)
{
    auto reset = openReset();
    reset->submitCredentials(QStringLiteral(" 9876543210 "), QStringLiteral("Demo@1234"));
    settle();
    type(*reset->entry(), QStringLiteral("1357"));
    // No submit is called: the fourth digit sends the PIN on by itself, and the pad is emptied for
    // the repeat.
    ASSERT_TRUE(waitUntil([&] { return reset->stepShown() == ResetAppPinStep::ConfirmPin; }));
    EXPECT_EQ(reset->entry()->length(), 0);

    type(*reset->entry(), QStringLiteral("1357"));
    ASSERT_TRUE(waitUntil([&] { return authStatus->state().isAuthenticated(); }));
    // The identifier goes out without its spaces, followed by the password and both PINs.
    EXPECT_EQ(repository->calls,
              QStringList{QStringLiteral("reset 9876543210 Demo@1234 1357 1357")});
}

TEST_F(ResetAppPinCubitTest, AMismatchReturnsToTheNewPinAndARefusalToTheCredentials)
{
    auto reset = openReset();
    reset->submitCredentials(QStringLiteral("a@b.c"), QStringLiteral("pw"));
    QCoro::waitFor(reset->submitPin(QStringLiteral("1111")));
    // 2222 is compared with the 1111 kept from the first entry, so no request is made.
    QCoro::waitFor(reset->submitPin(QStringLiteral("2222")));
    EXPECT_EQ(reset->state(),
              ResetAppPinState::failure(QStringLiteral("PINs do not match. Please try again."),
                                        Step::CreatePin));
    EXPECT_TRUE(repository->calls.isEmpty());

    repository->resetAnswer = QStringLiteral("Invalid password");
    // The credentials survive a mismatch, so two equal PINs are enough to send the request.
    QCoro::waitFor(reset->submitPin(QStringLiteral("3333")));
    QCoro::waitFor(reset->submitPin(QStringLiteral("3333")));
    EXPECT_EQ(reset->state(),
              ResetAppPinState::failure(QStringLiteral("Invalid password"), Step::Credentials));
    EXPECT_TRUE(authStatus->state().isLocked());
}

TEST_F(ResetAppPinCubitTest, BackAndChangePinForgetTheFirstPin)
{
    auto reset = openReset();
    reset->submitCredentials(QStringLiteral("a@b.c"), QStringLiteral("pw"));
    QCoro::waitFor(reset->submitPin(QStringLiteral("1111")));
    reset->restartPinEntry();
    EXPECT_EQ(reset->state(), ResetAppPinState::initial(Step::CreatePin));
    // Counts as a first entry again; had 1111 been kept, this would be a mismatch.
    QCoro::waitFor(reset->submitPin(QStringLiteral("2222")));
    QCoro::waitFor(reset->submitPin(QStringLiteral("2222")));
    EXPECT_EQ(repository->calls, QStringList{QStringLiteral("reset a@b.c pw 2222 2222")});
}

TEST_F(ResetAppPinCubitTest, InputWhileTheResetRunsIsIgnored)
{
    auto reset = openReset();
    repository->answerDelayMs = 50;
    reset->submitCredentials(QStringLiteral("a@b.c"), QStringLiteral("pw"));
    QCoro::waitFor(reset->submitPin(QStringLiteral("4444")));
    auto running = reset->submitPin(QStringLiteral("4444"));
    EXPECT_TRUE(reset->busy());
    // The step already reads Credentials while the request is still running.
    EXPECT_EQ(reset->stepShown(), ResetAppPinStep::Credentials);
    type(*reset->entry(), QStringLiteral("1"));
    EXPECT_EQ(reset->entry()->length(), 0);
    reset->goBackToCredentials();
    // Dropped like the typed digit, so just the one call is recorded.
    QCoro::waitFor(reset->submitPin(QStringLiteral("4444")));
    QCoro::waitFor(std::move(running));
    EXPECT_EQ(repository->calls.size(), 1);
}

} // namespace
