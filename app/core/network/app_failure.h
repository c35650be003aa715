#pragma once

#include "core/network/failures.h"

#include <QString>
#include <exception>
#include <optional>

class HttpError;

// A failure for screens that show a translated message: a text-table key, and the server's
// text when it should be shown instead.
struct AppFailure
{
    QString messageKey;
    std::optional<QString> message;
    std::optional<int> statusCode;
    bool retryable = false;

    // message when it is not blank, otherwise messageKey.
    QString displayMessage() const;
    bool operator==(const AppFailure &) const = default;
};

// Turns any error into an AppFailure.
class AppFailureMapper
{
public:
    static AppFailure from(const std::exception_ptr &error, const QString &fallbackKey);
    static AppFailure from(const Failure &failure, const QString &fallbackKey);
    static AppFailure fromTransportError(const HttpError &error, const QString &fallbackKey);
    // An error known only by its text.
    static AppFailure fromText(const QString &text, const QString &fallbackKey);
};
