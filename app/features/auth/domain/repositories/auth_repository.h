#pragma once

#include "core/session/user_session.h"
#include "features/auth/data/models/auth_request_models.h"
#include "features/auth/data/models/store_type_model.h"
#include "features/auth/domain/entities/pin_status.h"
#include "features/auth/domain/entities/pin_verification_result.h"
#include "platform/state/expected_failure.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <exception>
#include <optional>

// The one failure of sign-in, registration, one-time codes, password reset and the app PIN
// that a screen shows: it carries the text to show.
class AuthRepositoryException : public std::exception, public ExpectedFailure
{
public:
    explicit AuthRepositoryException(QString message);
    QString message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A PIN check refused without looking at the PIN: a pause after wrong tries runs for
// `retryInMs`, or, with no figure, the PIN stays locked until it is reset with the password.
class PinCheckLockedException : public AuthRepositoryException
{
public:
    PinCheckLockedException(QString message, std::optional<qint64> retryInMs);
    std::optional<qint64> retryInMs() const { return m_retryInMs; }

private:
    std::optional<qint64> m_retryInMs;
};

// What the signed-out screens and the app lock ask of the service. Every failure meant for the
// user is thrown as AuthRepositoryException; errors of storage or of reading a malformed store
// type reach the caller as they are.
class AuthRepository
{
public:
    virtual ~AuthRepository() = default;

    // The stored session at launch, refreshed when needed; none when signed out.
    virtual QCoro::Task<std::optional<UserSession>> checkSession() = 0;
    // Signs the machine out, then tells the service; always true.
    virtual QCoro::Task<bool> logout() = 0;
    virtual QCoro::Task<UserSession> login(LoginRequestModel request) = 0;
    virtual QCoro::Task<UserSession> registerUser(RegisterRequestModel request) = 0;
    virtual QCoro::Task<UserSession> verifyOtp(OtpRequestModel request) = 0;
    virtual QCoro::Task<bool> sendOtp(QString phone) = 0;
    virtual QCoro::Task<bool> verifyResetOtp(QString otp, QString phoneOrEmail) = 0;
    virtual QCoro::Task<bool> forgotPassword(QString phoneOrEmail) = 0;
    virtual QCoro::Task<bool> resetPassword(QString newPassword, QString otp,
                                            QString phoneOrEmail) = 0;
    virtual QCoro::Task<bool> setupAppPin(QString pin, QString confirmPin) = 0;
    virtual QCoro::Task<PinStatus> getPinStatus() = 0;
    virtual QCoro::Task<bool> resetAppPin(QString identifier, QString password, QString newPin,
                                          QString confirmPin) = 0;
    virtual QCoro::Task<PinVerificationResult> verifyAppPin(QString pin) = 0;
    virtual QCoro::Task<bool> changeAppPin(QString currentPin, QString newPin,
                                           QString confirmPin) = 0;
    virtual QCoro::Task<bool> removeAppPin(QString pin) = 0;
    virtual QCoro::Task<bool> setRequireAppPin(bool required) = 0;
    virtual QCoro::Task<QList<StoreTypeModel>> getStoreTypes() = 0;
    // The stored session without any call to the service.
    virtual QCoro::Task<std::optional<UserSession>> getLocalSession() = 0;
};
