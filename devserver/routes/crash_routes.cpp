/*
 * Registers one POST handler that validates a JSON crash report, answers a repeat by looking up
 * its reportId, and otherwise stamps the report and stores it.
 */
#include "demo_store.h"
#include "dev_server.h"
#include "envelope.h"
#include "routes/routes.h"

#include <QDateTime>

// POST /mobile-crashes: keeps the report in the "mobile_crashes" collection under its reportId.
// A report sent again (its first answer was lost) is accepted without a second copy.
void registerCrashRoutes(DevServer &server, DemoStore &store)
{
    server.addRoute(
        HttpMethod::Post, QStringLiteral("/mobile-crashes"), [&store](const DevRequest &request) {
            const QString collection = QStringLiteral("mobile_crashes");
            QJsonObject report = request.json();
            const QString reportId = report.value(QStringLiteral("reportId")).toString();
            // Both fields are checked before answering, so a body lacking both gets both errors in
            // one reply. toString() yields an empty string for a non-string value too, so a
            // numeric reportId such as 42 is refused.
            QJsonObject errors;
            if (reportId.isEmpty())
                errors.insert(QStringLiteral("reportId"), QStringLiteral("reportId is required"));
            if (report.value(QStringLiteral("errorMessage")).toString().isEmpty())
                errors.insert(QStringLiteral("errorMessage"),
                              QStringLiteral("errorMessage is required"));
            if (!errors.isEmpty())
                return Envelope::validationFailed(errors);
            // Looking up before inserting leaves the first copy and its receivedAt untouched. Only
            // the message tells the sender that this was a repeat.
            if (store.get(collection, reportId))
                return Envelope::created(QJsonObject{{QStringLiteral("reportId"), reportId}},
                                         QStringLiteral("Crash report already received"));
            // insert() replaces an existing key, so an id or receivedAt sent by the client is
            // overwritten here.
            report.insert(QStringLiteral("id"), reportId);
            report.insert(QStringLiteral("receivedAt"),
                          QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
            if (!store.insert(collection, report))
                return Envelope::error(500, QStringLiteral("Could not store the crash report"));
            return Envelope::created(QJsonObject{{QStringLiteral("reportId"), reportId}},
                                     QStringLiteral("Crash report received"));
        });
}
