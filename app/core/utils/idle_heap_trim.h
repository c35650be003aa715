#pragma once

#include <QElapsedTimer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// Hands the allocator's free memory back to the system a second after the window it is in last
// drew frames in quick succession (a scroll, an animation, a screen being built). Such work frees
// tens of MiB, most of it in the render thread's heap, that the C library would otherwise keep
// for the life of the program. Lone frames, such as a blinking text cursor's, neither trim nor
// put the trim off. Does nothing where the C library cannot trim its heap.
class IdleHeapTrim : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit IdleHeapTrim(QQuickItem *parent = nullptr);

    static constexpr int idleMs = 1000;
    // Frames closer together than this are busy drawing.
    static constexpr int busyFrameGapMs = 100;

signals:
    // After each trim.
    void trimmed();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void frameDrawn();
    void trimHeap();

    QTimer m_idle;
    QElapsedTimer m_sinceFrame;
    QMetaObject::Connection m_frames;
};
