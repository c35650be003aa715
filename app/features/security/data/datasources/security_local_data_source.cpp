/*
 * Answers the app PIN settings and passes their changes on to the session repository. getSettings
 * joins two reads, the stored session and then the PIN status, and the first that fails ends the
 * call with its own failure. Each method copies the shared pointer into a local before it awaits,
 * so the repository outlives a suspended call even when this object is destroyed meanwhile.
 */
#include "features/security/data/datasources/security_local_data_source.h"

#include "features/auth/domain/repositories/auth_repository.h"

SecurityLocalDataSource::SecurityLocalDataSource(std::shared_ptr<AuthRepository> authRepository)
    : m_authRepository(std::move(authRepository))
{
}

QCoro::Task<Either<Failure, SecuritySettings>> SecurityLocalDataSource::getSettings()
{
    using Answer = Either<Failure, SecuritySettings>;
    const auto repository = m_authRepository;
    const Either<Failure, std::optional<UserSession>> stored =
        co_await repository->getLocalSession();
    if (stored.isLeft())
        co_return Answer::left(stored.leftValue());
    const Either<Failure, PinStatus> status = co_await repository->getPinStatus();
    if (status.isLeft())
        co_return Answer::left(status.leftValue());
    // The optional may be empty. That is no failure at this point; it only leaves the right to
    // toggle off.
    const std::optional<UserSession> &session = stored.rightValue();
    const bool mayToggle =
        session && (session->user.isSuperAdmin || session->user.role == UserRole::shopAdmin);
    co_return Answer::right(SecuritySettings{.hasPin = status.rightValue().hasPin,
                                             .requireAppPin = status.rightValue().pinRequired,
                                             .canToggleRequirePin = mayToggle});
}

QCoro::Task<Either<Failure, bool>> SecurityLocalDataSource::setRequireAppPin(bool required)
{
    const auto repository = m_authRepository;
    co_return co_await repository->setRequireAppPin(required);
}

QCoro::Task<Either<Failure, bool>> SecurityLocalDataSource::changePin(QString currentPin,
                                                                      QString newPin)
{
    const auto repository = m_authRepository;
    // The repository takes the new PIN twice, but this method gets it once, so the confirmation
    // here equals it by construction. It is copied first because the call below moves newPin away.
    const QString confirmation = newPin;
    co_return co_await repository->changeAppPin(std::move(currentPin), std::move(newPin),
                                                confirmation);
}

QCoro::Task<Either<Failure, bool>> SecurityLocalDataSource::removePin(QString pin)
{
    const auto repository = m_authRepository;
    co_return co_await repository->removeAppPin(std::move(pin));
}
