#pragma once

#include "core/network/failures.h"
#include "features/security/domain/entities/security_settings.h"
#include "platform/either.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>

class AuthRepository;

// The security settings over the session repository, which talks to the service and keeps the
// session record and the local PIN copy; nothing is stored here.
class SecurityLocalDataSource
{
public:
    explicit SecurityLocalDataSource(std::shared_ptr<AuthRepository> authRepository);

    // Fails with "session expired" when no session is stored.
    QCoro::Task<Either<Failure, SecuritySettings>> getSettings();
    QCoro::Task<Either<Failure, bool>> setRequireAppPin(bool required);
    QCoro::Task<Either<Failure, bool>> changePin(QString currentPin, QString newPin);
    QCoro::Task<Either<Failure, bool>> removePin(QString pin);

private:
    std::shared_ptr<AuthRepository> m_authRepository;
};
