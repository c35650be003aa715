#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

class SecureKeyValueStore;

// Raised when secure storage cannot be read or written.
class SecureStorageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Text values by key in the platform's secure storage, for the installation identity.
class DeviceSecureStorage
{
public:
    // By default the platform keychain under the application's device service.
    explicit DeviceSecureStorage(std::shared_ptr<SecureKeyValueStore> store = {});

    // The value; none when there is no entry. Throws SecureStorageError.
    QCoro::Task<std::optional<QString>> read(QString key);
    // Throws SecureStorageError.
    QCoro::Task<void> write(QString key, QString value);

    // The keychain service of the device entries.
    static QString defaultService();

private:
    std::shared_ptr<SecureKeyValueStore> m_store;
};
