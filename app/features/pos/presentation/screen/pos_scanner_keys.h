#pragma once

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <chrono>

// Tells a barcode scanner's typing from a person's in one window, whatever item has the keys: a
// scan is a burst of at least `minimumLength` characters, each within `burstGap` of the one
// before, ending with Enter. While active, each character key is held back until it is clear
// that no scan follows (the next key is slower, or any other key, click or touch comes), and is
// then handed on unchanged; the characters of a scan and its Enter reach no item.
class PosScannerKeys : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    static constexpr std::chrono::milliseconds burstGap{50};
    static constexpr qsizetype minimumLength = 4;

    explicit PosScannerKeys(QObject *parent = nullptr);
    ~PosScannerKeys() override;

    QQuickWindow *window() const { return qobject_cast<QQuickWindow *>(m_window); }
    void setWindow(QQuickWindow *window);
    bool active() const { return m_active; }
    void setActive(bool active);

signals:
    void windowChanged();
    void activeChanged();
    void scanned(const QString &code);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct HeldKey
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };

    bool onKeyPress(const QKeyEvent &event);
    bool onKeyRelease(const QKeyEvent &event);
    // Hands the held keys on to the window as they came.
    void release();

    // Held as a QWindow: the filter still sees events while the window's destructor runs, when
    // the object is no longer a QQuickWindow.
    QPointer<QWindow> m_window;
    bool m_active = false;
    QList<HeldKey> m_held;
    // Keys whose press was held back (and handed on, or taken as a scan): their own release is
    // not handed on again.
    QList<int> m_pendingReleases;
    QElapsedTimer m_sinceLastKey;
    QTimer m_releaseTimer;
    bool m_replaying = false;
};
