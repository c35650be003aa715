#pragma once

#include <QDate>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The days a range picker has chosen and the month it shows. A first pick starts a range, the
// second ends it (the earlier day becomes its start); days outside minimum … maximum are not
// picked.
class DateRangeSelection : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool complete READ complete NOTIFY changed)
    Q_PROPERTY(int shownYear READ shownYear NOTIFY changed)
    Q_PROPERTY(int shownMonth READ shownMonth NOTIFY changed) // 0 January … 11 December
    // The shown month's grid, weeks from Monday: blank cells before the 1st, then its days.
    Q_PROPERTY(int leadingBlanks READ leadingBlanks NOTIFY changed)
    Q_PROPERTY(int daysInMonth READ daysInMonth NOTIFY changed)
    Q_PROPERTY(bool canShowPrevious READ canShowPrevious NOTIFY changed)
    Q_PROPERTY(bool canShowNext READ canShowNext NOTIFY changed)

public:
    enum DayState { Unavailable = -1, Outside = 0, Inside = 1, Endpoint = 2 };
    Q_ENUM(DayState)

    // Reset to the current day.
    explicit DateRangeSelection(QObject *parent = nullptr);

    // Days from 1 January three years before `today` to `today`; the last 30 days chosen and
    // today's month shown.
    Q_INVOKABLE void reset(QDate today);
    void pick(QDate day);
    DayState dayState(QDate day) const;
    // The same for a day (1 …) of the shown month.
    Q_INVOKABLE void pickDay(int day);
    Q_INVOKABLE int shownDayState(int day) const;
    Q_INVOKABLE void showPrevious();
    Q_INVOKABLE void showNext();

    QDate first() const { return m_first; }
    QDate last() const { return m_last; }
    bool complete() const { return m_first.isValid() && m_last.isValid(); }
    int shownYear() const { return m_shown.year(); }
    int shownMonth() const { return m_shown.month() - 1; }
    int leadingBlanks() const { return m_shown.dayOfWeek() - 1; }
    int daysInMonth() const { return m_shown.daysInMonth(); }
    bool canShowPrevious() const;
    bool canShowNext() const;

signals:
    void changed();

private:
    QDate m_minimum;
    QDate m_maximum;
    QDate m_first;
    QDate m_last;
    QDate m_shown; // the 1st of the month shown
};
