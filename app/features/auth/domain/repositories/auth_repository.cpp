#include "features/auth/domain/repositories/auth_repository.h"

AuthRepositoryException::AuthRepositoryException(QString message)
    : m_message(std::move(message))
    , m_utf8(m_message.toUtf8())
{
}
