/*
 * Limits each window to about one update per display frame by filtering its UpdateRequest events.
 * A request that comes too early is swallowed, and defer asks for it again once the rest of the
 * frame has passed.
 */
#include "software_frame_pacer.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <chrono>

namespace {
qint64 displayFrameNs(const QWindow &window)
{
    const QScreen *screen = window.screen();
    // A missing screen or a rate below 24 counts as 60 Hz, about 16.7 ms a frame.
    const qreal hz = screen && screen->refreshRate() >= 24 ? screen->refreshRate() : 60;
    return qint64(1e9 / hz);
}
} // namespace

SoftwareFramePacer::SoftwareFramePacer(QObject *parent)
    : QObject(parent)
{
}

bool SoftwareFramePacer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::UpdateRequest || !watched->isWindowType())
        return false;
    auto *window = static_cast<QWindow *>(watched);
    auto found = m_windows.find(window);
    if (found == m_windows.end()) {
        found = m_windows.insert(window, {});
        connect(window, &QObject::destroyed, this, [this, window] { m_windows.remove(window); });
    }
    WindowFrames &frames = *found;
    const qint64 frameNs = displayFrameNs(*window);
    if (frames.sinceLast.isValid() && frames.sinceLast.nsecsElapsed() < frameNs) {
        defer(window, frames, frameNs - frames.sinceLast.nsecsElapsed());
        return true;
    }
    frames.sinceLast.start();
    return false;
}

void SoftwareFramePacer::defer(QWindow *window, WindowFrames &frames, qint64 waitNs)
{
    // One pending timer answers all requests swallowed meanwhile.
    if (frames.deferred)
        return;
    frames.deferred = true;
    // Rounded up, since waking early would only defer the request again.
    const auto wait =
        std::chrono::ceil<std::chrono::milliseconds>(std::chrono::nanoseconds(waitNs));
    // With window as context, the timer does not fire after the window is destroyed.
    QTimer::singleShot(wait, Qt::PreciseTimer, window, [this, window] {
        m_windows[window].deferred = false;
        window->requestUpdate();
    });
}
