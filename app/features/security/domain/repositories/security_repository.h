#pragma once

#include "features/security/domain/entities/security_settings.h"

#include <QCoro/QCoroTask>
#include <QString>

// The app PIN settings of the security page. Failures of the session repository pass through.
class SecurityRepository
{
public:
    virtual ~SecurityRepository() = default;

    virtual QCoro::Task<SecuritySettings> getSettings() = 0;
    // True when the service stored the requirement.
    virtual QCoro::Task<bool> setRequireAppPin(bool required) = 0;
    virtual QCoro::Task<bool> changePin(QString currentPin, QString newPin) = 0;
    virtual QCoro::Task<bool> removePin(QString pin) = 0;
};
