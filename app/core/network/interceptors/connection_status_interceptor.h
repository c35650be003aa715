#pragma once

#include "platform/http/http_interceptor.h"

class ConnectionStatus;

// Tells the connection status how each call ended: with an answer, with none (refused,
// dropped, timed out), or neither (cancelled, refused before it was sent, a certificate that
// did not match), which changes nothing.
class ConnectionStatusInterceptor : public HttpInterceptor
{
public:
    explicit ConnectionStatusInterceptor(ConnectionStatus &status);
    QCoro::Task<ResponseVerdict> onResponse(HttpResponse response) override;
    QCoro::Task<ErrorVerdict> onError(HttpError error) override;

private:
    ConnectionStatus &m_status;
};
