#pragma once

#include "core/network/failures.h"
#include "features/security/domain/entities/security_settings.h"
#include "platform/either.h"

#include <QCoro/QCoroTask>
#include <QString>

// The app PIN settings of the security page. A call that fails answers its Failure with the
// service's text; a PIN the service refused (a wrong current PIN) is a validation Failure.
class SecurityRepository
{
public:
    virtual ~SecurityRepository() = default;

    virtual QCoro::Task<Either<Failure, SecuritySettings>> getSettings() = 0;
    // True once the service stored the requirement.
    virtual QCoro::Task<Either<Failure, bool>> setRequireAppPin(bool required) = 0;
    // True once the PIN changed or was removed.
    virtual QCoro::Task<Either<Failure, bool>> changePin(QString currentPin, QString newPin) = 0;
    virtual QCoro::Task<Either<Failure, bool>> removePin(QString pin) = 0;
};
