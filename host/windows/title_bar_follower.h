#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWindow>

// Keeps a window's title bar in the user's light or dark app mode: applied whenever the native
// window is created and again when Windows announces a colour change. Qt does not do this by
// default.
class TitleBarFollower : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    explicit TitleBarFollower(QWindow *window);
    ~TitleBarFollower() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();

    QPointer<QWindow> m_window;
};
