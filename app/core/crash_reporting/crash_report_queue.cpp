/*
 * Keeps the crash reports waiting for upload as one JSON array in the settings store. Each
 * operation reads the whole text, changes the list and, where needed, writes it all back. Because
 * the write is awaited, two overlapping operations could overwrite each other's result, so load(),
 * enqueue() and remove() first take a QueueTurn and wait for the one before. Settings must be
 * loaded before the first use.
 */
#include "core/crash_reporting/crash_report_queue.h"

#include "core/storage/shared_pref.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QPromise>
#include <memory>
#include <optional>

Q_LOGGING_CATEGORY(lcCrashQueue, "app.crash.queue")

namespace crash_queue_detail {
// The end of the line of queue operations: each operation waits for the one before it.
std::optional<QFuture<void>> &lastTurn()
{
    // Static, so all CrashReportQueue objects share one line; none until the first operation.
    static std::optional<QFuture<void>> turn;
    return turn;
}

// This operation's place in line; finishing it (also by an exception) lets the next one run.
class QueueTurn
{
public:
    QueueTurn()
        : m_done(std::make_shared<QPromise<void>>())
    {
        m_done->start();
        // Taking the old end and becoming the new one happens without a suspension between, so
        // operations run in the order they were called.
        m_previous = std::exchange(lastTurn(), m_done->future());
    }
    // The turn is a local of the coroutine and survives its suspensions, so the next operation
    // starts only after an awaited save has ended.
    ~QueueTurn() { m_done->finish(); }
    QueueTurn(const QueueTurn &) = delete;
    QueueTurn &operator=(const QueueTurn &) = delete;

    std::optional<QFuture<void>> previous() const { return m_previous; }

private:
    std::shared_ptr<QPromise<void>> m_done;
    std::optional<QFuture<void>> m_previous;
};

QCoro::Task<void> waitForTurn(std::optional<QFuture<void>> previous)
{
    if (previous && !previous->isFinished())
        co_await *previous;
}
} // namespace crash_queue_detail

QCoro::Task<QList<CrashReport>> CrashReportQueue::load()
{
    crash_queue_detail::QueueTurn turn;
    co_await crash_queue_detail::waitForTurn(turn.previous());
    QList<CrashReport> reports = decode(SharedPref::getString(storageKey(), QString()));
    co_return reports;
}

QCoro::Task<void> CrashReportQueue::enqueue(CrashReport report)
{
    crash_queue_detail::QueueTurn turn;
    co_await crash_queue_detail::waitForTurn(turn.previous());
    QList<CrashReport> reports = decode(SharedPref::getString(storageKey(), QString()));
    // A report with an id already queued replaces the old entry and moves to the end as the
    // newest.
    reports.removeIf([&](const CrashReport &r) { return r.reportId == report.reportId; });
    reports.append(report);
    // The oldest reports stand at the front and are dropped first.
    while (reports.size() > capacity)
        reports.removeFirst();
    co_await save(reports);
}

QCoro::Task<void> CrashReportQueue::remove(QString reportId)
{
    crash_queue_detail::QueueTurn turn;
    co_await crash_queue_detail::waitForTurn(turn.previous());
    QList<CrashReport> reports = decode(SharedPref::getString(storageKey(), QString()));
    const qsizetype removed =
        reports.removeIf([&](const CrashReport &r) { return r.reportId == reportId; });
    // An unknown id changes nothing, so the write is saved.
    if (removed > 0)
        co_await save(reports);
}

QList<CrashReport> CrashReportQueue::decode(const QString &stored)
{
    if (stored.isEmpty())
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(stored.toUtf8(), &error);
    // A damaged text counts as an empty queue; it stays in the store until the next enqueue()
    // overwrites it.
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        qCWarning(lcCrashQueue).noquote() << "[CrashReporting] Ignoring an unreadable queue";
        return {};
    }
    QList<CrashReport> reports;
    int skipped = 0;
    for (const QJsonValue &entry : document.array()) {
        // One bad entry costs only itself. It disappears from the store when a later operation
        // saves the decoded list.
        std::optional<CrashReport> report =
            entry.isObject() ? CrashReport::fromJson(entry.toObject()) : std::nullopt;
        if (report)
            reports.append(std::move(*report));
        else
            ++skipped;
    }
    if (skipped > 0)
        qCWarning(lcCrashQueue).noquote()
            << "[CrashReporting] Dropped" << skipped << "unreadable queued report(s)";
    return reports;
}

QString CrashReportQueue::encode(const QList<CrashReport> &reports)
{
    // Joined by hand because a QJsonArray of objects would sort the keys and lose the order set by
    // toJson().
    QByteArray json = QByteArrayLiteral("[");
    for (const CrashReport &report : reports) {
        // Only the opening bracket makes the size 1, so the first report gets no comma: two
        // reports give [a,b], none give [].
        if (json.size() > 1)
            json += ',';
        json += report.toJson();
    }
    json += ']';
    return QString::fromUtf8(json);
}

QCoro::Task<void> CrashReportQueue::save(QList<CrashReport> reports)
{
    const QString text = encode(reports);
    co_await SharedPref::setString(storageKey(), text);
}
