/*
 * Sends, resends and checks the one-time code that signs a user in by phone. Sending and checking
 * share one state, so while either runs the other is ignored. Each request emits loading, awaits
 * its use case and then emits one outcome, unless the guard shows that the cubit must no longer be
 * touched. A verified code leaves a session in the state, which completeSignIn hands over and
 * nextLocation turns into a route.
 */
#include "features/auth/presentation/cubit/otp_verification_cubit.h"

#include "core/di/service_registry.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "features/auth/presentation/cubit/sign_in_completion.h"
#include "features/auth/presentation/widgets/auth_kit.h"
#include "platform/async/detach.h"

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
    // The first send and the resend share one coroutine; the flag changes only the success state
    // and the fallback text.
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
    // This also holds back a send while a code is being checked, since both requests use the same
    // loading state.
    if (isLoading())
        co_return;
    // The service reads the digits as an Indian number: a code for another country is never
    // sent, so no message reaches a stranger's phone.
    if (const auto message = AuthKit::phoneIdentifierMessage(phone)) {
        emitState(OtpVerificationState::failure(*message));
        co_return;
    }
    const auto guard = this->guard();
    emitState(OtpVerificationState::loading());
    // Copied so that the use case lives until the await ends, whatever happens to the cubit.
    const auto sendOtp = m_sendOtp;
    std::optional<OtpVerificationState> outcome;
    try {
        const bool sent = co_await sendOtp->call(phone);
        // A first send that succeeds returns to initial, so the status goes from Loading to
        // Initial and the form simply waits for the code. Only a resend has a success state of its
        // own, which lets the page confirm it.
        if (sent)
            outcome = resend ? OtpVerificationState::resent() : OtpVerificationState::initial();
        else
            outcome = OtpVerificationState::failure(resend ? QStringLiteral("Failed to resend OTP.")
                                                           : QStringLiteral("Failed to send OTP."));
    } catch (const AuthRepositoryException &error) {
        outcome = OtpVerificationState::failure(error.message());
    } catch (const std::exception &error) {
        outcome = OtpVerificationState::failure(QString::fromUtf8(error.what()));
    }
    if (!guard)
        co_return;
    emitState(*outcome);
}

QCoro::Task<void> OtpVerificationCubit::verify(QString code, QString phone)
{
    if (isLoading())
        co_return;
    // The length is the only local check: "12345" fails without a request, and a longer or
    // non-numeric code is left to the service. The phone is not checked here, only when a code is
    // sent.
    if (code.size() < 6) {
        emitState(
            OtpVerificationState::failure(QStringLiteral("Please enter the 6-digit OTP code")));
        co_return;
    }
    const auto guard = this->guard();
    emitState(OtpVerificationState::loading());
    OtpRequestModel request{.phone = phone, .otp = code};
    const auto verifyOtp = m_verifyOtp;
    std::optional<OtpVerificationState> outcome;
    try {
        // The service answers a correct code with the session itself, so there is no false result
        // to handle here; a refusal arrives as an exception.
        UserSession session = co_await verifyOtp->call(std::move(request));
        outcome = OtpVerificationState::success(std::move(session));
    } catch (const AuthRepositoryException &error) {
        outcome = OtpVerificationState::failure(error.message());
    } catch (const std::exception &error) {
        outcome = OtpVerificationState::failure(QString::fromUtf8(error.what()));
    }
    // Without this test a reply that comes after the page has closed would be emitted on a cubit
    // that is gone.
    if (!guard)
        co_return;
    emitState(*outcome);
}

void OtpVerificationCubit::completeSignIn()
{
    // The session exists only after a verified code; before that the call has no effect.
    if (state().session)
        reportSignInCompleted(*state().session);
}

OtpVerificationCubit::Status OtpVerificationCubit::status() const
{
    // The initial kind breaks out to the last return, which also gives a value to the paths the
    // switch does not cover.
    switch (state().kind) {
    case OtpVerificationState::Kind::initial:
        break;
    case OtpVerificationState::Kind::loading:
        return Status::Loading;
    case OtpVerificationState::Kind::resent:
        return Status::Resent;
    case OtpVerificationState::Kind::success:
        return Status::Success;
    case OtpVerificationState::Kind::failure:
        return Status::Failure;
    }
    return Status::Initial;
}

bool OtpVerificationCubit::isLoading() const
{
    return state().kind == OtpVerificationState::Kind::loading;
}

QString OtpVerificationCubit::errorMessage() const
{
    return state().kind == OtpVerificationState::Kind::failure ? state().message : QString();
}

QString OtpVerificationCubit::nextLocation() const
{
    // An empty route means that there is no session yet. With one, its isPinRequired flag decides
    // between the PIN gate and the dashboard.
    if (!state().session)
        return {};
    return state().session->isPinRequired ? QStringLiteral("/app-pin")
                                          : QStringLiteral("/dashboard");
}
