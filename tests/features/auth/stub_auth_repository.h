/*
 * Gives tests a ready AuthRepository and two helpers that wrap a value or a message in the Either
 * its calls return. The overrides await nothing, so their tasks are finished by the time the call
 * returns. A test that needs to see a loading state has to override the call and wait in it.
 */
#pragma once

#include "features/auth/domain/repositories/auth_repository.h"

// A call's success with `value`, as the auth repository answers it.
template <typename T> Either<Failure, T> authAnswer(T value)
{
    // T is taken from the argument, so the value passed must already have the result's exact type.
    return Either<Failure, T>::right(std::move(value));
}

// A call the service turned down with `message`, as the auth repository answers it.
template <typename T> Either<Failure, T> authRefusal(const QString &message)
{
    // T appears only in the return type and can't be deduced, so callers have to name it.
    return Either<Failure, T>::left(Failure::server(message));
}

// An auth repository that answers every call at once with an empty result or success; a test
// derives from it and overrides the calls it scripts.
class StubAuthRepository : public AuthRepository
{
public:
    QCoro::Task<Either<Failure, std::optional<UserSession>>> checkSession() override
    {
        // The type is spelled out because a bare nullopt would make T std::nullopt_t. The empty
        // optional is a success without a session, not a failure.
        co_return authAnswer<std::optional<UserSession>>(std::nullopt);
    }
    QCoro::Task<Either<Failure, bool>> logout() override { co_return authAnswer(true); }
    QCoro::Task<Either<Failure, UserSession>> login(LoginRequestModel) override
    {
        co_return authAnswer(UserSession());
    }
    QCoro::Task<Either<Failure, UserSession>> registerUser(RegisterRequestModel) override
    {
        co_return authAnswer(UserSession());
    }
    QCoro::Task<Either<Failure, UserSession>> verifyOtp(OtpRequestModel) override
    {
        co_return authAnswer(UserSession());
    }
    QCoro::Task<Either<Failure, bool>> sendOtp(QString) override { co_return authAnswer(true); }
    QCoro::Task<Either<Failure, bool>> verifyResetOtp(QString, QString) override
    {
        co_return authAnswer(true);
    }
    QCoro::Task<Either<Failure, bool>> forgotPassword(QString) override
    {
        co_return authAnswer(true);
    }
    QCoro::Task<Either<Failure, bool>> resetPassword(QString, QString, QString) override
    {
        co_return authAnswer(true);
    }
    QCoro::Task<Either<Failure, bool>> setupAppPin(QString, QString) override
    {
        co_return authAnswer(true);
    }
    QCoro::Task<Either<Failure, PinStatus>> getPinStatus() override
    {
        co_return authAnswer(PinStatus());
    }
    QCoro::Task<Either<Failure, bool>> resetAppPin(QString, QString, QString, QString) override
    {
        co_return authAnswer(true);
    }
    QCoro::Task<Either<PinCheckFailure, PinVerificationResult>> verifyAppPin(QString) override
    {
        // Built by hand because authAnswer() is tied to Failure, while this call fails with
        // PinCheckFailure.
        co_return Either<PinCheckFailure, PinVerificationResult>::right(PinVerificationResult());
    }
    QCoro::Task<Either<Failure, bool>> changeAppPin(QString, QString, QString) override
    {
        co_return authAnswer(true);
    }
    QCoro::Task<Either<Failure, bool>> removeAppPin(QString) override
    {
        co_return authAnswer(true);
    }
    QCoro::Task<Either<Failure, bool>> setRequireAppPin(bool) override
    {
        co_return authAnswer(true);
    }
    QCoro::Task<Either<Failure, QList<StoreTypeModel>>> getStoreTypes() override
    {
        // An empty list is still a success.
        co_return authAnswer(QList<StoreTypeModel>());
    }
    QCoro::Task<Either<Failure, std::optional<UserSession>>> getLocalSession() override
    {
        co_return authAnswer<std::optional<UserSession>>(std::nullopt);
    }
};
