#pragma once

#include "core/network/api_response.h"
#include "features/auth/domain/repositories/auth_repository.h"

#include <QJsonObject>
#include <chrono>
#include <functional>
#include <memory>

class AuthLocalProvider;
class AuthRemoteProvider;
class AuthTokenManager;
class SecurityService;

// The session repository: remote calls, the session store, the token refresher and the device
// context together. It keeps no state of its own, except that one sign-in of each kind runs at
// a time: a second login, registration or one-time-code sign-in submitted while one runs sends
// nothing and ends with the running one's outcome.
class AuthRepositoryImpl : public AuthRepository,
                           public std::enable_shared_from_this<AuthRepositoryImpl>
{
public:
    static constexpr int maxPinAttempts = 5;
    // The service's answer to a PIN check while it keeps the PIN locked (HTTP 423 Locked).
    static constexpr int pinLockedStatus = 423;
    // The wait after that many wrong offline tries: none for the first four, then 30 s doubling
    // up to 15 min. The check never locks a user out for good.
    static std::chrono::seconds offlinePinPause(int failedAttempts);

    AuthRepositoryImpl(std::shared_ptr<AuthRemoteProvider> remote,
                       std::shared_ptr<AuthLocalProvider> local,
                       std::shared_ptr<AuthTokenManager> tokenManager,
                       std::shared_ptr<SecurityService> security);

    QCoro::Task<Either<Failure, std::optional<UserSession>>> checkSession() override;
    QCoro::Task<Either<Failure, bool>> logout() override;
    QCoro::Task<Either<Failure, UserSession>> login(LoginRequestModel request) override;
    QCoro::Task<Either<Failure, UserSession>> registerUser(RegisterRequestModel request) override;
    QCoro::Task<Either<Failure, UserSession>> verifyOtp(OtpRequestModel request) override;
    QCoro::Task<Either<Failure, bool>> sendOtp(QString phone) override;
    QCoro::Task<Either<Failure, bool>> verifyResetOtp(QString otp, QString phoneOrEmail) override;
    QCoro::Task<Either<Failure, bool>> forgotPassword(QString phoneOrEmail) override;
    QCoro::Task<Either<Failure, bool>> resetPassword(QString newPassword, QString otp,
                                                     QString phoneOrEmail) override;
    QCoro::Task<Either<Failure, bool>> setupAppPin(QString pin, QString confirmPin) override;
    QCoro::Task<Either<Failure, PinStatus>> getPinStatus() override;
    QCoro::Task<Either<Failure, bool>> resetAppPin(QString identifier, QString password,
                                                   QString newPin, QString confirmPin) override;
    QCoro::Task<Either<PinCheckFailure, PinVerificationResult>> verifyAppPin(QString pin) override;
    QCoro::Task<Either<Failure, bool>> changeAppPin(QString currentPin, QString newPin,
                                                    QString confirmPin) override;
    QCoro::Task<Either<Failure, bool>> removeAppPin(QString pin) override;
    QCoro::Task<Either<Failure, bool>> setRequireAppPin(bool required) override;
    QCoro::Task<Either<Failure, QList<StoreTypeModel>>> getStoreTypes() override;
    QCoro::Task<Either<Failure, std::optional<UserSession>>> getLocalSession() override;

private:
    enum class SignInKind { login, registration, oneTimeCode };

    using SignInAnswer = Either<Failure, UserSession>;

    // The stored session with its access token; "session expired" without one.
    QCoro::Task<Either<Failure, UserSession>> requireSession();
    QCoro::Task<SignInAnswer> signInOnce(SignInKind kind,
                                         std::function<QCoro::Task<SignInAnswer>()> run);
    QCoro::Task<SignInAnswer> authenticate(ApiResponse<QJsonObject> response);
    // The offline check of the local PIN copy: whether the PIN matches it; refused, locked, with
    // a wait text during a pause. A wrong PIN counts and starts the next pause.
    QCoro::Task<Either<PinCheckFailure, bool>> checkLocalPinCopy(QString pin, QString userId);

    std::shared_ptr<AuthRemoteProvider> m_remote;
    std::shared_ptr<AuthLocalProvider> m_local;
    std::shared_ptr<AuthTokenManager> m_tokenManager;
    std::shared_ptr<SecurityService> m_security;
};
