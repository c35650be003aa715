/*
 * Fills in the repository's exceptions, each holding its message both as a QString and as UTF-8
 * bytes.
 */
#include "features/auth/domain/repositories/auth_repository.h"

AuthRepositoryException::AuthRepositoryException(QString message)
    : m_message(std::move(message))
    , m_utf8(m_message.toUtf8())
{
}

PinCheckLockedException::PinCheckLockedException(QString message, std::optional<qint64> retryInMs)
    : AuthRepositoryException(std::move(message))
    , m_retryInMs(retryInMs)
{
}
