#pragma once

#include "features/auth/domain/repositories/auth_repository.h"

#include <memory>

// The operations of the sign-in and app-lock screens, one per use case; each `call` forwards
// its arguments unchanged to the repository, which stays alive until the call ends even when
// the use case is dropped meanwhile.

class CheckSessionUseCase
{
public:
    explicit CheckSessionUseCase(std::shared_ptr<AuthRepository> repository)
        : m_repository(std::move(repository))
    {
    }
    QCoro::Task<std::optional<UserSession>> call()
    {
        const auto repository = m_repository;
        co_return co_await repository->checkSession();
    }

private:
    std::shared_ptr<AuthRepository> m_repository;
};

class LogoutUseCase
{
public:
    explicit LogoutUseCase(std::shared_ptr<AuthRepository> repository)
        : m_repository(std::move(repository))
    {
    }
    QCoro::Task<bool> call()
    {
        const auto repository = m_repository;
        co_return co_await repository->logout();
    }

private:
    std::shared_ptr<AuthRepository> m_repository;
};

class LoginUseCase
{
public:
    explicit LoginUseCase(std::shared_ptr<AuthRepository> repository)
        : m_repository(std::move(repository))
    {
    }
    QCoro::Task<UserSession> call(LoginRequestModel request)
    {
        const auto repository = m_repository;
        co_return co_await repository->login(std::move(request));
    }

private:
    std::shared_ptr<AuthRepository> m_repository;
};

class RegisterUseCase
{
public:
    explicit RegisterUseCase(std::shared_ptr<AuthRepository> repository)
        : m_repository(std::move(repository))
    {
    }
    QCoro::Task<UserSession> call(RegisterRequestModel request)
    {
        const auto repository = m_repository;
        co_return co_await repository->registerUser(std::move(request));
    }

private:
    std::shared_ptr<AuthRepository> m_repository;
};

class VerifyOtpUseCase
{
public:
    explicit VerifyOtpUseCase(std::shared_ptr<AuthRepository> repository)
        : m_repository(std::move(repository))
    {
    }
    QCoro::Task<UserSession> call(OtpRequestModel request)
    {
        const auto repository = m_repository;
        co_return co_await repository->verifyOtp(std::move(request));
    }

private:
    std::shared_ptr<AuthRepository> m_repository;
};

class SendOtpUseCase
{
public:
    explicit SendOtpUseCase(std::shared_ptr<AuthRepository> repository)
        : m_repository(std::move(repository))
    {
    }
    QCoro::Task<bool> call(QString phone)
    {
        const auto repository = m_repository;
        co_return co_await repository->sendOtp(std::move(phone));
    }

private:
    std::shared_ptr<AuthRepository> m_repository;
};

class VerifyResetOtpUseCase
{
public:
    explicit VerifyResetOtpUseCase(std::shared_ptr<AuthRepository> repository)
        : m_repository(std::move(repository))
    {
    }
    QCoro::Task<bool> call(QString otp, QString phoneOrEmail)
    {
        const auto repository = m_repository;
        co_return co_await repository->verifyResetOtp(std::move(otp), std::move(phoneOrEmail));
    }

private:
    std::shared_ptr<AuthRepository> m_repository;
};

class ForgotPasswordUseCase
{
public:
    explicit ForgotPasswordUseCase(std::shared_ptr<AuthRepository> repository)
        : m_repository(std::move(repository))
    {
    }
    QCoro::Task<bool> call(QString phoneOrEmail)
    {
        const auto repository = m_repository;
        co_return co_await repository->forgotPassword(std::move(phoneOrEmail));
    }

private:
    std::shared_ptr<AuthRepository> m_repository;
};

class ResetPasswordUseCase
{
public:
    explicit ResetPasswordUseCase(std::shared_ptr<AuthRepository> repository)
        : m_repository(std::move(repository))
    {
    }
    QCoro::Task<bool> call(QString newPassword, QString otp, QString phoneOrEmail)
    {
        const auto repository = m_repository;
        co_return co_await repository->resetPassword(std::move(newPassword), std::move(otp),
                                                     std::move(phoneOrEmail));
    }

private:
    std::shared_ptr<AuthRepository> m_repository;
};

class SetupAppPinUseCase
{
public:
    explicit SetupAppPinUseCase(std::shared_ptr<AuthRepository> repository)
        : m_repository(std::move(repository))
    {
    }
    QCoro::Task<bool> call(QString pin, QString confirmPin)
    {
        const auto repository = m_repository;
        co_return co_await repository->setupAppPin(std::move(pin), std::move(confirmPin));
    }

private:
    std::shared_ptr<AuthRepository> m_repository;
};

class GetPinStatusUseCase
{
public:
    explicit GetPinStatusUseCase(std::shared_ptr<AuthRepository> repository)
        : m_repository(std::move(repository))
    {
    }
    QCoro::Task<PinStatus> call()
    {
        const auto repository = m_repository;
        co_return co_await repository->getPinStatus();
    }

private:
    std::shared_ptr<AuthRepository> m_repository;
};

class ResetAppPinUseCase
{
public:
    explicit ResetAppPinUseCase(std::shared_ptr<AuthRepository> repository)
        : m_repository(std::move(repository))
    {
    }
    QCoro::Task<bool> call(QString identifier, QString password, QString newPin, QString confirmPin)
    {
        const auto repository = m_repository;
        co_return co_await repository->resetAppPin(std::move(identifier), std::move(password),
                                                   std::move(newPin), std::move(confirmPin));
    }

private:
    std::shared_ptr<AuthRepository> m_repository;
};

class VerifyAppPinUseCase
{
public:
    explicit VerifyAppPinUseCase(std::shared_ptr<AuthRepository> repository)
        : m_repository(std::move(repository))
    {
    }
    QCoro::Task<PinVerificationResult> call(QString pin)
    {
        const auto repository = m_repository;
        co_return co_await repository->verifyAppPin(std::move(pin));
    }

private:
    std::shared_ptr<AuthRepository> m_repository;
};
