/*
 * Defines each extras key once, so that the code writing an entry and the code reading it use the
 * same text; as inline variables, the constants are one object each across all translation units.
 */
#pragma once

#include <QString>

// Keys of the request extras that callers and interceptors share.
namespace RequestExtras {
inline const QString skipSessionAuth = QStringLiteral("skipSessionAuth");
inline const QString noShopId = QStringLiteral("no_shop_id");
inline const QString crashRequestHeaders = QStringLiteral("crash_req_headers");
inline const QString crashRequestBody = QStringLiteral("crash_req_body");
inline const QString monitoringStartMs = QStringLiteral("monitoring_start_ms");
inline const QString sessionErrorHandled = QStringLiteral("session_error_handled");
inline const QString tokenRefreshRetried = QStringLiteral("token_refresh_retried");
inline const QString formClone = QStringLiteral("_fd_clone");
} // namespace RequestExtras
