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
    m_status = ActionStatus::Failure;
    m_errorMessage = message;
    ++m_told;
    emit changed();
}

void SaleNotices::succeed(const QString &text)
{
    m_status = ActionStatus::Success;
    m_successText = text;
    ++m_told;
    emit changed();
}

SaleOutcomes::SaleOutcomes(QObject *parent)
    : QObject(parent)
{
    const SaleNotices &notices = SaleNotices::instance();
    connect(&notices, &SaleNotices::changed, this, [this, &notices] {
        m_status = notices.status();
        m_errorMessage = notices.errorMessage();
        m_successText = notices.successText();
        ++m_told;
        emit changed();
    });
}
