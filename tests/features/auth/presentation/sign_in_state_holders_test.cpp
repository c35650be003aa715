// The state holders of the sign-in, one-time-code and password-reset screens over a scripted
// repository.
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "features/auth/presentation/cubits/forgot_password_cubit.h"
#include "features/auth/presentation/cubits/login_form_cubit.h"
#include "features/auth/presentation/cubits/otp_verification_cubit.h"
#include "features/auth/presentation/cubits/sign_in_completion.h"
#include "features/auth/presentation/widgets/auth_kit.h"
#include "features/auth/stub_auth_repository.h"
#include "platform/testing/test_wait.h"

#include <QCoro/QCoroTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Answers each call after a short delay; `failWith` is the refusal the repository answers,
// `result` false reports a failure without an error text. Records the arguments.
class ScriptedAuthRepository : public StubAuthRepository
{
public:
    std::optional<QString> failWith;
    // Read by the calls that answer a bool; `login` and `verifyOtp` answer `session` instead. A
    // text in `failWith` takes precedence over both.
    bool result = true;
    UserSession session{.accessToken = QStringLiteral("access")};
    // Filled before the delay, so a call is listed even if its answer is dropped later.
    QStringList calls;

    QCoro::Task<Either<Failure, UserSession>> login(LoginRequestModel request) override
    {
        // The bar separates the fields, so blanks that were kept or trimmed around the password
        // show up in a comparison.
        calls << QStringLiteral("login %1|%2").arg(request.identifier, request.password);
        co_await later();
        if (failWith)
            co_return authRefusal<UserSession>(*failWith);
        co_return authAnswer(session);
    }
    QCoro::Task<Either<Failure, UserSession>> verifyOtp(OtpRequestModel request) override
    {
        calls << QStringLiteral("verifyOtp %1|%2").arg(request.phone, request.otp);
        co_await later();
        if (failWith)
            co_return authRefusal<UserSession>(*failWith);
        co_return authAnswer(session);
    }
    QCoro::Task<Either<Failure, bool>> sendOtp(QString phone) override
    {
        // Not a coroutine itself: it hands on the task of `answer`, which takes the text by value
        // and so keeps it across the delay.
        return answer(QStringLiteral("sendOtp ") + phone);
    }
    QCoro::Task<Either<Failure, bool>> verifyResetOtp(QString otp, QString who) override
    {
        return answer(QStringLiteral("verifyResetOtp %1|%2").arg(otp, who));
    }
    QCoro::Task<Either<Failure, bool>> forgotPassword(QString who) override
    {
        return answer(QStringLiteral("forgotPassword ") + who);
    }
    QCoro::Task<Either<Failure, bool>> resetPassword(QString password, QString otp,
                                                     QString who) override
    {
        return answer(QStringLiteral("resetPassword %1|%2|%3").arg(password, otp, who));
    }

private:
    static QCoro::Task<void> later()
    {
        QTimer timer;
        timer.setSingleShot(true);
        // A short real wait makes the caller suspend, which gives the tests a moment in which the
        // holder is still loading.
        timer.start(5);
        co_await timer;
    }
    QCoro::Task<Either<Failure, bool>> answer(QString call)
    {
        calls << call;
        co_await later();
        if (failWith)
            co_return authRefusal<bool>(*failWith);
        co_return authAnswer(bool(result));
    }
};

// Waits until the holder has delivered every state and stopped loading.
template <typename Holder> void settle(Holder &holder)
{
    // Queued work runs first, because a holder that has not yet reached `Loading` would end the
    // wait below at once.
    EXPECT_TRUE(TestWait::settleQueued());
    EXPECT_TRUE(TestWait::until([&] { return holder.status() != ActionStatus::Loading; }))
        << "the holder never stopped loading";
    // Lets whatever the last status change queued run before the test reads the holder.
    EXPECT_TRUE(TestWait::settleQueued());
}

class SignInStateHoldersTest : public ::testing::Test
{
protected:
    // The framework builds a new fixture for each test, so a refusal or result set by one test
    // does not reach the next.
    std::shared_ptr<ScriptedAuthRepository> repository = std::make_shared<ScriptedAuthRepository>();
};

// A refused input must leave `calls` empty, which shows that the check comes before the request.
// In the first case both fields are missing and the phone message appears, so the phone is checked
// before the password. Five and eleven digits are both refused, three blanks count as no password,
// and another country code is refused even with ten digits behind it.
TEST_F(SignInStateHoldersTest, LoginChecksInputBeforeAnyRequest)
{
    struct Case
    {
        QString identifier;
        QString password;
        QString message; // empty: the request is made
    };
    const Case cases[] = {
        {"+91 ", "", "Please enter a valid 10-digit phone number"},
        {"+91 98765", "secret", "Please enter a valid 10-digit phone number"},
        {"+91 98765432101", "secret", "Please enter a valid 10-digit phone number"},
        {"+91 9876543210", "   ", "Please enter your password"},
        {"+44 9876543210", "secret", "Only Indian (+91) phone numbers are supported."},
        {"+1 9876543210", "secret", "Only Indian (+91) phone numbers are supported."},
        {"+91 9876543210", " secret ", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.identifier.toStdString() + "/" + c.password.toStdString());
        // The cases share the repository, so its record is emptied for each; the cubit is new each
        // time and carries no old message.
        repository->calls.clear();
        LoginFormCubit cubit(std::make_shared<LoginUseCase>(repository));
        cubit.submitLogin(c.password, c.identifier);
        settle(cubit);
        if (c.message.isEmpty()) {
            // The identifier keeps its code and the password goes as typed.
            EXPECT_EQ(repository->calls,
                      QStringList{QStringLiteral("login +91 9876543210| secret ")});
            EXPECT_EQ(cubit.status(), ActionStatus::Success);
        } else {
            EXPECT_TRUE(repository->calls.isEmpty());
            EXPECT_EQ(cubit.errorMessage(), c.message);
        }
    }
}

// A bare country code gets its own message here, whereas `submitLogin` answers it with the
// ten-digit one. The returned bool and the message must agree: true goes with an empty message.
TEST_F(SignInStateHoldersTest, AOneTimeCodeIsAskedForOnlyWithAValidPhone)
{
    struct Case
    {
        QString identifier;
        QString message; // empty: the code may be asked for
    };
    const Case cases[] = {
        {"+91 ", "Please enter phone number"},
        {"+91 98765", "Please enter a valid 10-digit phone number"},
        {"+91 98765432101", "Please enter a valid 10-digit phone number"},
        {"+44 9876543210", "Only Indian (+91) phone numbers are supported."},
        {"+91 9876543210", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.identifier.toStdString());
        LoginFormCubit cubit(std::make_shared<LoginUseCase>(repository));
        EXPECT_EQ(cubit.checkPhoneForCode(c.identifier), c.message.isEmpty());
        settle(cubit);
        EXPECT_EQ(cubit.errorMessage(), c.message);
    }
    // The record is not emptied between the cases, so this covers them all: even the valid number
    // causes no request, as the check only gives leave to ask for a code.
    EXPECT_TRUE(repository->calls.isEmpty());
}

// Blanks, dashes and brackets are dropped, and so is a country code or a leading zero: `098765
// 43210` becomes `9876543210`. A number that is too long stays so: `+91 98765 432109` loses the
// code and keeps eleven digits. Cutting it to ten would turn a typing error into somebody else's
// valid number.
TEST(AuthKitPhone, APastedNumberBecomesItsNationalDigitsAndIsNeverCut)
{
    const std::pair<const char *, const char *> cases[] = {
        {"+91 98765-43210", "9876543210"},
        {"91 98765 43210", "9876543210"},
        {"098765 43210", "9876543210"},
        {"(987) 654-3210", "9876543210"},
        {"98765432101", "98765432101"},
        {"+91 98765 432109", "98765432109"},
        {"12345", "12345"},
    };
    AuthKit kit;
    // Shows why the digits may stay uncut: the length check refuses the eleven-digit number, while
    // `nullopt` stands for an accepted one.
    EXPECT_EQ(AuthKit::phoneIdentifierMessage(QStringLiteral("+91 98765432101")),
              QStringLiteral("Please enter a valid 10-digit phone number"));
    EXPECT_EQ(AuthKit::phoneIdentifierMessage(QStringLiteral("+91 9876543210")), std::nullopt);
    for (const auto &[typed, kept] : cases)
        EXPECT_EQ(kit.nationalPhoneDigits(QString::fromUtf8(typed)), QString::fromUtf8(kept))
            << typed;
}

TEST_F(SignInStateHoldersTest, LoginShowsTheRepositoryMessageAndIgnoresASecondSubmit)
{
    repository->failWith = QStringLiteral("Invalid credentials");
    LoginFormCubit cubit(std::make_shared<LoginUseCase>(repository));
    cubit.submitLogin(QStringLiteral("x"), QStringLiteral("+91 9876543210"));
    // Comes while the first submit is still waiting for its answer, so it must be dropped; the
    // single recorded call below proves it.
    cubit.submitLogin(QStringLiteral("x"), QStringLiteral("+91 9876543210"));
    settle(cubit);
    EXPECT_EQ(repository->calls.size(), 1);
    EXPECT_EQ(cubit.status(), ActionStatus::Failure);
    EXPECT_EQ(cubit.errorMessage(), QStringLiteral("Invalid credentials"));
}

TEST_F(SignInStateHoldersTest, ClosedHolderDropsTheLateAnswer)
{
    LoginFormCubit cubit(std::make_shared<LoginUseCase>(repository));
    cubit.submitLogin(QStringLiteral("pw"), QStringLiteral("+91 9876543210"));
    cubit.close();
    // `settle` cannot be used here, since it waits for the status to leave `Loading`. The quiet
    // window gives the late answer time to arrive, and the unchanged status shows that the closed
    // holder did not take it.
    TestWait::quietWindow();
    EXPECT_EQ(cubit.status(), ActionStatus::Loading);
}

// A locked session goes to the PIN screen, here even for a shop admin. Open sessions go by role,
// with seller and shop manager sharing `/dashboard`.
TEST_F(SignInStateHoldersTest, HomeAfterSignInFollowsLockAndRole)
{
    const struct
    {
        UserRole role;
        bool locked;
        const char *location;
    } cases[] = {
        {UserRole::shopAdmin, true, "/app-pin"},
        {UserRole::deliveryBoy, false, "/delivery-dashboard"},
        {UserRole::customer, false, "/customer-dashboard"},
        {UserRole::seller, false, "/dashboard"},
        {UserRole::shopManager, false, "/dashboard"},
    };
    for (const auto &c : cases) {
        UserSession session;
        session.user.role = c.role;
        session.isPinRequired = c.locked;
        EXPECT_EQ(locationAfterSignIn(session), QString::fromLatin1(c.location));
    }
}

// One holder is taken through failed sends, a resend, a short code, a refusal and a success, so
// each step starts from what the one before left behind.
TEST_F(SignInStateHoldersTest, OtpOutcomes)
{
    auto holder = [&] {
        return std::make_unique<OtpVerificationCubit>(
            std::make_shared<SendOtpUseCase>(repository),
            std::make_shared<VerifyOtpUseCase>(repository));
    };
    const QString phone = QStringLiteral("+91 9876543210");

    auto cubit = holder();
    // A false answer carries no text, so the holder has to supply its own message, and the one for
    // a resend differs from the one for the first send.
    repository->result = false;
    cubit->sendInitialOtp(phone);
    settle(*cubit);
    EXPECT_EQ(cubit->errorMessage(), QStringLiteral("Failed to send OTP."));
    cubit->resendOtp(phone);
    settle(*cubit);
    EXPECT_EQ(cubit->errorMessage(), QStringLiteral("Failed to resend OTP."));

    repository->result = true;
    cubit->resendOtp(phone);
    settle(*cubit);
    EXPECT_EQ(cubit->status(), ActionStatus::Success);
    EXPECT_TRUE(cubit->resent());

    // Too short: no request.
    repository->calls.clear();
    // Five digits, one short of the required six.
    cubit->verifyOtp(QStringLiteral("12345"), phone);
    settle(*cubit);
    EXPECT_TRUE(repository->calls.isEmpty());
    EXPECT_EQ(cubit->errorMessage(), QStringLiteral("Please enter the 6-digit OTP code"));

    repository->failWith = QStringLiteral("Invalid or expired OTP");
    cubit->verifyOtp(QStringLiteral("123456"), phone);
    settle(*cubit);
    EXPECT_EQ(cubit->errorMessage(), QStringLiteral("Invalid or expired OTP"));
    // The record was emptied before the short code, so this single entry also confirms that the
    // short code was not sent.
    EXPECT_EQ(repository->calls, QStringList{QStringLiteral("verifyOtp +91 9876543210|123456")});

    // The refusal has to be removed, because the repository looks at it before it answers with the
    // session.
    repository->failWith.reset();
    repository->session.isPinRequired = true;
    cubit->verifyOtp(QStringLiteral("123456"), phone);
    settle(*cubit);
    EXPECT_EQ(cubit->status(), ActionStatus::Success);
    // The successful resend above set this flag; a verification must clear it, or its success
    // would look like that of a resend.
    EXPECT_FALSE(cubit->resent());
    EXPECT_EQ(cubit->nextLocation(), QStringLiteral("/app-pin"));

    // A number of another country is never sent.
    repository->calls.clear();
    // A new holder, so that the failure checked below cannot be left over from the steps above.
    auto foreign = holder();
    foreign->sendInitialOtp(QStringLiteral("+44 7700900123"));
    settle(*foreign);
    EXPECT_TRUE(repository->calls.isEmpty());
    EXPECT_EQ(foreign->status(), ActionStatus::Failure);
}

// The same cubit runs through input checks, the successful steps, the fallback messages and the
// final reset. The order matters, because the record must still be empty when the input checks
// end.
TEST_F(SignInStateHoldersTest, PasswordResetSteps)
{
    ForgotPasswordCubit cubit(std::make_shared<ForgotPasswordUseCase>(repository),
                              std::make_shared<VerifyResetOtpUseCase>(repository),
                              std::make_shared<ResetPasswordUseCase>(repository));

    struct Step
    {
        const char *name;
        std::function<void()> run;
        QString message; // empty: no failure expected
    };
    // `a@b` gets the e-mail message and `98765` the phone message, so the form of the identifier
    // selects the rule. Passwords are compared untrimmed, and before their length is checked:
    // `short` and `other` are both too short, yet the mismatch is reported. `Abc@123` has seven
    // characters, one too few. Eight blanks would be long enough but count as no password.
    const Step checks[] = {
        {"empty identifier", [&] { cubit.sendResetCode({}); },
         "Please enter email or phone number"},
        {"bad e-mail", [&] { cubit.sendResetCode("a@b"); }, "Please enter a valid email address"},
        {"short phone", [&] { cubit.sendResetCode("98765"); },
         "Please enter a valid 10-digit phone number"},
        {"short code", [&] { cubit.verifyResetOtp("123", "9876543210"); },
         "Please enter the 6-digit OTP code"},
        {"trailing blank differs", [&] { cubit.submitReset("Secret@12", "Secret@12 ", "1", "x"); },
         "Passwords do not match"},
        {"match before length", [&] { cubit.submitReset("short", "other", "1", "x"); },
         "Passwords do not match"},
        {"seven characters", [&] { cubit.submitReset("Abc@123", "Abc@123", "1", "x"); },
         "Password must be at least 8 characters"},
        {"blank", [&] { cubit.submitReset("        ", "        ", "1", "x"); },
         "Please enter your new password"},
    };
    for (const Step &step : checks) {
        SCOPED_TRACE(step.name);
        step.run();
        settle(cubit);
        EXPECT_EQ(cubit.errorMessage(), step.message);
    }
    EXPECT_TRUE(repository->calls.isEmpty());

    // The identifier is sent as typed and handed on trimmed.
    cubit.sendResetCode(QStringLiteral(" 9876543210 "));
    settle(cubit);
    EXPECT_EQ(cubit.outcome(), ForgotPasswordOutcome::OtpSent);
    EXPECT_EQ(cubit.phoneOrEmail(), QStringLiteral("9876543210"));
    // Two blanks follow the name: one belongs to the record's own text, the other was typed.
    EXPECT_EQ(repository->calls.last(), QStringLiteral("forgotPassword  9876543210 "));

    cubit.verifyResetOtp(QStringLiteral("654321"), QStringLiteral("9876543210"));
    settle(cubit);
    EXPECT_EQ(cubit.outcome(), ForgotPasswordOutcome::OtpVerified);
    // The accepted code stays readable in the cubit, as the reset needs it again.
    EXPECT_EQ(cubit.otp(), QStringLiteral("654321"));

    // From here on the repository reports failure without a text, so each step must show its own
    // fallback message.
    repository->result = false;
    const std::pair<std::function<void()>, QString> fallbacks[] = {
        {[&] { cubit.sendResetCode("9876543210"); }, "Failed to send verification code."},
        {[&] { cubit.resendResetCode("9876543210"); }, "Failed to resend verification code."},
        {[&] { cubit.verifyResetOtp("654321", "9876543210"); }, "Invalid OTP. Please try again."},
        {[&] { cubit.submitReset("Secret@12", "Secret@12", "654321", "9876543210"); },
         "Failed to reset password. Please check the code."},
    };
    for (const auto &[run, message] : fallbacks) {
        run();
        // Each call has to finish before the next begins, because all four share one cubit and its
        // single error message.
        settle(cubit);
        EXPECT_EQ(cubit.errorMessage(), message);
    }

    // The reset must succeed on the cubit that has just failed four times, so an earlier failure
    // does not block a new attempt.
    repository->result = true;
    cubit.submitReset(QStringLiteral("Secret@12"), QStringLiteral("Secret@12"),
                      QStringLiteral("654321"), QStringLiteral("9876543210"));
    settle(cubit);
    EXPECT_EQ(cubit.outcome(), ForgotPasswordOutcome::ResetSuccess);
    // The confirmation is compared in the cubit and not sent; the repository receives the
    // password, the code and the identifier, in that order.
    EXPECT_EQ(repository->calls.last(),
              QStringLiteral("resetPassword Secret@12|654321|9876543210"));
}

} // namespace
