/*
 * Passes each outcome told to the process-wide notices on to every living view object, which
 * copies it under a count of its own.
 */
#include "features/pos/presentation/screen/sale_notices.h"

SaleNotices &SaleNotices::instance()
{
    static SaleNotices notices;
    return notices;
}

void SaleNotices::fail(const QString &message)
{
    if (message.isEmpty())
        return;
    m_last.status = ActionStatus::Failure;
    m_last.errorMessage = message;
    ++m_last.told;
    emit changed();
}

void SaleNotices::succeed(const QString &text)
{
    m_last.status = ActionStatus::Success;
    m_last.successText = text;
    ++m_last.told;
    emit changed();
}

SaleOutcomes::SaleOutcomes(QObject *parent)
    : QObject(parent)
{
    const SaleNotices &notices = SaleNotices::instance();
    connect(&notices, &SaleNotices::changed, this, [this, &notices] {
        // Taken before the copy overwrites told with the process-wide number: a view made after
        // five outcomes shows the sixth as 1.
        const int told = m_outcome.told + 1;
        m_outcome = notices.last();
        m_outcome.told = told;
        emit changed();
    });
}
