/*
 * Pages through months and reports day states, leaving marking and picking to the subclass. Paging
 * moves m_shown by whole months and signals changed; setBounds always stores the 1st.
 */
#include "core/widgets/calendar_month.h"

void CalendarMonth::pickDay(int day)
{
    pick(QDate(m_shown.year(), m_shown.month(), day));
}

void CalendarMonth::showPrevious()
{
    if (!canShowPrevious())
        return;
    m_shown = m_shown.addMonths(-1);
    emit changed();
}

void CalendarMonth::showNext()
{
    if (!canShowNext())
        return;
    m_shown = m_shown.addMonths(1);
    emit changed();
}

bool CalendarMonth::selectable(QDate day) const
{
    return day.isValid() && day >= m_minimum && day <= m_maximum;
}

QList<int> CalendarMonth::dayStates() const
{
    QList<int> states;
    if (!m_shown.isValid())
        return states;
    states.reserve(m_shown.daysInMonth());
    for (int day = 0; day < m_shown.daysInMonth(); ++day)
        states.append(dayState(m_shown.addDays(day)));
    return states;
}

bool CalendarMonth::canShowPrevious() const
{
    // With a minimum of 15 June, 1 July may page back but 1 June may not.
    return m_shown.isValid() && m_shown > m_minimum;
}

bool CalendarMonth::canShowNext() const
{
    // The next month needs its 1st within the maximum: 30 June stops at June, 1 July allows July.
    return m_shown.isValid() && m_shown.addMonths(1) <= m_maximum;
}

void CalendarMonth::setBounds(QDate minimum, QDate maximum, QDate shown)
{
    m_minimum = minimum;
    m_maximum = maximum;
    m_shown = QDate(shown.year(), shown.month(), 1);
}
