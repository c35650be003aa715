#include "features/security/data/datasources/security_local_data_source.h"

#include "features/auth/domain/repositories/auth_repository.h"

SecurityLocalDataSource::SecurityLocalDataSource(std::shared_ptr<AuthRepository> authRepository)
    : m_authRepository(std::move(authRepository))
{
}

QCoro::Task<SecuritySettings> SecurityLocalDataSource::getSettings()
{
    const auto repository = m_authRepository;
    const std::optional<UserSession> session = co_await repository->getLocalSession();
    const PinStatus status = co_await repository->getPinStatus();
    const bool mayToggle =
        session && (session->user.isSuperAdmin || session->user.role == UserRole::shopAdmin);
    co_return SecuritySettings{.hasPin = status.hasPin,
                               .requireAppPin = status.pinRequired,
                               .canToggleRequirePin = mayToggle};
}

QCoro::Task<bool> SecurityLocalDataSource::setRequireAppPin(bool required)
{
    const auto repository = m_authRepository;
    co_return co_await repository->setRequireAppPin(required);
}

QCoro::Task<bool> SecurityLocalDataSource::changePin(QString currentPin, QString newPin)
{
    const auto repository = m_authRepository;
    const QString confirmation = newPin;
    co_return co_await repository->changeAppPin(std::move(currentPin), std::move(newPin),
                                                confirmation);
}

QCoro::Task<bool> SecurityLocalDataSource::removePin(QString pin)
{
    const auto repository = m_authRepository;
    co_return co_await repository->removeAppPin(std::move(pin));
}
