#pragma once

#include "core/network/failures.h"
#include "core/session/user_session.h"
#include "features/auth/domain/entities/auth_requests.h"
#include "features/auth/domain/entities/pin_status.h"
#include "features/auth/domain/entities/pin_verification_result.h"
#include "features/auth/domain/entities/store_type.h"
#include "platform/either.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

// A PIN check that failed. `locked`: refused without looking at the PIN, either for a pause
// after wrong tries that runs for `retryInMs`, or, with no figure, until the PIN is reset with
// the password.
struct PinCheckFailure : Failure
{
    bool locked = false;
    std::optional<qint64> retryInMs;

    bool operator==(const PinCheckFailure &) const = default;
};

// What the signed-out screens and the app lock ask of the service. Every failure meant for the
// user is answered as a Failure whose message is the text to show; errors of storage or of
// reading a malformed store type reach the caller as they are.
class AuthRepository
{
public:
    virtual ~AuthRepository() = default;

    // The stored session at launch, refreshed when needed; none when signed out.
    virtual QCoro::Task<Either<Failure, std::optional<UserSession>>> checkSession() = 0;
    // Signs the machine out, then tells the service; always true.
    virtual QCoro::Task<Either<Failure, bool>> logout() = 0;
    virtual QCoro::Task<Either<Failure, UserSession>> login(LoginRequestModel request) = 0;
    virtual QCoro::Task<Either<Failure, UserSession>>
    registerUser(RegisterRequestModel request) = 0;
    virtual QCoro::Task<Either<Failure, UserSession>> verifyOtp(OtpRequestModel request) = 0;
    virtual QCoro::Task<Either<Failure, bool>> sendOtp(QString phone) = 0;
    virtual QCoro::Task<Either<Failure, bool>> verifyResetOtp(QString otp,
                                                              QString phoneOrEmail) = 0;
    virtual QCoro::Task<Either<Failure, bool>> forgotPassword(QString phoneOrEmail) = 0;
    virtual QCoro::Task<Either<Failure, bool>> resetPassword(QString newPassword, QString otp,
                                                             QString phoneOrEmail) = 0;
    virtual QCoro::Task<Either<Failure, bool>> setupAppPin(QString pin, QString confirmPin) = 0;
    virtual QCoro::Task<Either<Failure, PinStatus>> getPinStatus() = 0;
    virtual QCoro::Task<Either<Failure, bool>> resetAppPin(QString identifier, QString password,
                                                           QString newPin, QString confirmPin) = 0;
    virtual QCoro::Task<Either<PinCheckFailure, PinVerificationResult>>
    verifyAppPin(QString pin) = 0;
    virtual QCoro::Task<Either<Failure, bool>> changeAppPin(QString currentPin, QString newPin,
                                                            QString confirmPin) = 0;
    virtual QCoro::Task<Either<Failure, bool>> removeAppPin(QString pin) = 0;
    virtual QCoro::Task<Either<Failure, bool>> setRequireAppPin(bool required) = 0;
    virtual QCoro::Task<Either<Failure, QList<StoreTypeModel>>> getStoreTypes() = 0;
    // The stored session without any call to the service.
    virtual QCoro::Task<Either<Failure, std::optional<UserSession>>> getLocalSession() = 0;
};
