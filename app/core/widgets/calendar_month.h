#pragma once

#include <QDate>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// A calendar that shows one month at a time between its first and last selectable days: the
// month shown, its grid (weeks from Monday), paging to the neighbouring months that hold a
// selectable day, and how each day is marked. What a pick does and how a day is marked is the
// subclass's (one date, a range of days).
class CalendarMonth : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A calendar is a date or a range selection")
    Q_PROPERTY(int shownYear READ shownYear NOTIFY changed)
    Q_PROPERTY(int shownMonth READ shownMonth NOTIFY changed) // 0 January … 11 December
    // The shown month's grid, weeks from Monday: blank cells before the 1st, then its days.
    Q_PROPERTY(int leadingBlanks READ leadingBlanks NOTIFY changed)
    Q_PROPERTY(int daysInMonth READ daysInMonth NOTIFY changed)
    // The DayState of each day of the shown month, the 1st first.
    Q_PROPERTY(QList<int> dayStates READ dayStates NOTIFY changed)
    Q_PROPERTY(bool canShowPrevious READ canShowPrevious NOTIFY changed)
    Q_PROPERTY(bool canShowNext READ canShowNext NOTIFY changed)

public:
    enum DayState { Unavailable = -1, Outside = 0, Inside = 1, Endpoint = 2 };
    Q_ENUM(DayState)

    // How `day` is marked; Unavailable outside minimum … maximum.
    virtual DayState dayState(QDate day) const = 0;
    // Takes `day` into the selection; a day outside minimum … maximum changes nothing.
    virtual void pick(QDate day) = 0;

    // The same for a day (1 …) of the shown month.
    Q_INVOKABLE void pickDay(int day);
    Q_INVOKABLE void showPrevious();
    Q_INVOKABLE void showNext();

    QDate minimum() const { return m_minimum; }
    QDate maximum() const { return m_maximum; }
    bool selectable(QDate day) const;
    int shownYear() const { return m_shown.year(); }
    int shownMonth() const { return m_shown.month() - 1; }
    // None before a month is shown (the calendar then draws no cells).
    int leadingBlanks() const { return m_shown.isValid() ? m_shown.dayOfWeek() - 1 : 0; }
    int daysInMonth() const { return m_shown.daysInMonth(); }
    QList<int> dayStates() const;
    bool canShowPrevious() const;
    bool canShowNext() const;

signals:
    void changed();

protected:
    using QObject::QObject;

    // Days from `minimum` to `maximum` are selectable; the month of `shown` is shown. Emits
    // nothing: the caller does once its own state is set.
    void setBounds(QDate minimum, QDate maximum, QDate shown);

private:
    QDate m_minimum;
    QDate m_maximum;
    QDate m_shown; // the 1st of the month shown
};
