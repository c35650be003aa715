#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The digits of a four-digit PIN typed so far, on the on-screen keypad or the keyboard. The
// fourth digit completes the entry after a short pause, with the digits held when the pause
// ends. Views see only how many digits there are, never the digits.
class PinEntry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the state holder of a PIN screen")
    Q_PROPERTY(int length READ length NOTIFY pinChanged)

public:
    static constexpr int pinLength = 4;

    // `blocked` (optional) says when input is ignored, for example while a check runs.
    explicit PinEntry(int completeDelayMs, std::function<bool()> blocked = {},
                      QObject *parent = nullptr);

    // Appends one digit ("0" to "9"); ignored while blocked, when full or for anything else.
    Q_INVOKABLE void press(const QString &digit);
    // Drops the last digit; ignored while blocked or when empty.
    Q_INVOKABLE void removeLast();
    // Forgets the digits and any pending completion.
    void clear();

    QString pin() const { return m_pin; }
    int length() const { return int(m_pin.size()); }
    bool isBlocked() const { return m_blocked && m_blocked(); }

signals:
    void pinChanged();
    // A key changed the digits (not a clear()).
    void edited();
    // The pause after the fourth digit ended; a digit deleted meanwhile leaves fewer than four.
    void completed(const QString &pin);

private:
    void setPin(QString pin);

    QString m_pin;
    QTimer m_completion;
    std::function<bool()> m_blocked;
};
