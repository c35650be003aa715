/*
 * Fills a security context from the device identity service, one awaited value after another. Both
 * build methods give the same result, since the request variant only forwards to the other.
 */
#include "core/services/security/security_service.h"

#include "core/services/security/device_identity_service.h"
#include "core/services/security/device_secure_storage.h"

SecurityService::SecurityService()
    : SecurityService(
          std::make_shared<DeviceIdentityService>(std::make_shared<DeviceSecureStorage>()))
{
}

SecurityService::SecurityService(std::shared_ptr<DeviceIdentityService> identity)
    : m_identity(std::move(identity))
{
}

QCoro::Task<SecurityContext> SecurityService::buildRequestContext(const HttpRequest &request)
{
    Q_UNUSED(request)
    SecurityContext context = co_await buildAuthContext();
    co_return context;
}

QCoro::Task<SecurityContext> SecurityService::buildAuthContext()
{
    SecurityContext context;
    // An exception from one of these waits leaves the coroutine at once, so callers don't get a
    // half-filled context.
    context.deviceId = co_await m_identity->getOrCreateDeviceId();
    context.platform = co_await m_identity->getPlatform();
    context.appVersion = co_await m_identity->getAppVersion();
    co_return context;
}
