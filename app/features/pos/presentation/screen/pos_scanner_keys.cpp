/*
 * Filters one window's key events and holds characters in m_held until their timing tells a scan
 * from typing. Enter, a slower or different key, a click or the timer then empties the list,
 * through takeScan, which emits the code, or through release, which sends the keys back to the
 * window. m_replaying lets those resent events through the filter. The resent keys bring their own
 * releases, so m_pendingReleases swallows the physical ones.
 */
#include "features/pos/presentation/screen/pos_scanner_keys.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

// A key that can be part of a code: one printable character other than a blank, typed without
// a shortcut modifier.
bool isCodeCharacter(const QKeyEvent &event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event.text();
    return text.size() == 1 && text.at(0).isPrint() && !text.at(0).isSpace();
}

} // namespace

PosScannerKeys::PosScannerKeys(QObject *parent)
    : QObject(parent)
{
    m_releaseTimer.setSingleShot(true);
    m_releaseTimer.setInterval(burstGap);
    connect(&m_releaseTimer, &QTimer::timeout, this, &PosScannerKeys::onPause);
}

PosScannerKeys::~PosScannerKeys()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void PosScannerKeys::setWindow(QQuickWindow *window)
{
    if (window == m_window)
        return;
    // Must run while m_window is still the old window, as held keys are resent to m_window.
    release();
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
    emit windowChanged();
}

void PosScannerKeys::setActive(bool active)
{
    if (active == m_active)
        return;
    release();
    m_active = active;
    emit activeChanged();
}

bool PosScannerKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || m_replaying)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return m_active && onKeyPress(*static_cast<QKeyEvent *>(event));
    case QEvent::KeyRelease:
        // Not tied to m_active: a key held before the switch-off still has its release to come,
        // and that one must be swallowed.
        return onKeyRelease(*static_cast<QKeyEvent *>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::Wheel:
    case QEvent::FocusOut:
        // What the keys were typed before comes first.
        release();
        return false;
    default:
        return false;
    }
}

bool PosScannerKeys::onKeyPress(const QKeyEvent &event)
{
    const qint64 sinceLast = m_sinceLastKey.isValid() ? m_sinceLastKey.elapsed() : -1;
    const bool quick = !m_held.isEmpty() && sinceLast >= 0 && sinceLast <= burstGap.count();
    if (isEnter(event.key())) {
        // Enter is swallowed in two cases: it ends a burst of four or more, or nothing is held and
        // a scan ended by its pause at most 500 ms ago. In the second case takeScan finds nothing
        // and emits nothing.
        if (scanInProgress() || (m_held.isEmpty() && m_sinceScanByPause.isValid() &&
                                 m_sinceScanByPause.elapsed() <= scanEndPause.count())) {
            m_sinceScanByPause.invalidate();
            takeScan();
            m_pendingReleases.append(event.key());
            return true;
        }
        // Fewer than four characters are held, so they go first: a quick 1, 2, Enter reaches the
        // focused item in that order.
        release();
        return false;
    }
    m_sinceScanByPause.invalidate();
    // Passed on without ending the burst, since a scanner may send Shift between the characters of
    // one code.
    if (isModifierKey(event.key()))
        return false;
    if (!isCodeCharacter(event) || event.isAutoRepeat()) {
        release();
        return false;
    }
    // A scan goes on with every character until its pause, even one a busy machine delayed.
    if (!quick && !scanInProgress())
        release();
    m_held.append({event.key(), event.modifiers(), event.text()});
    m_pendingReleases.append(event.key());
    m_sinceLastKey.start();
    // The first three characters each restart a 50 ms wait; from the fourth on the wait is 500 ms.
    m_releaseTimer.start(scanInProgress() ? scanEndPause : burstGap);
    return true;
}

void PosScannerKeys::takeScan()
{
    m_releaseTimer.stop();
    if (m_held.isEmpty())
        return;
    QString code;
    // The list is emptied before the signal goes out, so a slot that calls back into this object
    // finds nothing held.
    for (const HeldKey &held : std::exchange(m_held, {}))
        code += held.text;
    emit scanned(code, focusInPopup());
}

void PosScannerKeys::onPause()
{
    // Has to be tested before release(), which empties the list it looks at.
    if (scanInProgress())
        m_sinceScanByPause.start();
    release();
}

bool PosScannerKeys::focusInPopup() const
{
    const auto *window = qobject_cast<QQuickWindow *>(m_window);
    for (QQuickItem *item = window ? window->activeFocusItem() : nullptr; item;
         item = item->parentItem()) {
        // Matched by class name because Qt's popup item class is not part of its public API.
        if (item->inherits("QQuickPopupItem"))
            return true;
    }
    return false;
}

bool PosScannerKeys::onKeyRelease(const QKeyEvent &event)
{
    // Takes out one entry per release; a key whose press was not held has none, and its release
    // passes on.
    return m_pendingReleases.removeOne(event.key());
}

void PosScannerKeys::release()
{
    if (scanInProgress()) {
        takeScan();
        return;
    }
    m_releaseTimer.stop();
    if (m_held.isEmpty())
        return;
    const QList<HeldKey> held = std::exchange(m_held, {});
    if (!m_window)
        return;
    m_replaying = true;
    for (const HeldKey &key : held) {
        QKeyEvent press(QEvent::KeyPress, key.key, key.modifiers, key.text);
        QCoreApplication::sendEvent(m_window, &press);
        QKeyEvent keyUp(QEvent::KeyRelease, key.key, key.modifiers, key.text);
        QCoreApplication::sendEvent(m_window, &keyUp);
    }
    m_replaying = false;
}
