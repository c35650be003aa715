#pragma once

#include <QElapsedTimer>
#include <QMetaObject>
#include <QtGlobal>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

class QQuickWindow;

// What the benchmarks of shown screens share: frames, resident memory, the minimal Qt Quick
// window they compare against, and the percentiles they report.

// The resident set of this process, in KiB; -1 when it cannot be read.
qint64 residentKiB();

// The value at that share (0.95 for the 95th percentile) of the sorted values; 0 for none.
double percentile(std::vector<double> values, double share);
// The middle value, for an even number of values the mean of the two middle ones; 0 for none.
double median(std::vector<double> values);

// Runs the event loop until the condition holds (false when timeoutMs passed first). It sleeps
// only until the next event: QTest's waits poll every 10 ms, which would land in the times taken.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs);

// Asks for a frame and waits (up to 2 s) until the window has put it on screen.
void waitForFrame(QQuickWindow *window);

// The resident set once the window has drawn nothing for idleMs and half a second more: the
// client's idle heap trim (IdleHeapTrim::idleMs) has run by then.
qint64 residentKiBAtRest(int idleMs);

// Starts quillo-minimal-window (next to this program) in its own process, drawn with the renderer
// this program's windows draw with, and returns its resident set in KiB; -1 when it did not
// answer. Call once this program has made its window.
qint64 minimalWindowKiB();
// Prints the client's resident set with the tab open at rest next to the minimal window's, their
// ratio (0 when the minimal window did not answer) and the renderer both drew with.
void printMemoryAgainstMinimal(qint64 clientKiB, qint64 minimalKiB);

// The cores a process (0: this one) may run on, as taskset lists them ("6-7", "0-3,5"); "?" when
// they cannot be read.
QByteArray coresOf(qint64 pid = 0);

// Prints the renderer this program's windows draw with, the cores it may run on and the
// machine's load average (1 and 5 minutes), under `when`; call at the start and the end of a run.
// From the second call on it also prints how busy those cores were since the first call, and how
// much of that was this program: the load average counts work on every core, and taskset keeps
// this program on its cores but other programs are not kept off them.
void printMachineLoad(const char *when);
// The same (the cores' use too) without the renderer, for a benchmark that draws nothing.
void printCoresAndLoad(const char *when);

// Records every frame the window puts on screen while it lives: the frame's work (from
// synchronising the scene to the swap), in ms; and apart, the work of each frame that showed a
// change marked with markChange(). The frames between (an animation's, or frames asked for with
// nothing new to draw) can cost next to nothing with a renderer that draws only what changed, so
// they do not stand for a change's cost.
class FrameRecorder
{
public:
    explicit FrameRecorder(QQuickWindow *window);
    ~FrameRecorder();
    FrameRecorder(const FrameRecorder &) = delete;
    FrameRecorder &operator=(const FrameRecorder &) = delete;

    // Read them once the frames of interest are on screen.
    const std::vector<double> &workMs() const { return m_workMs; }
    const std::vector<double> &changeWorkMs() const { return m_changeWorkMs; }

    // The next frame synchronised from now on shows a change about to be made. Call on the GUI
    // thread just before making it.
    void markChange() { m_changePending = true; }

private:
    QElapsedTimer m_frameClock;
    bool m_frameStarted = false;
    std::atomic<bool> m_changePending = false;
    bool m_changeFrame = false;
    std::vector<double> m_workMs;
    std::vector<double> m_changeWorkMs;
    QMetaObject::Connection m_synchronizing;
    QMetaObject::Connection m_swapped;
};

// How long after a start something took to reach the screen.
struct ShownFrame
{
    double ms = 0;
    // Frames put on screen from the start up to and including the one that showed it.
    int frames = 0;
};

// Times from a start to the first frame on screen for which a condition held when the frame
// was taken from the scene. The condition runs while the scene is synchronised (the GUI thread
// waits then), so it may read items and models.
class ShownFrameTimer
{
public:
    explicit ShownFrameTimer(QQuickWindow *window);
    ~ShownFrameTimer();
    ShownFrameTimer(const ShownFrameTimer &) = delete;
    ShownFrameTimer &operator=(const ShownFrameTimer &) = delete;

    // Starts the clock; from now on each frame checks `shown`.
    void start(std::function<bool()> shown);
    // Since the start.
    double elapsedMs() const { return double(m_clock.nsecsElapsed()) / 1e6; }
    // Runs events until a frame showed it (none after timeoutMs), asking for frames meanwhile.
    std::optional<ShownFrame> wait(int timeoutMs = 5000);

private:
    QQuickWindow *m_window;
    QElapsedTimer m_clock;
    std::function<bool()> m_shown;
    std::atomic<bool> m_watching = false;
    bool m_inFrame = false;
    int m_frames = 0;
    std::atomic<bool> m_done = false;
    ShownFrame m_result;
    QMetaObject::Connection m_synchronizing;
    QMetaObject::Connection m_swapped;
};
