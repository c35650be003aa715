/*
 * Supplies the identity, platform and version values that describe this installation. The identity
 * is the involved one: the first getOrCreateDeviceId() starts loadOrCreate() detached and
 * publishes a future, and callers arriving meanwhile await that same future. Once the identity is
 * known, later calls answer from memory without touching storage. The fields have no lock, so
 * calls belong on one thread.
 */
#include "core/services/security/device_identity_service.h"

#include "core/services/security/device_secure_storage.h"
#include "platform/app_info.h"
#include "platform/async/detach.h"

#include <QCoro/QCoroFuture>
#include <QPromise>
#include <QUuid>

DeviceIdentityService::DeviceIdentityService(std::shared_ptr<DeviceSecureStorage> storage)
    : m_storage(std::move(storage))
{
}

QCoro::Task<QString> DeviceIdentityService::getOrCreateDeviceId()
{
    if (m_deviceId) {
        QString cached = *m_deviceId;
        co_return cached;
    }
    // Overlapping first calls share one read and, on a fresh machine, one creation.
    QFuture<PendingId> pending;
    if (m_pendingDeviceId) {
        pending = *m_pendingDeviceId;
    } else {
        auto promise = std::make_shared<QPromise<PendingId>>();
        promise->start();
        pending = promise->future();
        // Must be stored before the load starts. Set afterwards, it would put back a future that a
        // synchronous load had already cleared, and after a failure later calls would keep getting
        // the old error.
        m_pendingDeviceId = pending;
        // May finish at once (and forget the pending read) when the storage answers synchronously.
        detach(loadOrCreate(promise));
    }
    const PendingId outcome = co_await pending;
    // The failure travels as a value in the shared result, so each waiting caller rethrows it for
    // itself.
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    QString id = outcome.id;
    co_return id;
}

QCoro::Task<void> DeviceIdentityService::loadOrCreate(std::shared_ptr<QPromise<PendingId>> promise)
{
    try {
        std::optional<QString> stored = co_await m_storage->read(deviceIdKey());
        QString id;
        // An empty stored text counts as no identity and is replaced by a new one.
        if (stored && !stored->isEmpty()) {
            id = *stored;
        } else {
            id = QUuid::createUuid().toString(QUuid::WithoutBraces);
            // Written before it is cached or handed out: if the write throws, no caller sees an
            // identity that would be gone after a restart.
            co_await m_storage->write(deviceIdKey(), id);
        }
        m_deviceId = id;
        m_pendingDeviceId.reset();
        promise->addResult(PendingId{.id = id, .error = {}});
    } catch (...) {
        // The next call tries again.
        m_pendingDeviceId.reset();
        promise->addResult(PendingId{.id = {}, .error = std::current_exception()});
    }
    // Comes last on both paths, when the cache and the pending future are already settled for the
    // callers this wakes.
    promise->finish();
}

QCoro::Task<QString> DeviceIdentityService::getPlatform()
{
    if (!m_platform)
        m_platform = platformName();
    QString platform = *m_platform;
    co_return platform;
}

QCoro::Task<QString> DeviceIdentityService::getAppVersion()
{
    // Read once and kept; the build number is left out because just the version part is taken.
    if (!m_appVersion)
        m_appVersion = AppInfo::version().version;
    QString version = *m_appVersion;
    co_return version;
}
