#pragma once

#include "platform/http/http_error.h"
#include "platform/http/http_request.h"
#include "platform/http/http_response.h"

#include <QCoro/QCoroTask>
#include <variant>

// What a request handler decides: pass the (possibly changed) request on, reject it with an
// error (it is not sent; the error passes the error handlers), or resolve it with an answer.
using RequestVerdict = std::variant<HttpRequest, HttpError, HttpResponse>;
// An answer handler passes the answer on or rejects it with an error.
using ResponseVerdict = std::variant<HttpResponse, HttpError>;
// An error handler passes the error on or resolves it with an answer, which the caller then
// receives as the answer to its call.
using ErrorVerdict = std::variant<HttpError, HttpResponse>;

// One link of an HttpClient's chain. Requests, answers and errors pass the interceptors in the
// order they were added. Every default passes on unchanged.
class HttpInterceptor
{
public:
    virtual ~HttpInterceptor();

    virtual QCoro::Task<RequestVerdict> onRequest(HttpRequest request);
    virtual QCoro::Task<ResponseVerdict> onResponse(HttpResponse response);
    virtual QCoro::Task<ErrorVerdict> onError(HttpError error);
};
