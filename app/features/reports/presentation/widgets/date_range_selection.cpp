#include "features/reports/presentation/widgets/date_range_selection.h"

#include <utility>

DateRangeSelection::DateRangeSelection(QObject *parent)
    : QObject(parent)
{
    reset(QDate::currentDate());
}

void DateRangeSelection::reset(QDate today)
{
    m_minimum = QDate(today.year() - 3, 1, 1);
    m_maximum = today;
    m_first = today.addDays(-30);
    m_last = today;
    m_shown = QDate(today.year(), today.month(), 1);
    emit changed();
}

void DateRangeSelection::pick(QDate day)
{
    if (dayState(day) == Unavailable)
        return;
    if (m_first.isValid() && !m_last.isValid()) {
        m_last = day;
        if (m_last < m_first)
            std::swap(m_first, m_last);
    } else {
        m_first = day;
        m_last = QDate();
    }
    emit changed();
}

DateRangeSelection::DayState DateRangeSelection::dayState(QDate day) const
{
    if (!day.isValid() || day < m_minimum || day > m_maximum)
        return Unavailable;
    if (day == m_first || day == m_last)
        return Endpoint;
    if (complete() && day > m_first && day < m_last)
        return Inside;
    return Outside;
}

void DateRangeSelection::pickDay(int day)
{
    pick(QDate(m_shown.year(), m_shown.month(), day));
}

int DateRangeSelection::shownDayState(int day) const
{
    return dayState(QDate(m_shown.year(), m_shown.month(), day));
}

void DateRangeSelection::showPrevious()
{
    if (!canShowPrevious())
        return;
    m_shown = m_shown.addMonths(-1);
    emit changed();
}

void DateRangeSelection::showNext()
{
    if (!canShowNext())
        return;
    m_shown = m_shown.addMonths(1);
    emit changed();
}

bool DateRangeSelection::canShowPrevious() const
{
    return m_shown.isValid() && m_shown > m_minimum;
}

bool DateRangeSelection::canShowNext() const
{
    return m_shown.isValid() && m_shown.addMonths(1) <= m_maximum;
}
