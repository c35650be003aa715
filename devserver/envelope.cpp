/*
 * Builds the JSON replies that handlers send back, starting from plain data, rows or field errors.
 * The paging path reads page and limit from the query, copies that slice of the rows and hands it
 * to pageOf, which wraps it through ok and then adds the totals. Nothing is kept between calls.
 */
#include "envelope.h"

#include <algorithm>

namespace {
int envelopePositiveQueryInt(const DevRequest &request, const QString &name, int fallback)
{
    bool ok = false;
    // A missing item, text such as "2x" and a number too large for int all leave ok false, so they
    // end in the fallback just as 0 and -3 do.
    const int value = request.queryValue(name).trimmed().toInt(&ok);
    return ok && value > 0 ? value : fallback;
}
} // namespace

DevResponse Envelope::ok(const QJsonValue &data, const QString &message, int status)
{
    QJsonObject body{{QStringLiteral("success"), true}};
    if (!message.isEmpty())
        body.insert(QStringLiteral("message"), message);
    body.insert(QStringLiteral("data"), data);
    return {status, body};
}

DevResponse Envelope::page(const QJsonArray &rows, const DevRequest &request, int defaultLimit)
{
    const int page = pageNumber(request);
    const int limit = pageLimit(request, defaultLimit);
    QJsonArray pageRows;
    // Widened before multiplying, since a huge page number times the limit would overflow int.
    // Page 3 with limit 20 starts at index 40 and ends before 60.
    const qsizetype first = qsizetype(page - 1) * limit;
    for (qsizetype index = first; index < rows.size() && index < first + limit; ++index)
        pageRows.append(rows.at(index));
    return pageOf(pageRows, rows.size(), page, limit);
}

int Envelope::pageNumber(const DevRequest &request)
{
    return envelopePositiveQueryInt(request, QStringLiteral("page"), 1);
}

DevResponse Envelope::pageOf(const QJsonArray &pageRows, qsizetype total, int page, int limit)
{
    // Rounds up: 41 rows at limit 20 give 60 / 20 = 3 pages, and no rows give 0. The limit must be
    // above zero, as it divides.
    const qsizetype totalPages = (total + limit - 1) / limit;
    DevResponse response = ok(pageRows);
    response.body.insert(QStringLiteral("meta"),
                         QJsonObject{{QStringLiteral("total"), total},
                                     {QStringLiteral("page"), page},
                                     {QStringLiteral("totalPages"), totalPages}});
    return response;
}

int Envelope::pageLimit(const DevRequest &request, int defaultLimit)
{
    // The cap comes last, so it also cuts a defaultLimit above it.
    return std::min(envelopePositiveQueryInt(request, QStringLiteral("limit"), defaultLimit),
                    maxPageLimit);
}

DevResponse Envelope::error(int status, const QString &message, const QJsonObject &errors)
{
    QJsonObject body{{QStringLiteral("success"), false}, {QStringLiteral("message"), message}};
    if (!errors.isEmpty())
        body.insert(QStringLiteral("errors"), errors);
    return {status, body};
}

DevResponse Envelope::validationFailed(const QJsonObject &errors)
{
    return error(422, QStringLiteral("Validation failed"), errors);
}
