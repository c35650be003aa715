#pragma once

#include "core/widgets/calendar_month.h"

// The days a range picker has chosen. A first pick starts a range, the second ends it (the
// earlier day becomes its start); days outside minimum … maximum are not picked.
class DateRangeSelection : public CalendarMonth
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool complete READ complete NOTIFY changed)

public:
    // Reset to the shop's day.
    explicit DateRangeSelection(QObject *parent = nullptr);

    // Days from 1 January three years before `today` to `today`; the last 30 days chosen and
    // today's month shown.
    void reset(QDate today);
    // The same from the shop's day now.
    Q_INVOKABLE void resetToToday();
    void pick(QDate day) override;
    DayState dayState(QDate day) const override;

    QDate first() const { return m_first; }
    QDate last() const { return m_last; }
    bool complete() const { return m_first.isValid() && m_last.isValid(); }

private:
    QDate m_first;
    QDate m_last;
};
