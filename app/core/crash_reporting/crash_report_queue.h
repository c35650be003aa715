#pragma once

#include "core/crash_reporting/crash_report.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// Crash reports waiting for upload, oldest first, kept in the settings store so they survive
// restarts. Operations of every queue of the process run one at a time, in call order.
class CrashReportQueue
{
public:
    static QString storageKey() { return QStringLiteral("crash_report_queue_v1"); }
    static constexpr int capacity = 20;

    QCoro::Task<QList<CrashReport>> load();
    // Replaces a report with the same id, appends, keeps the newest `capacity`.
    QCoro::Task<void> enqueue(CrashReport report);
    QCoro::Task<void> remove(QString reportId);

    // The stored text read back; an unreadable entry is skipped, an unreadable text is empty.
    static QList<CrashReport> decode(const QString &stored);
    static QString encode(const QList<CrashReport> &reports);

private:
    static QCoro::Task<void> save(QList<CrashReport> reports);
};
