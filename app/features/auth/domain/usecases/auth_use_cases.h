#pragma once

#include "features/auth/domain/repositories/auth_repository.h"

#include <memory>

// One operation of the repository as a use case: `call` takes the operation's own parameters,
// forwards them unchanged and keeps the repository alive until the call ends, even when the use
// case is dropped meanwhile.
template <auto Operation> class AuthUseCase;

template <typename Result, typename... Args,
          QCoro::Task<Result> (AuthRepository::*Operation)(Args...)>
class AuthUseCase<Operation>
{
public:
    explicit AuthUseCase(std::shared_ptr<AuthRepository> repository)
        : m_repository(std::move(repository))
    {
    }
    QCoro::Task<Result> call(Args... args)
    {
        const auto repository = m_repository;
        co_return co_await (repository.get()->*Operation)(std::move(args)...);
    }

private:
    std::shared_ptr<AuthRepository> m_repository;
};

// A use case as a plain call, for a holder outside the feature (the session's status holder).
template <auto Operation> auto callOf(std::shared_ptr<AuthUseCase<Operation>> useCase)
{
    return
        [useCase = std::move(useCase)](auto... args) { return useCase->call(std::move(args)...); };
}

// The operations of the sign-in and app-lock screens.
using CheckSessionUseCase = AuthUseCase<&AuthRepository::checkSession>;
using LogoutUseCase = AuthUseCase<&AuthRepository::logout>;
using LoginUseCase = AuthUseCase<&AuthRepository::login>;
using RegisterUseCase = AuthUseCase<&AuthRepository::registerUser>;
using VerifyOtpUseCase = AuthUseCase<&AuthRepository::verifyOtp>;
using SendOtpUseCase = AuthUseCase<&AuthRepository::sendOtp>;
using VerifyResetOtpUseCase = AuthUseCase<&AuthRepository::verifyResetOtp>;
using ForgotPasswordUseCase = AuthUseCase<&AuthRepository::forgotPassword>;
using ResetPasswordUseCase = AuthUseCase<&AuthRepository::resetPassword>;
using SetupAppPinUseCase = AuthUseCase<&AuthRepository::setupAppPin>;
using GetPinStatusUseCase = AuthUseCase<&AuthRepository::getPinStatus>;
using ResetAppPinUseCase = AuthUseCase<&AuthRepository::resetAppPin>;
using VerifyAppPinUseCase = AuthUseCase<&AuthRepository::verifyAppPin>;
