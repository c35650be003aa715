#pragma once

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QString>
#include <exception>
#include <memory>
#include <optional>

class DeviceSecureStorage;

// The installation identity, the platform name and the application version, each cached for
// the life of the object after the first success.
class DeviceIdentityService
{
public:
    explicit DeviceIdentityService(std::shared_ptr<DeviceSecureStorage> storage);

    // The installation identity: read from secure storage, or made (UUID v4) and stored on
    // first use. Calls that overlap before it is known share one read and one creation.
    // Throws SecureStorageError; the next call tries again.
    QCoro::Task<QString> getOrCreateDeviceId();
    QCoro::Task<QString> getPlatform();
    // The product version without its build number ("1.0.10+4" gives "1.0.10").
    QCoro::Task<QString> getAppVersion();

    static QString deviceIdKey() { return QStringLiteral("quillo_installation_device_id"); }
    static QString platformName() { return QStringLiteral("windows"); }

private:
    // What the shared first read gives every caller waiting for it.
    struct PendingId
    {
        QString id;
        std::exception_ptr error;
    };
    QCoro::Task<void> loadOrCreate(std::shared_ptr<QPromise<PendingId>> promise);

    std::shared_ptr<DeviceSecureStorage> m_storage;
    std::optional<QString> m_deviceId;
    std::optional<QString> m_platform;
    std::optional<QString> m_appVersion;
    std::optional<QFuture<PendingId>> m_pendingDeviceId;
};
