/*
 * Keeps the latest screen path in one process-wide optional behind a mutex, so that threads can
 * update and read it concurrently.
 */
#include "core/crash_reporting/crash_screen_tracker.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex crashScreenTrackerMutex;
std::optional<QString> crashScreenTrackerCurrent;
} // namespace

void CrashScreenTracker::update(const QString &path)
{
    if (path.isEmpty())
        return;
    QMutexLocker lock(&crashScreenTrackerMutex);
    crashScreenTrackerCurrent = path.left(maxPathLength);
}

void CrashScreenTracker::ensureInitial()
{
    QMutexLocker lock(&crashScreenTrackerMutex);
    if (!crashScreenTrackerCurrent || crashScreenTrackerCurrent->isEmpty())
        crashScreenTrackerCurrent = QStringLiteral("/splash");
}

std::optional<QString> CrashScreenTracker::current()
{
    QMutexLocker lock(&crashScreenTrackerMutex);
    // The copy is made while the lock is still held, so later updates do not touch what the caller
    // gets.
    return crashScreenTrackerCurrent;
}

void CrashScreenTracker::resetForTesting()
{
    QMutexLocker lock(&crashScreenTrackerMutex);
    crashScreenTrackerCurrent.reset();
}
