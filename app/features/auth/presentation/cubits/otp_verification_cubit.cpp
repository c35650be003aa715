/*
 * Requests a one-time code, checks the typed one and holds the session that a correct code brings.
 * The void methods start send or verify, which give up while a request runs, refuse bad input with
 * a failure state, and otherwise let runAction make the call. The session is kept only in the
 * success state, where completeSignIn and nextLocation read it, so both must be used before
 * another request replaces that state.
 */
#include "features/auth/presentation/cubits/otp_verification_cubit.h"

#include "core/di/service_registry.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "features/auth/presentation/cubits/sign_in_completion.h"
#include "features/auth/presentation/widgets/auth_kit.h"
#include "platform/async/detach.h"

namespace {
// Shared by both actions, so an exception during sending or checking ends as a failure state with
// its text.
OtpVerificationState otpFailure(std::exception_ptr error)
{
    return OtpVerificationState::failure(actionErrorText(error));
}
} // namespace

OtpVerificationCubit::OtpVerificationCubit(QObject *parent)
    : OtpVerificationCubit(sl<SendOtpUseCase>(), sl<VerifyOtpUseCase>(), parent)
{
}

OtpVerificationCubit::OtpVerificationCubit(std::shared_ptr<SendOtpUseCase> sendOtp,
                                           std::shared_ptr<VerifyOtpUseCase> verifyOtp,
                                           QObject *parent)
    : Cubit(OtpVerificationState::initial(), parent)
    , m_sendOtp(std::move(sendOtp))
    , m_verifyOtp(std::move(verifyOtp))
{
}

OtpVerificationCubit::~OtpVerificationCubit() = default;

void OtpVerificationCubit::sendInitialOtp(const QString &phone)
{
    // The coroutine takes the phone by value and so does not depend on the caller's reference once
    // this method returns.
    detach(send(phone, false));
}

void OtpVerificationCubit::resendOtp(const QString &phone)
{
    detach(send(phone, true));
}

void OtpVerificationCubit::verifyOtp(const QString &code, const QString &phone)
{
    detach(verify(code, phone));
}

QCoro::Task<void> OtpVerificationCubit::send(QString phone, bool resend)
{
    // Tested first, so a call during a running request changes nothing, not even to show a
    // refusal.
    if (status() == ActionStatus::Loading)
        co_return;
    // The service reads the digits as an Indian number: a code for another country is never
    // sent, so no message reaches a stranger's phone.
    if (const auto message = AuthKit::phoneIdentifierMessage(phone)) {
        emitState(OtpVerificationState::failure(*message));
        co_return;
    }
    auto action = runAction(
        OtpVerificationState::loading(),
        [sendOtp = m_sendOtp, phone, resend]() -> QCoro::Task<OtpVerificationState> {
            const Either<Failure, bool> sent = co_await sendOtp->call(phone);
            if (sent.isLeft())
                co_return OtpVerificationState::failure(sent.leftValue().message);
            if (!sent.rightValue())
                co_return OtpVerificationState::failure(
                    resend ? QStringLiteral("Failed to resend OTP.")
                           : QStringLiteral("Failed to send OTP."));
            // A first code goes back to Initial, which leaves Success for two cases: a new code,
            // with `resent` true, or an accepted code, with `session` set.
            co_return resend ? OtpVerificationState::resentCode() : OtpVerificationState::initial();
        },
        otpFailure);
    co_await std::move(action);
}

QCoro::Task<void> OtpVerificationCubit::verify(QString code, QString phone)
{
    if (status() == ActionStatus::Loading)
        co_return;
    // Counts characters without looking for digits: "12345" stops here, "12345x" goes on to the
    // use case.
    if (code.size() < 6) {
        emitState(
            OtpVerificationState::failure(QStringLiteral("Please enter the 6-digit OTP code")));
        co_return;
    }
    auto action = runAction(
        OtpVerificationState::loading(),
        [verifyOtp = m_verifyOtp, request = OtpRequestModel{.phone = phone, .otp = code}]()
            -> QCoro::Task<OtpVerificationState> {
            const Either<Failure, UserSession> session = co_await verifyOtp->call(request);
            if (session.isLeft())
                co_return OtpVerificationState::failure(session.leftValue().message);
            co_return OtpVerificationState::success(session.rightValue());
        },
        otpFailure);
    co_await std::move(action);
}

void OtpVerificationCubit::completeSignIn()
{
    // A resent code is a success without a session, so nothing is reported then. The state keeps
    // the session afterwards, so each call reports it.
    if (state().session)
        reportSignInCompleted(*state().session);
}

QString OtpVerificationCubit::errorMessage() const
{
    return state().status == ActionStatus::Failure ? state().errorMessage : QString();
}

QString OtpVerificationCubit::nextLocation() const
{
    // Empty without a session, also after a resent code; a view that acts on Success must tell the
    // two apart before it navigates.
    if (!state().session)
        return {};
    return state().session->isPinRequired ? QStringLiteral("/app-pin")
                                          : QStringLiteral("/dashboard");
}
