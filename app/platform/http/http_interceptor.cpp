/*
 * Supplies the pass-through defaults: each handler moves its argument into the first alternative
 * of its verdict, which means go on unchanged, and awaits nothing.
 */
#include "platform/http/http_interceptor.h"

HttpInterceptor::~HttpInterceptor() = default;

QCoro::Task<RequestVerdict> HttpInterceptor::onRequest(HttpRequest request)
{
    co_return RequestVerdict(std::move(request));
}

QCoro::Task<ResponseVerdict> HttpInterceptor::onResponse(HttpResponse response)
{
    co_return ResponseVerdict(std::move(response));
}

QCoro::Task<ErrorVerdict> HttpInterceptor::onError(HttpError error)
{
    co_return ErrorVerdict(std::move(error));
}
