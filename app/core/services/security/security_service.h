#pragma once

#include "core/services/security/security_context.h"

#include <QCoro/QCoroTask>
#include <memory>

class DeviceIdentityService;
struct HttpRequest;

// Builds the request security context from its own device identity service.
class SecurityService
{
public:
    SecurityService();
    explicit SecurityService(std::shared_ptr<DeviceIdentityService> identity);

    // The context for a request's headers (the request itself is not read). Throws when
    // secure storage fails.
    QCoro::Task<SecurityContext> buildRequestContext(const HttpRequest &request);
    // The same context, for the sign-in and registration bodies.
    QCoro::Task<SecurityContext> buildAuthContext();

    DeviceIdentityService &identity() { return *m_identity; }

private:
    std::shared_ptr<DeviceIdentityService> m_identity;
};
