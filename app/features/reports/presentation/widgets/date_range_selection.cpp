/*
 * Keeps a range as two dates, where a valid m_first with an invalid m_last means that the second
 * pick is awaited. Both resets end in reset(), which leaves a complete range.
 */
#include "features/reports/presentation/widgets/date_range_selection.h"

#include "core/utils/shop_time.h"

#include <utility>

DateRangeSelection::DateRangeSelection(QObject *parent)
    : CalendarMonth(parent)
{
    resetToToday();
}

void DateRangeSelection::resetToToday()
{
    reset(ShopTime::today());
}

void DateRangeSelection::reset(QDate today)
{
    setBounds(QDate(today.year() - 3, 1, 1), today, today);
    m_first = today.addDays(-30);
    m_last = today;
    emit changed();
}

void DateRangeSelection::pick(QDate day)
{
    if (!selectable(day))
        return;
    // Picking the 10th and then the 4th gives 4 to 10; the same day twice gives a one-day range. A
    // pick on a complete range starts a new one.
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

CalendarMonth::DayState DateRangeSelection::dayState(QDate day) const
{
    if (!selectable(day))
        return Unavailable;
    if (day == m_first || day == m_last)
        return Endpoint;
    if (complete() && day > m_first && day < m_last)
        return Inside;
    return Outside;
}
