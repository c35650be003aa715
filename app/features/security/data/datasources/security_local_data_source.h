#pragma once

#include "features/security/domain/entities/security_settings.h"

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

    // Throws when no session is stored.
    QCoro::Task<SecuritySettings> getSettings();
    QCoro::Task<bool> setRequireAppPin(bool required);
    QCoro::Task<bool> changePin(QString currentPin, QString newPin);
    QCoro::Task<bool> removePin(QString pin);

private:
    std::shared_ptr<AuthRepository> m_authRepository;
};
