/*
 * Turns call outcomes into reachable or unreachable notes and passes each answer or error on
 * unchanged.
 */
#include "core/network/interceptors/connection_status_interceptor.h"

#include "core/network/connection_status.h"

ConnectionStatusInterceptor::ConnectionStatusInterceptor(ConnectionStatus &status)
    : m_status(status)
{
}

QCoro::Task<ResponseVerdict> ConnectionStatusInterceptor::onResponse(HttpResponse response)
{
    m_status.noteAnswer();
    co_return ResponseVerdict(std::move(response));
}

QCoro::Task<ErrorVerdict> ConnectionStatusInterceptor::onError(HttpError error)
{
    // An error that carries a response proves the service was reached, so a 500 counts as an
    // answer.
    if (error.response) {
        m_status.noteAnswer();
    } else {
        switch (error.type) {
        case HttpErrorType::connectionError:
        case HttpErrorType::connectionTimeout:
        case HttpErrorType::sendTimeout:
        case HttpErrorType::receiveTimeout:
            m_status.noteNoAnswer();
            break;
        // These leave the last known state as it was, since a cancelled call proves nothing either
        // way.
        case HttpErrorType::badCertificate:
        case HttpErrorType::badResponse:
        case HttpErrorType::cancel:
        case HttpErrorType::unknown:
            break;
        }
    }
    co_return ErrorVerdict(std::move(error));
}
