#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>

class QWindow;

// Paces the frames of windows drawn by Qt Quick's software renderer to their screen's rate. That
// renderer has no vertical sync to wait on, and the client asks for frames without an idle wait,
// so an animation that asks for its next frame as each is drawn (Qt's animators, some controls'
// indicators) would draw as fast as the processor goes. A frame asked for at least one display
// frame after the window's last is drawn at once; an earlier one waits for the rest of that
// display frame. Install it as the application's event filter.
class SoftwareFramePacer : public QObject
{
public:
    explicit SoftwareFramePacer(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct WindowFrames
    {
        QElapsedTimer sinceLast;
        bool deferred = false;
    };
    void defer(QWindow *window, WindowFrames &frames, qint64 waitNs);

    QHash<QWindow *, WindowFrames> m_windows;
};
