#pragma once

#include "features/auth/domain/repositories/auth_repository.h"

// An auth repository that answers every call at once with an empty result or success; a test
// derives from it and overrides the calls it scripts.
class StubAuthRepository : public AuthRepository
{
public:
    QCoro::Task<std::optional<UserSession>> checkSession() override { co_return std::nullopt; }
    QCoro::Task<bool> logout() override { co_return true; }
    QCoro::Task<UserSession> login(LoginRequestModel) override { co_return UserSession(); }
    QCoro::Task<UserSession> registerUser(RegisterRequestModel) override
    {
        co_return UserSession();
    }
    QCoro::Task<UserSession> verifyOtp(OtpRequestModel) override { co_return UserSession(); }
    QCoro::Task<bool> sendOtp(QString) override { co_return true; }
    QCoro::Task<bool> verifyResetOtp(QString, QString) override { co_return true; }
    QCoro::Task<bool> forgotPassword(QString) override { co_return true; }
    QCoro::Task<bool> resetPassword(QString, QString, QString) override { co_return true; }
    QCoro::Task<bool> setupAppPin(QString, QString) override { co_return true; }
    QCoro::Task<PinStatus> getPinStatus() override { co_return PinStatus(); }
    QCoro::Task<bool> resetAppPin(QString, QString, QString, QString) override { co_return true; }
    QCoro::Task<PinVerificationResult> verifyAppPin(QString) override
    {
        co_return PinVerificationResult();
    }
    QCoro::Task<bool> changeAppPin(QString, QString, QString) override { co_return true; }
    QCoro::Task<bool> removeAppPin(QString) override { co_return true; }
    QCoro::Task<bool> setRequireAppPin(bool) override { co_return true; }
    QCoro::Task<QList<StoreTypeModel>> getStoreTypes() override
    {
        co_return QList<StoreTypeModel>();
    }
    QCoro::Task<std::optional<UserSession>> getLocalSession() override { co_return std::nullopt; }
};
