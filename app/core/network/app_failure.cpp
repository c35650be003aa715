/*
 * Reduces a caught error to a text key, an optional text to show, a status and a retry hint.
 * AppFailureMapper::from unpacks the exception and hands it to the branch for its type; transport
 * errors are sorted first by kind and then by status, and take their text from ApiEnvelope. Errors
 * known only by their text pass through fromText, which holds back some technical wording and long
 * texts.
 */
#include "core/network/app_failure.h"

#include "core/network/api_envelope.h"
#include "platform/http/http_error.h"

QString AppFailure::displayMessage() const
{
    // The trim serves the test only; a message with visible text is returned with its spaces.
    if (message && !message->trimmed().isEmpty())
        return *message;
    return messageKey;
}

AppFailure AppFailureMapper::from(const std::exception_ptr &error, const QString &fallbackKey)
{
    try {
        // A null pointer throws nothing and ends at "Unknown error" below, as does a thrown value
        // that no handler names. Handlers are tried in order, so std::exception has to stay after
        // the specific types.
        if (error)
            std::rethrow_exception(error);
    } catch (const AppFailure &failure) {
        return failure;
    } catch (const Failure &failure) {
        return from(failure, fallbackKey);
    } catch (const ServerException &exception) {
        return {.messageKey = fallbackKey,
                .message = exception.message(),
                .statusCode = std::nullopt,
                .retryable = true};
    } catch (const HttpError &transportError) {
        return fromTransportError(transportError, fallbackKey);
    } catch (const std::exception &exception) {
        return fromText(QString::fromUtf8(exception.what()), fallbackKey);
    } catch (...) {
    }
    return fromText(QStringLiteral("Unknown error"), fallbackKey);
}

AppFailure AppFailureMapper::from(const Failure &failure, const QString &fallbackKey)
{
    return {.messageKey = fallbackKey,
            .message = failure.message,
            .statusCode = std::nullopt,
            .retryable = !failure.isValidationFailure()};
}

AppFailure AppFailureMapper::fromText(const QString &text, const QString &fallbackKey)
{
    constexpr qsizetype maxShownLength = 160;
    if (text.startsWith(u"HttpError") || text.startsWith(u"Exception:") ||
        text.contains(u"SocketException"))
        return {.messageKey = fallbackKey, .message = {}, .statusCode = {}, .retryable = true};
    // A text of 160 characters is kept and one of 161 is dropped whole rather than cut, leaving
    // the key to show.
    return {.messageKey = fallbackKey,
            .message = text.size() <= maxShownLength ? std::optional<QString>(text) : std::nullopt,
            .statusCode = std::nullopt,
            .retryable = true};
}

AppFailure AppFailureMapper::fromTransportError(const HttpError &error, const QString &fallbackKey)
{
    switch (error.type) {
    case HttpErrorType::connectionTimeout:
    case HttpErrorType::sendTimeout:
    case HttpErrorType::receiveTimeout:
    case HttpErrorType::connectionError:
        return {.messageKey = QStringLiteral("error_network"),
                .message = std::nullopt,
                .statusCode = std::nullopt,
                .retryable = true};
    default:
        break;
    }
    const std::optional<int> status = error.statusCode();
    // The empty fallback replaces the default "Request failed", so an answer without a usable text
    // gives no message and displayMessage shows the key.
    const QString text = ApiEnvelope::extractErrorMessage(error, QString());
    const std::optional<QString> message =
        text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    const auto failure = [&](const QString &key, std::optional<QString> shown, bool retryable) {
        return AppFailure{.messageKey = key,
                          .message = std::move(shown),
                          .statusCode = status,
                          .retryable = retryable};
    };
    switch (status.value_or(0)) {
    case 400:
    case 422:
        return failure(QStringLiteral("error_validation"), message, false);
    case 401:
        return failure(QStringLiteral("error_unauthorized"), message, false);
    case 403:
        return failure(QStringLiteral("error_forbidden"), message, false);
    case 404:
        return failure(QStringLiteral("error_not_found"), message, false);
    default:
        break;
    }
    // A 503 keeps its status but hides the server's text; a 409, or an error with no status, keeps
    // any text and is retryable as well.
    if (status && *status >= 500)
        return failure(fallbackKey, std::nullopt, true);
    return failure(fallbackKey, message, true);
}
