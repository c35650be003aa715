#pragma once

#include "features/security/domain/repositories/security_repository.h"

#include <memory>

class SecurityLocalDataSource;

// Forwards every call unchanged to the data source.
class SecurityRepositoryImpl : public SecurityRepository
{
public:
    explicit SecurityRepositoryImpl(std::shared_ptr<SecurityLocalDataSource> dataSource);

    QCoro::Task<SecuritySettings> getSettings() override;
    QCoro::Task<bool> setRequireAppPin(bool required) override;
    QCoro::Task<bool> changePin(QString currentPin, QString newPin) override;
    QCoro::Task<bool> removePin(QString pin) override;

private:
    std::shared_ptr<SecurityLocalDataSource> m_dataSource;
};
