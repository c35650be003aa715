/*
 * Collects PIN digits key by key; the last one starts a single-shot timer that reports the entry.
 */
#include "core/widgets/pin_entry.h"

PinEntry::PinEntry(int completeDelayMs, std::function<bool()> blocked, QObject *parent)
    : QObject(parent)
    , m_blocked(std::move(blocked))
{
    m_completion.setSingleShot(true);
    m_completion.setInterval(completeDelayMs);
    connect(&m_completion, &QTimer::timeout, this, [this] { emit completed(m_pin); });
}

void PinEntry::press(const QString &digit)
{
    if (isBlocked() || m_pin.size() >= pinLength)
        return;
    if (digit.size() != 1 || digit.front() < u'0' || digit.front() > u'9')
        return;
    setPin(m_pin + digit);
    emit edited();
    if (m_pin.size() == pinLength)
        m_completion.start();
}

void PinEntry::removeLast()
{
    if (isBlocked() || m_pin.isEmpty())
        return;
    // The timer keeps running: after 1234 and one deletion, completed() carries 123 unless a new
    // fourth digit restarts the pause.
    setPin(m_pin.chopped(1));
    emit edited();
}

void PinEntry::clear()
{
    // Without this, an emptied entry would still be reported as completed.
    m_completion.stop();
    setPin(QString());
}

void PinEntry::setPin(QString pin)
{
    if (pin == m_pin)
        return;
    m_pin = std::move(pin);
    emit pinChanged();
}
