/*
 * Trims the C library's heap once busy drawing has stopped. Each frame swap of the item's window
 * reaches frameDrawn, which restarts the idle timer when frames come close together, and the
 * timer's end runs trimHeap.
 */
#include "core/utils/idle_heap_trim.h"

#include <QQuickWindow>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

IdleHeapTrim::IdleHeapTrim(QQuickItem *parent)
    : QQuickItem(parent)
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleMs);
    connect(&m_idle, &QTimer::timeout, this, &IdleHeapTrim::trimHeap);
}

void IdleHeapTrim::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if (change != ItemSceneChange)
        return;
    // Frames of the window being left must no longer count.
    disconnect(m_frames);
    m_idle.stop();
    if (data.window) {
        // Swaps are reported from the render thread; they are counted on this item's thread.
        m_frames = connect(data.window, &QQuickWindow::frameSwapped, this,
                           &IdleHeapTrim::frameDrawn, Qt::QueuedConnection);
    }
}

void IdleHeapTrim::frameDrawn()
{
    // The first frame has no earlier one to measure from, so it counts as lone.
    const bool busy = m_sinceFrame.isValid() && m_sinceFrame.elapsed() < busyFrameGapMs;
    m_sinceFrame.start();
    if (busy)
        m_idle.start();
}

void IdleHeapTrim::trimHeap()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    emit trimmed();
}
