#pragma once

#include "platform/http/http_interceptor.h"

// Adds the bearer token and the active shop header from the session store at request time.
// The extra "skipSessionAuth" keeps the caller's own authorization; "no_shop_id" and paths
// containing "/categories" get no shop header.
class AuthInterceptor : public HttpInterceptor
{
public:
    QCoro::Task<RequestVerdict> onRequest(HttpRequest request) override;
};
