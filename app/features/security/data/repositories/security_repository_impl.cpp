#include "features/security/data/repositories/security_repository_impl.h"

#include "features/security/data/datasources/security_local_data_source.h"

SecurityRepositoryImpl::SecurityRepositoryImpl(std::shared_ptr<SecurityLocalDataSource> dataSource)
    : m_dataSource(std::move(dataSource))
{
}

QCoro::Task<SecuritySettings> SecurityRepositoryImpl::getSettings()
{
    const auto dataSource = m_dataSource;
    co_return co_await dataSource->getSettings();
}

QCoro::Task<bool> SecurityRepositoryImpl::setRequireAppPin(bool required)
{
    const auto dataSource = m_dataSource;
    co_return co_await dataSource->setRequireAppPin(required);
}

QCoro::Task<bool> SecurityRepositoryImpl::changePin(QString currentPin, QString newPin)
{
    const auto dataSource = m_dataSource;
    co_return co_await dataSource->changePin(std::move(currentPin), std::move(newPin));
}

QCoro::Task<bool> SecurityRepositoryImpl::removePin(QString pin)
{
    const auto dataSource = m_dataSource;
    co_return co_await dataSource->removePin(std::move(pin));
}
