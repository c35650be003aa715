/*
 * Keeps one picked day within the calendar's bounds and reports it to the calendar as the marked
 * day.
 */
#include "core/widgets/date_selection.h"

#include <algorithm>

DateSelection::DateSelection(QObject *parent)
    : CalendarMonth(parent)
{
}

void DateSelection::reset(QDate chosen, QDate minimum, QDate maximum)
{
    setBounds(minimum, maximum, std::clamp(chosen, minimum, maximum));
    // Follows setBounds() so that the day is tested against the new bounds; an invalid date stands
    // for nothing picked.
    m_date = selectable(chosen) ? chosen : QDate();
    emit changed();
}

CalendarMonth::DayState DateSelection::dayState(QDate day) const
{
    if (!selectable(day))
        return Unavailable;
    return day == m_date ? Endpoint : Outside;
}

void DateSelection::pick(QDate day)
{
    if (!selectable(day) || day == m_date)
        return;
    m_date = day;
    emit changed();
}
