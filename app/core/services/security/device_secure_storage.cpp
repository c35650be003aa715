/*
 * Wraps a key-value store so that its failure results become exceptions and an empty value reads
 * as no entry. Without a store of its own it opens the keychain under a service name built from
 * the application's names.
 */
#include "core/services/security/device_secure_storage.h"

#include "core/storage/secure_key_value_store.h"

#include <QCoreApplication>

DeviceSecureStorage::DeviceSecureStorage(std::shared_ptr<SecureKeyValueStore> store)
    : m_store(store ? std::move(store) : SecureKeyValueStore::keychain(defaultService()))
{
}

QString DeviceSecureStorage::defaultService()
{
    // An organization "org" and application "app" give "org.app.device"; without an organization
    // it is "app.device". Changing either name points to another service.
    const QString organization = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    const QString base = organization.isEmpty() ? application : organization + u'.' + application;
    return base + QStringLiteral(".device");
}

QCoro::Task<std::optional<QString>> DeviceSecureStorage::read(QString key)
{
    // The store answers none on failure, which throws, and empty text leads to none for the
    // caller.
    const std::optional<QString> value = co_await m_store->read(key);
    if (!value)
        throw SecureStorageError("Secure storage could not be read");
    if (value->isEmpty())
        co_return std::nullopt;
    co_return value;
}

QCoro::Task<void> DeviceSecureStorage::write(QString key, QString value)
{
    const bool written = co_await m_store->write(key, value);
    if (!written)
        throw SecureStorageError("Secure storage could not be written");
}
