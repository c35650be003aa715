/*
 * Measures shown windows and the machine they run on: frame work, time until something is on
 * screen, resident memory and core use, and prints the figures. The two frame classes pair
 * beforeSynchronizing with the frameSwapped that follows, through direct connections that run on
 * the thread drawing the frame, while their callers stay on the GUI thread. The waiting functions
 * keep the event loop running so that frames and timers go on. Core use is the difference between
 * two readings of the kernel's counters, the first of which is kept for the life of the program.
 */
#include "window_bench.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <cstdio>
#include <sched.h>

namespace {
// The software renderer can be chosen in the environment or by a call in the program, so both are
// asked.
bool drawsWithSoftwareRenderer()
{
    return qgetenv("QT_QUICK_BACKEND") == "software" ||
           QQuickWindow::sceneGraphBackend() == u"software";
}

// The cores this process may run on (taskset's choice).
int allowedCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    return sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : -1;
}

QString rendererName()
{
    if (drawsWithSoftwareRenderer())
        return QStringLiteral("Qt Quick's software renderer");
    const QByteArray chosen = qgetenv("QSG_RHI_BACKEND");
    return QStringLiteral("OpenGL (Qt's default%1)")
        .arg(chosen.isEmpty() ? QString()
                              : QStringLiteral(", QSG_RHI_BACKEND=") + QString::fromLatin1(chosen));
}

// "N cores (list); load average A (1 min), B (5 min)" for the cores this program may run on.
QByteArray coresAndLoad()
{
    QFile loadAverage(QStringLiteral("/proc/loadavg"));
    // The file starts with the 1, 5 and 15 minute averages, separated by spaces; the first two are
    // used, and an unreadable file prints "?" for both.
    const QList<QByteArray> loads = loadAverage.open(QIODevice::ReadOnly)
                                        ? loadAverage.readAll().split(' ')
                                        : QList<QByteArray>();
    return QByteArray::number(allowedCores()) + " cores (" + coresOf() + "); load average " +
           (loads.size() > 1 ? loads.at(0) : "?") + " (1 min), " +
           (loads.size() > 1 ? loads.at(1) : "?") + " (5 min)";
}

// Clock ticks spent on the cores this process may run on, and by this process itself.
struct CoreTicks
{
    qint64 busy = 0;  // every program's work on those cores
    qint64 total = 0; // busy and idle
    qint64 own = 0;   // this process's work, on whichever core
};

// Returns zeros when the affinity cannot be read; coreUseSince() then finds no elapsed ticks and
// says so instead of dividing by zero.
CoreTicks coreTicksNow()
{
    CoreTicks ticks;
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) != 0)
        return ticks;
    QFile stat(QStringLiteral("/proc/stat"));
    if (stat.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : stat.readAll().split('\n')) {
            // "cpuN user nice system idle iowait irq softirq steal ..."
            if (!line.startsWith("cpu") || line.startsWith("cpu "))
                continue;
            const QList<QByteArray> fields = line.simplified().split(' ');
            bool isCore = false;
            const int core = fields.constFirst().mid(3).toInt(&isCore);
            // Nine fields are the name and the eight counters read below. Cores this process may
            // not run on are left out, so the totals describe only its own.
            if (!isCore || fields.size() < 9 || core >= CPU_SETSIZE || !CPU_ISSET(core, &cores))
                continue;
            // Time waiting for I/O counts as idle, since the core was free for other work.
            const qint64 idle = fields.at(4).toLongLong() + fields.at(5).toLongLong();
            qint64 busy = 0;
            // User, nice, system, irq, softirq and steal. The guest columns after them are left
            // out because the kernel already includes guest time in user and nice.
            for (int field : {1, 2, 3, 6, 7, 8})
                busy += fields.at(field).toLongLong();
            ticks.busy += busy;
            ticks.total += busy + idle;
        }
    }
    QFile own(QStringLiteral("/proc/self/stat"));
    if (own.open(QIODevice::ReadOnly)) {
        // The fields after the command's closing bracket; utime and stime are the 12th and 13th.
        const QByteArray text = own.readAll();
        // The command name may itself hold spaces and brackets, so the fields are counted from the
        // last closing bracket; the first one after it is the process state.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 12)
            ticks.own = fields.at(11).toLongLong() + fields.at(12).toLongLong();
    }
    return ticks;
}

// "cores 6-7 busy 63 % of the time since the start: this program 41 %, other programs (the display
// server among them) 22 %"
QByteArray coreUseSince(const CoreTicks &start)
{
    // The shares are of all ticks on all the allowed cores. If two cores passed 2000 ticks
    // together, 1260 of them busy and 820 this program's, the line says 63 %, 41 % and 22 %.
    const CoreTicks now = coreTicksNow();
    const double total = double(now.total - start.total);
    if (total <= 0)
        return "the cores' use could not be read";
    const auto percent = [total](qint64 ticks) {
        return QByteArray::number(100.0 * double(ticks) / total, 'f', 0) + " %";
    };
    const qint64 busy = now.busy - start.busy;
    // The two counters come from different files read one after the other, so own work can come
    // out slightly above busy; the cap keeps the other programs' share from going negative.
    const qint64 own = std::min(now.own - start.own, busy);
    return "cores " + coresOf() + " busy " + percent(busy) + " of the time since the start: " +
           "this program " + percent(own) + ", other programs (the display server among them) " +
           percent(busy - own);
}
} // namespace

qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // A line such as "VmRSS:   153600 kB" gives 153600: the label's six characters are cut, then
    // the first word is taken.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLongLong();
    }
    return -1;
}

QByteArray coresOf(qint64 pid)
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(pid_t(pid), sizeof cores, &cores) != 0)
        return "?";
    QByteArrayList runs;
    // Each round finds a set core and stretches it to the end of its run: for 0, 1, 2, 3 and 5 the
    // first run is "0-3", the search goes on at 4, and "5" stands alone.
    for (int core = 0; core < CPU_SETSIZE; ++core) {
        if (!CPU_ISSET(core, &cores))
            continue;
        int last = core;
        while (last + 1 < CPU_SETSIZE && CPU_ISSET(last + 1, &cores))
            ++last;
        runs.append(last == core ? QByteArray::number(core)
                                 : QByteArray::number(core) + '-' + QByteArray::number(last));
        core = last;
    }
    return runs.join(',');
}

// The values come as a copy, so sorting leaves the caller's order alone. The position is rounded
// down: 10 values at 0.95 give 9.5, so index 9, the largest. A share of 1 would give 10 and is
// capped to 9.
double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = std::min(values.size() - 1, std::size_t(share * double(values.size())));
    return values[index];
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // For 4, 1, 3, 2 the sorted middle index is 2, and the result is the mean of 2 and 3, 2.5.
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QTimer wake; // the loop is woken at the deadline even when nothing else happens
    // A coarse timer may fire a little before the deadline; the loop would then go back to sleep
    // with nothing left to wake it.
    wake.setTimerType(Qt::PreciseTimer);
    wake.setSingleShot(true);
    wake.start(timeoutMs);
    // The condition is tested before the deadline, so one that already holds returns without
    // running any event, and one that came true in the last round still counts.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // processEvents() does not delete objects handed to deleteLater() when no outer loop is
        // running, so they are deleted here; otherwise they would pile up during the wait and
        // weigh on the memory measured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void waitForFrame(QQuickWindow *window)
{
    bool swapped = false;
    // Declared after the flag and so destroyed before it: after a timeout, a swap still queued is
    // dropped with its receiver and cannot write to a flag that is gone.
    QObject receiver; // the swap is told to this thread by an event
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &receiver, [&] { swapped = true; },
        Qt::QueuedConnection);
    window->update();
    (void)waitUntil([&] { return swapped; }, 2000);
}

// The condition never holds, so this always waits the full time, but with events running: timers
// that fire when the program is idle could not do so during a plain sleep.
qint64 residentKiBAtRest(int idleMs)
{
    (void)waitUntil([] { return false; }, idleMs + 500);
    return residentKiB();
}

qint64 minimalWindowKiB()
{
    QProcess minimal;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Like for like: Qt's default for a window that does not choose would be OpenGL.
    if (drawsWithSoftwareRenderer())
        environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    minimal.setProcessEnvironment(environment);
    minimal.start(QCoreApplication::applicationDirPath() + QLatin1String("/quillo-minimal-window"),
                  {});
    // False also when the program could not be started. Output that is not a whole number gives -1
    // as well.
    if (!minimal.waitForFinished(60000))
        return -1;
    bool ok = false;
    const qint64 kib = minimal.readAllStandardOutput().trimmed().toLongLong(&ok);
    return ok ? kib : -1;
}

// With Qt's threaded render loop both handlers run on the render thread, so a direct connection is
// needed to time the frame where it is drawn; a queued one would add the GUI thread's delay.
FrameRecorder::FrameRecorder(QQuickWindow *window)
{
    m_synchronizing = QObject::connect(
        window, &QQuickWindow::beforeSynchronizing, window,
        [this] {
            m_frameClock.start();
            m_frameStarted = true;
            // Reads and clears the mark in one step, so a mark counts for one frame only, and one
            // set during the rest of this frame waits for the next.
            m_changeFrame = m_changePending.exchange(false);
        },
        Qt::DirectConnection);
    m_swapped = QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [this] {
            // A recorder made in the middle of a frame sees its swap without its start; such a
            // swap is skipped because the clock holds no start for it.
            if (m_frameStarted) {
                const double workMs = double(m_frameClock.nsecsElapsed()) / 1e6;
                m_workMs.push_back(workMs);
                if (m_changeFrame)
                    m_changeWorkMs.push_back(workMs);
            }
            m_frameStarted = false;
        },
        Qt::DirectConnection);
}

FrameRecorder::~FrameRecorder()
{
    QObject::disconnect(m_synchronizing);
    QObject::disconnect(m_swapped);
}

ShownFrameTimer::ShownFrameTimer(QQuickWindow *window)
    : m_window(window)
{
    // The answer is kept for the swap of the same frame. Before start() the watch is off, so the
    // still empty condition is not called.
    m_synchronizing = QObject::connect(
        window, &QQuickWindow::beforeSynchronizing, window,
        [this] { m_inFrame = m_watching && m_shown(); }, Qt::DirectConnection);
    m_swapped = QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [this] {
            if (!m_watching || m_done)
                return;
            ++m_frames;
            if (m_inFrame) {
                // If the third frame since the start is the first to show it, swapped after 48.2
                // ms, the result is 48.2 and 3. It is written before m_done, so whoever sees
                // m_done set finds it complete.
                m_result = {double(m_clock.nsecsElapsed()) / 1e6, m_frames};
                m_done = true;
            }
        },
        Qt::DirectConnection);
}

ShownFrameTimer::~ShownFrameTimer()
{
    QObject::disconnect(m_synchronizing);
    QObject::disconnect(m_swapped);
}

void ShownFrameTimer::start(std::function<bool()> shown)
{
    m_shown = std::move(shown);
    m_done = false;
    m_inFrame = false;
    m_frames = 0;
    m_clock.start();
    // Set last: a frame drawn meanwhile ignores the timer until the condition, the counters and
    // the clock are ready.
    m_watching = true;
}

std::optional<ShownFrame> ShownFrameTimer::wait(int timeoutMs)
{
    QEventLoop loop;
    // Keeps frames coming (a frame that changes nothing still checks) until one showed it.
    const auto nextFrame = QObject::connect(m_window, &QQuickWindow::frameSwapped, &loop, [&] {
        if (m_done)
            loop.quit();
        else
            m_window->update();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    m_window->update();
    // The thing may have been shown between start() and here, and the loop would then wait for
    // nothing. A swap after this check is still delivered to the loop, since the connection was
    // made before it.
    if (!m_done)
        loop.exec();
    QObject::disconnect(nextFrame);
    // Frames go on after this returns; switching the watch off keeps them from calling a condition
    // that may refer to the caller's local variables.
    m_watching = false;
    if (!m_done)
        return std::nullopt;
    return m_result;
}

// The ratio is taken from the KiB values, not the rounded MiB: 153600 against 61440 prints 150
// MiB, 60 MiB and 2.50. A minimal window of -1 prints 0 MiB and 0.00.
void printMemoryAgainstMinimal(qint64 clientKiB, qint64 minimalKiB)
{
    std::printf("Memory: client with the tab open, at rest %lld MiB; minimal Qt Quick window "
                "%lld MiB; ratio %.2f (both drawn with %s)\n",
                clientKiB / 1024, minimalKiB / 1024,
                minimalKiB > 0 ? double(clientKiB) / double(minimalKiB) : 0.0,
                qPrintable(rendererName()));
}

namespace {
// From the second call on, how busy this program's cores were since the first call.
void printCoreUseSinceFirstCall(const char *when)
{
    // One reading shared by both print functions below, whichever is called first; it is never
    // renewed, so each later line covers the whole time since then.
    static std::optional<CoreTicks> first;
    if (first)
        std::printf("%s: %s\n", when, coreUseSince(*first).constData());
    else
        first = coreTicksNow();
}
} // namespace

void printMachineLoad(const char *when)
{
    std::printf("%s: drawn with %s; %s\n", when, qPrintable(rendererName()),
                coresAndLoad().constData());
    printCoreUseSinceFirstCall(when);
    std::fflush(stdout);
}

void printCoresAndLoad(const char *when)
{
    std::printf("%s: %s\n", when, coresAndLoad().constData());
    printCoreUseSinceFirstCall(when);
    std::fflush(stdout);
}
