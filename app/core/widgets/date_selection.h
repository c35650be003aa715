#pragma once

#include "core/widgets/calendar_month.h"

// One day picked on a calendar: the chosen day is marked, and a pick outside the selectable
// days is refused.
class DateSelection : public CalendarMonth
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool picked READ picked NOTIFY changed)

public:
    explicit DateSelection(QObject *parent = nullptr);

    // Days from `minimum` to `maximum`, `chosen` picked and its month shown; a `chosen` outside
    // them is not picked, and the nearest selectable month is shown.
    void reset(QDate chosen, QDate minimum, QDate maximum);
    DayState dayState(QDate day) const override;
    void pick(QDate day) override;

    QDate date() const { return m_date; }
    bool picked() const { return m_date.isValid(); }

private:
    QDate m_date;
};
