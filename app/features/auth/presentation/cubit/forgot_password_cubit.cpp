/*
 * Drives the password reset: asking for a code, checking it and setting the new password. Each
 * invokable method starts a coroutine that gives up if a request is already running, checks its
 * input where needed, emits loading, awaits one use case through settleResetCall and emits the
 * outcome. The state is replaced whole at each step, and the getters derive what QML sees from it.
 * The steps do not feed each other here: the caller passes the identifier and the code on from one
 * to the next.
 */
#include "features/auth/presentation/cubit/forgot_password_cubit.h"

#include "core/di/service_registry.h"
#include "core/utils/auth_validators.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "platform/async/detach.h"

namespace forgot_password_detail {
// Runs one call of the service: true gives `success`, false the failure `fallback`; the
// repository's exception gives its message and any other error its text.
QCoro::Task<ForgotPasswordState> settleResetCall(QCoro::Task<bool> call,
                                                 ForgotPasswordState success, QString fallback)
{
    // The call is awaited inside the try because an error in a QCoro task is rethrown at the
    // co_await. The callers therefore get a state for a std::exception too and need no handler of
    // their own.
    try {
        const bool done = co_await std::move(call);
        if (done)
            co_return success;
        // The service answered, but with false, so there is no error text to show and the caller's
        // fallback is used.
        co_return ForgotPasswordState::failure(fallback);
    } catch (const AuthRepositoryException &error) {
        co_return ForgotPasswordState::failure(error.message());
    } catch (const std::exception &error) {
        co_return ForgotPasswordState::failure(QString::fromUtf8(error.what()));
    }
}
} // namespace forgot_password_detail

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
    // A QCoro task runs as soon as it is called, so the loading and input checks are done before
    // this method returns; only the rest continues detached.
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

// The parameters are taken by value because the coroutine goes on after the caller's references
// may have ended.
QCoro::Task<void> ForgotPasswordCubit::sendCode(QString phoneOrEmail, bool resend)
{
    // Nothing is awaited between this test and the loading state below, so two calls in a row on
    // the same thread cannot both send a request.
    if (isLoading())
        co_return;
    if (!resend) {
        if (const auto message = validatePhoneOrEmail(phoneOrEmail)) {
            emitState(ForgotPasswordState::failure(*message));
            co_return;
        }
    }
    const auto guard = this->guard();
    // This replaces the whole state: the identifier, code and error text read as empty while the
    // request runs, and the first two stay empty if it fails.
    emitState(ForgotPasswordState::loading());
    // Only the state of a first send is trimmed: for " 98765 " it holds "98765", while the request
    // below carries the text as typed. A resend keeps the text unchanged in both.
    const ForgotPasswordState success{
        .kind = resend ? ForgotPasswordState::Kind::resent : ForgotPasswordState::Kind::otpSent,
        .phoneOrEmail = resend ? phoneOrEmail : phoneOrEmail.trimmed()};
    const QString fallback = resend ? QStringLiteral("Failed to resend verification code.")
                                    : QStringLiteral("Failed to send verification code.");
    // The local copy keeps the use case alive during the await, even if the cubit is destroyed
    // meanwhile.
    const auto useCase = m_forgotPassword;
    auto call = useCase->call(phoneOrEmail);
    ForgotPasswordState outcome =
        co_await forgot_password_detail::settleResetCall(std::move(call), success, fallback);
    // The guard was taken before the await; once it tests false, the coroutine must end without
    // touching the cubit.
    if (!guard)
        co_return;
    emitState(outcome);
}

QCoro::Task<void> ForgotPasswordCubit::verifyCode(QString otp, QString phoneOrEmail)
{
    if (isLoading())
        co_return;
    // Only the length is tested: "12345" stops here, while six letters or a longer code go on to
    // the service, which decides.
    if (otp.size() < 6) {
        emitState(
            ForgotPasswordState::failure(QStringLiteral("Please enter the 6-digit OTP code")));
        co_return;
    }
    const auto guard = this->guard();
    emitState(ForgotPasswordState::loading());
    // The success state carries both the code and the identifier, since the reset request needs
    // the two again.
    const ForgotPasswordState success{
        .kind = ForgotPasswordState::Kind::otpVerified, .phoneOrEmail = phoneOrEmail, .otp = otp};
    const QString fallback = QStringLiteral("Invalid OTP. Please try again.");
    const auto useCase = m_verifyResetOtp;
    auto call = useCase->call(otp, phoneOrEmail);
    ForgotPasswordState outcome =
        co_await forgot_password_detail::settleResetCall(std::move(call), success, fallback);
    if (!guard)
        co_return;
    emitState(outcome);
}

QCoro::Task<void> ForgotPasswordCubit::reset(QString newPassword, QString confirmation, QString otp,
                                             QString phoneOrEmail)
{
    if (isLoading())
        co_return;
    // The comparison comes first, so two different passwords that are also too weak report the
    // mismatch. A trailing space in one of them counts as a difference.
    if (newPassword != confirmation) {
        emitState(ForgotPasswordState::failure(QStringLiteral("Passwords do not match")));
        co_return;
    }
    if (const auto message = validatePassword(newPassword)) {
        emitState(ForgotPasswordState::failure(*message));
        co_return;
    }
    const auto guard = this->guard();
    emitState(ForgotPasswordState::loading());
    // The final state holds neither identifier nor code, so both properties read as empty after a
    // successful reset.
    const ForgotPasswordState success{.kind = ForgotPasswordState::Kind::resetSuccess};
    const QString fallback = QStringLiteral("Failed to reset password. Please check the code.");
    const auto useCase = m_resetPassword;
    auto call = useCase->call(newPassword, otp, phoneOrEmail);
    ForgotPasswordState outcome =
        co_await forgot_password_detail::settleResetCall(std::move(call), success, fallback);
    if (!guard)
        co_return;
    emitState(outcome);
}

ForgotPasswordCubit::Status ForgotPasswordCubit::status() const
{
    // With no default case, compilers can warn when a new Kind is not mapped. The initial kind
    // leaves the switch and takes the return at the end.
    switch (state().kind) {
    case ForgotPasswordState::Kind::initial:
        break;
    case ForgotPasswordState::Kind::loading:
        return Status::Loading;
    case ForgotPasswordState::Kind::otpSent:
        return Status::OtpSent;
    case ForgotPasswordState::Kind::otpVerified:
        return Status::OtpVerified;
    case ForgotPasswordState::Kind::resent:
        return Status::Resent;
    case ForgotPasswordState::Kind::resetSuccess:
        return Status::ResetSuccess;
    case ForgotPasswordState::Kind::failure:
        return Status::Failure;
    }
    return Status::Initial;
}

bool ForgotPasswordCubit::isLoading() const
{
    return state().kind == ForgotPasswordState::Kind::loading;
}

QString ForgotPasswordCubit::errorMessage() const
{
    return state().kind == ForgotPasswordState::Kind::failure ? state().message : QString();
}
