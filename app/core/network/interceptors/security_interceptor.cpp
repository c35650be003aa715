/*
 * Asks the security service for a context for each request and copies its headers onto the
 * request. If building the context throws, an error carrying the cause takes the request's place,
 * so it does not go on without those headers.
 */
#include "core/network/interceptors/security_interceptor.h"

#include "core/services/security/security_service.h"

SecurityInterceptor::SecurityInterceptor(std::shared_ptr<SecurityService> security)
    : m_security(std::move(security))
{
}

QCoro::Task<RequestVerdict> SecurityInterceptor::onRequest(HttpRequest request)
{
    std::optional<SecurityContext> context;
    QString cause;
    try {
        context = co_await m_security->buildRequestContext(request);
    } catch (const std::exception &error) {
        cause = QString::fromUtf8(error.what());
    }
    // Empty after an exception; the request goes into the rejection so that error handlers can
    // still read its path.
    if (!context) {
        HttpError rejection(HttpErrorType::unknown, request,
                            QStringLiteral("Failed to attach security headers"), cause);
        co_return RequestVerdict(std::move(rejection));
    }
    for (const auto &header : context->toHeaders())
        request.headers.set(header.first, header.second);
    co_return RequestVerdict(std::move(request));
}
