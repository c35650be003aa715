#pragma once

#include "core/network/api_response.h"
#include "core/network/api_service.h"
#include "platform/http/http_client.h"

#include <QCoro/QCoroTask>
#include <memory>

// One call of a remote data source through the shared REST client. No transport error escapes:
// a failed call, one without any answer included, is a failed ApiResponse carrying the error.
template <typename T>
QCoro::Task<ApiResponse<T>> sendApiCall(std::shared_ptr<ApiService> api, HttpRequest request)
{
    const std::shared_ptr<HttpClient> client = api->client();
    try {
        const HttpResponse response = co_await client->send(std::move(request));
        co_return ApiResponse<T>::success(response);
    } catch (const HttpError &error) {
        co_return ApiResponse<T>::failure(error);
    }
}

// A call refused before anything is sent (a missing id, for example): a failed ApiResponse with
// that message.
template <typename T> ApiResponse<T> refusedApiCall(HttpRequest request, QString message)
{
    return ApiResponse<T>::failure(
        HttpError(HttpErrorType::unknown, std::move(request), std::move(message)));
}

// The call, or its refusal with that message when the request has no path (an empty id, or no
// active shop to name in it).
template <typename T>
QCoro::Task<ApiResponse<T>> sendApiCallOnPath(std::shared_ptr<ApiService> api, HttpRequest request,
                                              QString refusal)
{
    if (request.path.isEmpty())
        co_return refusedApiCall<T>(std::move(request), std::move(refusal));
    co_return co_await sendApiCall<T>(std::move(api), std::move(request));
}
