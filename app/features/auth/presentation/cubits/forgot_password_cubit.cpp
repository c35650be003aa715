/*
 * Runs the requests of a password reset: send or resend a code, check the code, set the new
 * password. Each void method starts a coroutine and returns at once; the coroutine gives up while
 * a request runs, checks its input where it has a check, and hands one use-case call to
 * runResetCall, which turns the answer into the next state. No step reads the identifier or the
 * code from an earlier state, so the caller passes them in again each time.
 */
#include "features/auth/presentation/cubits/forgot_password_cubit.h"

#include "core/di/service_registry.h"
#include "core/utils/auth_validators.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "platform/async/detach.h"

ForgotPasswordCubit::ForgotPasswordCubit(QObject *parent)
    : ForgotPasswordCubit(sl<ForgotPasswordUseCase>(), sl<VerifyResetOtpUseCase>(),
                          sl<ResetPasswordUseCase>(), parent)
{
}

ForgotPasswordCubit::ForgotPasswordCubit(std::shared_ptr<ForgotPasswordUseCase> forgotPassword,
                                         std::shared_ptr<VerifyResetOtpUseCase> verifyResetOtp,
                                         std::shared_ptr<ResetPasswordUseCase> resetPassword,
                                         QObject *parent)
    : Cubit(ForgotPasswordState::initial(), parent)
    , m_forgotPassword(std::move(forgotPassword))
    , m_verifyResetOtp(std::move(verifyResetOtp))
    , m_resetPassword(std::move(resetPassword))
{
}

ForgotPasswordCubit::~ForgotPasswordCubit() = default;

void ForgotPasswordCubit::sendResetCode(const QString &phoneOrEmail)
{
    // sendCode takes its string by value, so the coroutine works on its own copy after this method
    // has returned and the caller's reference may be gone.
    detach(sendCode(phoneOrEmail, false));
}

void ForgotPasswordCubit::verifyResetOtp(const QString &otp, const QString &phoneOrEmail)
{
    detach(verifyCode(otp, phoneOrEmail));
}

void ForgotPasswordCubit::resendResetCode(const QString &phoneOrEmail)
{
    detach(sendCode(phoneOrEmail, true));
}

void ForgotPasswordCubit::submitReset(const QString &newPassword, const QString &confirmation,
                                      const QString &otp, const QString &phoneOrEmail)
{
    detach(reset(newPassword, confirmation, otp, phoneOrEmail));
}

QCoro::Task<void>
ForgotPasswordCubit::runResetCall(std::function<QCoro::Task<Either<Failure, bool>>()> call,
                                  ForgotPasswordState success, QString fallback)
{
    // This method is no coroutine itself: it returns the task of runAction and its parameters end
    // there. The lambda therefore copies call, success and fallback instead of referring to them.
    return runAction(
        ForgotPasswordState::loading(),
        [call, success, fallback]() -> QCoro::Task<ForgotPasswordState> {
            const Either<Failure, bool> done = co_await call();
            if (done.isLeft())
                co_return ForgotPasswordState::failure(done.leftValue().message);
            co_return done.rightValue() ? success : ForgotPasswordState::failure(fallback);
        },
        [](std::exception_ptr error) {
            // An exception thrown by the call ends in a failure state too, with its text taken
            // from the exception.
            return ForgotPasswordState::failure(actionErrorText(error));
        });
}

QCoro::Task<void> ForgotPasswordCubit::sendCode(QString phoneOrEmail, bool resend)
{
    // Tested before the input, so a second tap during a request leaves the Loading state alone
    // instead of replacing it with a failure.
    if (status() == ActionStatus::Loading)
        co_return;
    if (!resend) {
        if (const auto message = validatePhoneOrEmail(phoneOrEmail)) {
            emitState(ForgotPasswordState::failure(*message));
            co_return;
        }
    }
    auto action = runResetCall(
        [useCase = m_forgotPassword, phoneOrEmail] { return useCase->call(phoneOrEmail); },
        resend
            ? ForgotPasswordState::success(ForgotPasswordOutcome::Resent, phoneOrEmail)
            : ForgotPasswordState::success(ForgotPasswordOutcome::OtpSent, phoneOrEmail.trimmed()),
        resend ? QStringLiteral("Failed to resend verification code.")
               : QStringLiteral("Failed to send verification code."));
    co_await std::move(action);
}

QCoro::Task<void> ForgotPasswordCubit::verifyCode(QString otp, QString phoneOrEmail)
{
    if (status() == ActionStatus::Loading)
        co_return;
    // Only the length is tested: "12345" is refused here, while "12345x" or a longer code goes on
    // to the use case.
    if (otp.size() < 6) {
        emitState(
            ForgotPasswordState::failure(QStringLiteral("Please enter the 6-digit OTP code")));
        co_return;
    }
    // The success state carries the code along with the identifier, since the reset call needs
    // both again.
    auto action = runResetCall(
        [useCase = m_verifyResetOtp, otp, phoneOrEmail] {
            return useCase->call(otp, phoneOrEmail);
        },
        ForgotPasswordState::success(ForgotPasswordOutcome::OtpVerified, phoneOrEmail, otp),
        QStringLiteral("Invalid OTP. Please try again."));
    co_await std::move(action);
}

QCoro::Task<void> ForgotPasswordCubit::reset(QString newPassword, QString confirmation, QString otp,
                                             QString phoneOrEmail)
{
    if (status() == ActionStatus::Loading)
        co_return;
    // Compared before the password rules, so two differing entries report the mismatch even when
    // the new password would break a rule as well.
    if (newPassword != confirmation) {
        emitState(ForgotPasswordState::failure(QStringLiteral("Passwords do not match")));
        co_return;
    }
    if (const auto message = validatePassword(newPassword)) {
        emitState(ForgotPasswordState::failure(*message));
        co_return;
    }
    // ResetSuccess is built without identifier or code, so both are empty in the final state.
    auto action =
        runResetCall([useCase = m_resetPassword, newPassword, otp,
                      phoneOrEmail] { return useCase->call(newPassword, otp, phoneOrEmail); },
                     ForgotPasswordState::success(ForgotPasswordOutcome::ResetSuccess),
                     QStringLiteral("Failed to reset password. Please check the code."));
    co_await std::move(action);
}

QString ForgotPasswordCubit::errorMessage() const
{
    return state().status == ActionStatus::Failure ? state().errorMessage : QString();
}
