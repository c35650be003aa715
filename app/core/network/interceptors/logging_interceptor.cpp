/*
 * Closes the loading overlay when a call ends and, for failures, writes a redacted log entry and
 * shows at most one toast. onError() first treats a lost connection as offline, then leaves out
 * errors another interceptor has handled and users who are signed out or signing out. For the
 * rest, statusMessage() turns the path, status and body into a text, or into nothing to stay
 * quiet. Answers and errors pass on unchanged.
 */
#include "core/network/interceptors/logging_interceptor.h"

#include "core/crash_reporting/log_redactor.h"
#include "core/di/service_registry.h"
#include "core/network/api_envelope.h"
#include "core/network/network_ui_hooks.h"
#include "core/storage/auth_local_provider.h"
#include "core/utils/json_reader.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcApiLog, "network")

QCoro::Task<ResponseVerdict> LoggingInterceptor::onResponse(HttpResponse response)
{
    NetworkUiHooks::hideLoadingOverlay();
    co_return ResponseVerdict(std::move(response));
}

QCoro::Task<ErrorVerdict> LoggingInterceptor::onError(HttpError error)
{
    NetworkUiHooks::hideLoadingOverlay();

    const std::optional<int> status = error.statusCode();
    qCWarning(lcApiLog).noquote()
        << QStringLiteral("[API] %1 %2 %3\n  type: %4\n  status: %5\n  message: %6\n  response: %7")
               .arg(LogRedactor::redact(error.describe()),
                    QString::fromLatin1(error.request.method),
                    LogRedactor::redact(error.request.path), HttpError::typeName(error.type),
                    status ? QString::number(*status) : QStringLiteral("none"),
                    LogRedactor::redact(error.message),
                    LogRedactor::summarizeBody(error.responseData(), false));

    // Returns before the session checks, so the offline notice also appears when nobody is signed
    // in.
    if (error.isConnectionFailure()) {
        NetworkUiHooks::toast(offlineMessage(), NetworkToastType::warning);
        co_return ErrorVerdict(std::move(error));
    }

    auto &registry = ServiceRegistry::instance();
    const std::shared_ptr<AuthLocalProvider> session =
        registry.getIfRegistered<AuthLocalProvider>();
    // The mark is set by interceptors that have dealt with the failure themselves; without this
    // check a session error could show two toasts.
    if (!ApiEnvelope::wasSessionErrorHandled(error) && session && !session->isLoggingOut() &&
        session->isLoggedIn()) {
        if (const auto text = statusMessage(error.response, error.request.path))
            NetworkUiHooks::toast(*text, NetworkToastType::error);
    }
    co_return ErrorVerdict(std::move(error));
}

std::optional<QString>
LoggingInterceptor::statusMessage(const std::optional<HttpResponse> &response, const QString &path)
{
    if (!response)
        return std::nullopt;
    for (const QStringView quiet :
         {u"login", u"verify-otp", u"send-otp", u"reset-password-verify", u"auth/password"}) {
        // Matched anywhere in the path, so /auth/login and /v1/login?x=1 are both quiet, whatever
        // the status.
        if (path.contains(quiet))
            return std::nullopt;
    }
    const int status = response->statusCode;
    const QJsonValue body = response->data;
    if (status == 500)
        return QStringLiteral("oops, something went wrong. Please try again later.");
    if (status == 401) {
        if (path.contains(u"logout"))
            return std::nullopt;
        std::optional<QString> message;
        if (body.isObject() && body.toObject().contains(QStringLiteral("message")))
            message = Json::optionalText(body.toObject().value(QStringLiteral("message")));
        // Matched exactly: these two token errors raise no toast, while another message is shown
        // as it came.
        if (message == QStringLiteral("Invalid or expired token") ||
            message == QStringLiteral("Missing or invalid authorization header"))
            return std::nullopt;
        if (message)
            return message;
        if (body.isObject()) {
            if (const auto text =
                    Json::optionalText(body.toObject().value(QStringLiteral("error"))))
                return text;
        }
        return QStringLiteral("Something went wrong");
    }
    // A 404 whose body is an object shows the message parsed from it; a 502 with a plain text page
    // falls through to "Server returned error: 502".
    if (body.isObject())
        return ErrorResponse::fromJson(body).message.value_or(
            QStringLiteral("Something went wrong"));
    return QStringLiteral("Server returned error: ") + QString::number(status);
}
