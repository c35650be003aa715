#pragma once

#include <QString>
#include <optional>

// One REST exchange, redacted, as crash reports show the last calls.
struct ApiBreadcrumb
{
    QString method;
    QString url;
    std::optional<int> statusCode;
    std::optional<QString> requestHeaders; // JSON text
    std::optional<QString> requestBody;
    std::optional<QString> responseHeaders; // JSON text
    std::optional<QString> responseBody;
    bool operator==(const ApiBreadcrumb &) const = default;
};
