#pragma once

#include <QString>
#include <exception>
#include <optional>

class AuthLocalProvider;

// The text a failed delivery call shows: the service's or the order layer's message, the error
// model's offline or service text for a call without a verdict, else the text of `fallbackKey`.
QString deliveryFailureText(const std::exception_ptr &error, const QString &fallbackKey);

// A shop id as a whole number; none for an empty or non-numeric one.
std::optional<qint64> deliveryShopId(const QString &shopId);
// The same, or a ServerException with the "no shop selected" text.
qint64 deliveryShopIdOrThrow(const QString &shopId);
