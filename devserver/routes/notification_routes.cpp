/*
 * Serves a fixed set of six demo notifications through one GET route. The rows are built and
 * sorted once, when the route is registered, and the handler keeps its own copy of the finished
 * JSON array. Each request then passes the sign-in check and gets the first rows of that array, up
 * to its page limit. The store is used for the sign-in check alone, so the rows do not depend on
 * who asks.
 */
#include "auth/request_auth.h"
#include "demo_store.h"
#include "dev_server.h"
#include "envelope.h"
#include "routes/routes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <vector>

namespace notification_routes_detail {
// A row before it becomes JSON. The age stays a number here so that the sort compares seconds and
// not date text.
struct DemoNotification
{
    QString id;
    QString type;
    // Seconds before `now`: a larger value is an older row, and 0 would be the moment itself.
    qint64 ageSeconds;
    // The shape follows `type`: the two order types carry orderPayload's members, "MilkCollected"
    // carries milkPayload's.
    QJsonObject data;
};

QJsonObject orderPayload(const QString &title, const QString &message)
{
    return {{QStringLiteral("title"), title}, {QStringLiteral("message"), message}};
}

// All eight parameters are strings, so two swapped arguments still compile; note that the amount
// comes before the snf. The values are display texts with their units in them, such as "5 L" or
// "4.5%".
QJsonObject milkPayload(const QString &animal, const QString &quantity, const QString &fat,
                        const QString &amount, const QString &snf, const QString &rate,
                        const QString &date, const QString &shift)
{
    return {{QStringLiteral("animal"), animal}, {QStringLiteral("quantity"), quantity},
            {QStringLiteral("fat"), fat},       {QStringLiteral("amount"), amount},
            {QStringLiteral("snf"), snf},       {QStringLiteral("rate"), rate},
            {QStringLiteral("date"), date},     {QStringLiteral("shift"), shift}};
}

// The demo notifications, newest first, dated back from `now`.
QJsonArray demoNotifications(const QDateTime &now)
{
    constexpr qint64 hour = 3600;
    constexpr qint64 day = 24 * hour;
    const QString delivered = QStringLiteral("OrderDelivered");
    const QString preparing = QStringLiteral("OrderPreparing");
    const QString milk = QStringLiteral("MilkCollected");
    // Neither the ids nor the entries run in order of age, so a new item can go anywhere in the
    // list; the sort below places it.
    std::vector<DemoNotification> items{
        {QStringLiteral("1"), delivered, 4 * day,
         orderPayload(QStringLiteral("Order delivered"),
                      QStringLiteral("Your order DRY49728 has been delivered. Enjoy!"))},
        {QStringLiteral("2"), preparing, 4 * day,
         orderPayload(QStringLiteral("Order is being prepared"),
                      QStringLiteral("Your order DRY49728 is now being prepared."))},
        {QStringLiteral("3"), milk, 21 * day,
         milkPayload(QStringLiteral("Buffalo"), QStringLiteral("5 L"), QStringLiteral("5%"),
                     QStringLiteral("175.25"), QStringLiteral("8%"), QStringLiteral("34.05"),
                     QStringLiteral("2026-05-26"), QStringLiteral("Morning"))},
        {QStringLiteral("4"), delivered, 1 * day,
         orderPayload(QStringLiteral("Order delivered"),
                      QStringLiteral("Your order DRY51234 has been delivered successfully."))},
        {QStringLiteral("5"), preparing, 8 * hour,
         orderPayload(QStringLiteral("Order is being prepared"),
                      QStringLiteral("Your order DRY51235 is currently being packed."))},
        {QStringLiteral("6"), milk, 5 * day,
         milkPayload(QStringLiteral("Cow"), QStringLiteral("8 L"), QStringLiteral("4.5%"),
                     QStringLiteral("280.00"), QStringLiteral("8.5%"), QStringLiteral("35.00"),
                     QStringLiteral("2026-06-10"), QStringLiteral("Evening"))},
    };
    // Gives the ids 5 (8 hours), 4 (1 day), 1 and 2 (4 days each), 6 (5 days), 3 (21 days). Items
    // 1 and 2 tie, and the stable sort keeps them as listed, so the delivered row stays ahead of
    // the preparing one.
    std::stable_sort(items.begin(), items.end(),
                     [](const DemoNotification &left, const DemoNotification &right) {
                         return left.ageSeconds < right.ageSeconds;
                     });
    QJsonArray rows;
    for (const DemoNotification &item : items) {
        // The age is subtracted from `now` here: for 12:00 UTC, item 5 at 8 * 3600 = 28800 seconds
        // gets 04:00 UTC of the same day.
        rows.append(QJsonObject{{QStringLiteral("id"), item.id},
                                {QStringLiteral("type"), item.type},
                                {QStringLiteral("createdAt"),
                                 now.addSecs(-item.ageSeconds).toUTC().toString(Qt::ISODateWithMs)},
                                {QStringLiteral("data"), item.data}});
    }
    return rows;
}
} // namespace notification_routes_detail

// GET /notifications: the signed-in user's newest notifications, at most "limit" of them. The
// answer holds the list and its paging beside "success" (not inside "data"): "notifications",
// "hasMore", "nextCursor" (the last sent id while more remain, else null) and "totalCount".
// Every user sees the same demo items, dated back from the moment the service started.
void registerNotificationRoutes(DevServer &server, DemoStore &store)
{
    namespace d = notification_routes_detail;
    // Built outside the handler, so "createdAt" stays the same from one request to the next. The
    // lambda copies the array because this local ends with the function; the store is captured by
    // reference and must outlive the route.
    const QJsonArray all = d::demoNotifications(QDateTime::currentDateTimeUtc());
    server.addRoute(
        HttpMethod::Get, QStringLiteral("/notifications"),
        [&store, all](const DevRequest &request) {
            const auto auth = RequestAuth::check(request, store);
            if (!auth)
                return auth.failure();
            const int limit = Envelope::pageLimit(request);
            QJsonArray sent;
            for (qsizetype index = 0; index < all.size() && index < limit; ++index)
                sent.append(all.at(index));
            const bool hasMore = all.size() > sent.size();
            // With a limit of 4 the ids 5, 4, 1 and 2 are sent, so the cursor is "2"; with a limit
            // of 6 nothing remains and it is null. Reading the last row needs at least one sent
            // row, so the limit must be 1 or more.
            const QJsonValue nextCursor =
                hasMore ? sent.last().toObject().value(QStringLiteral("id")) : QJsonValue();
            return DevResponse{200, QJsonObject{{QStringLiteral("success"), true},
                                                {QStringLiteral("notifications"), sent},
                                                {QStringLiteral("hasMore"), hasMore},
                                                {QStringLiteral("nextCursor"), nextCursor},
                                                {QStringLiteral("totalCount"), all.size()}}};
        });
}
