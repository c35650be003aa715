#pragma once

#include "dev_request.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The service's answer shapes. Success: {"success": true, "message"?, "data"}. Paged list: the
// same with "meta" {"total", "page", "totalPages"}. Error: {"success": false, "message",
// "errors"?} where "errors" maps a field name to its message(s).
class Envelope
{
public:
    static constexpr int defaultPageLimit = 20;
    static constexpr int maxPageLimit = 500;

    // "data" with an optional "message".
    static DevResponse ok(const QJsonValue &data, const QString &message = {}, int status = 200);
    static DevResponse created(const QJsonValue &data, const QString &message = {})
    {
        return ok(data, message, 201);
    }

    // One page of rows chosen by the request's "page" (1-based) and "limit" query items. A
    // missing, malformed or non-positive page gives page 1; such a limit gives defaultLimit,
    // and limits above maxPageLimit are cut to it. A page past the end has no rows and still
    // reports the totals.
    static DevResponse page(const QJsonArray &rows, const DevRequest &request,
                            int defaultLimit = defaultPageLimit);
    // The request's "limit" and "page" as page() reads them.
    static int pageLimit(const DevRequest &request, int defaultLimit = defaultPageLimit);
    static int pageNumber(const DevRequest &request);
    // A page whose rows were chosen already, with "meta" for total rows of that limit.
    static DevResponse pageOf(const QJsonArray &pageRows, qsizetype total, int page, int limit);

    static DevResponse error(int status, const QString &message, const QJsonObject &errors = {});
    // 422 "Validation failed" with the field messages, the form the client summarises.
    static DevResponse validationFailed(const QJsonObject &errors);
};
