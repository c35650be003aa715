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
// before. Once a burst is that long it is a scan until its Enter, or until `scanEndPause` passes
// without a key (a scanner that sends no Enter, or one whose Enter comes late on a busy machine);
// its characters and its Enter reach no item. While active, each character key is held back
// until it is clear that no scan follows (the next key is slower, or any other key, click or
// touch comes), and is then handed on unchanged. Auto-repeated keys are a person's.
class PosScannerKeys : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    static constexpr std::chrono::milliseconds burstGap{50};
    static constexpr std::chrono::milliseconds scanEndPause{500};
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
    // inPopup: the keys were in a popup (a dialog or a sheet) when the scan came.
    void scanned(const QString &code, bool inPopup);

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
    bool scanInProgress() const { return m_held.size() >= minimumLength; }
    // The held burst is a scan: emits it.
    void takeScan();
    // The held keys after a pause: a scan when the burst was long enough, else handed on.
    void onPause();
    // A scan in progress is taken; other held keys are handed on to the window as they came.
    void release();
    bool focusInPopup() const;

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
    // Since a scan ended by its pause: its late Enter is still its own.
    QElapsedTimer m_sinceScanByPause;
    bool m_replaying = false;
};
