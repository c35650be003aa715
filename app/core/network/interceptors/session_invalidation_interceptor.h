#pragma once

#include "platform/http/http_interceptor.h"

// Ends the session when the service withdraws shop access while the access token is still
// valid (an expired token is left to the token refresh).
class SessionInvalidationInterceptor : public HttpInterceptor
{
public:
    QCoro::Task<ErrorVerdict> onError(HttpError error) override;
};
