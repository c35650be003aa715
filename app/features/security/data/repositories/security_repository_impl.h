#pragma once

#include "features/security/domain/repositories/security_repository.h"

#include <memory>

class SecurityLocalDataSource;

// Forwards every call to the data source and answers what it throws, or a refusal, as a Failure.
class SecurityRepositoryImpl : public SecurityRepository
{
public:
    explicit SecurityRepositoryImpl(std::shared_ptr<SecurityLocalDataSource> dataSource);

    QCoro::Task<Either<Failure, SecuritySettings>> getSettings() override;
    QCoro::Task<Either<Failure, bool>> setRequireAppPin(bool required) override;
    QCoro::Task<Either<Failure, bool>> changePin(QString currentPin, QString newPin) override;
    QCoro::Task<Either<Failure, bool>> removePin(QString pin) override;

private:
    std::shared_ptr<SecurityLocalDataSource> m_dataSource;
};
