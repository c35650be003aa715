#pragma once

#include "core/network/failures.h"
#include "platform/http/http_request.h"

#include <QtGlobal>
#include <exception>
#include <optional>

class AuthLocalProvider;

// What the customer book's and the credit book's calls share: every call names the session's
// active shop, and an answer that cannot be read is the service's fault.
namespace ShopScopedCalls {

// A request with the shop as "shopId".
HttpRequest request(const char *method, QString path, qint64 shopId, HttpBody body = {});
// Adds a list's "search": trimmed, percent-encoded so that "+", "&" and "#" reach the service as
// typed; nothing for a blank text.
void addSearch(HttpRequest &request, const QString &search);

// The session's active shop as a whole number; none without a session or a shop, or when the
// shop id is not a number. There is no fallback shop.
std::optional<qint64> activeShop(const AuthLocalProvider *session);
// A call refused because no shop is active: the text table's "no shop selected".
Failure noShopSelected();
// An answer that could not be read: the reason goes to the log, the user sees the service
// error text.
Failure unreadableAnswer(const std::exception &error);

} // namespace ShopScopedCalls
