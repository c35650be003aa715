/*
 * Applies the title-bar theme through two filters: the window's own events show when a native
 * window appears, and the application's native messages show when colours change. Both end in the
 * same call, and both let events pass on.
 */
#include "windows/title_bar_follower.h"

#include "windows/title_bar.h"

#include <QCoreApplication>
#include <QPlatformSurfaceEvent>

TitleBarFollower::TitleBarFollower(QWindow *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
    // A native window that exists already sends no creation event, so it is themed here.
    if (window->handle())
        apply();
}

TitleBarFollower::~TitleBarFollower()
{
    if (auto *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool TitleBarFollower::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    // winId() would create a missing native window, hence the handle test.
    if (eventType != "windows_generic_MSG" || !m_window || !m_window->handle())
        return false;
    void *target = TitleBarThemeChangeTarget(message);
    if (target && target == reinterpret_cast<void *>(m_window->winId()))
        apply();
    return false;
}

bool TitleBarFollower::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::PlatformSurface &&
        static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceCreated)
        apply();
    return QObject::eventFilter(watched, event);
}

void TitleBarFollower::apply()
{
    ApplyTitleBarTheme(reinterpret_cast<void *>(m_window->winId()));
}
