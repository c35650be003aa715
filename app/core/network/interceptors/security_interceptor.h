#pragma once

#include "platform/http/http_interceptor.h"

#include <memory>

class SecurityService;

// First link: adds "x-device-id", "x-platform" and "x-app-version" to every request; a request
// whose headers cannot be built is rejected with "Failed to attach security headers".
class SecurityInterceptor : public HttpInterceptor
{
public:
    explicit SecurityInterceptor(std::shared_ptr<SecurityService> security);
    QCoro::Task<RequestVerdict> onRequest(HttpRequest request) override;

private:
    std::shared_ptr<SecurityService> m_security;
};
