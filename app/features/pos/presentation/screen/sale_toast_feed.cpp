#include "features/pos/presentation/screen/sale_toast_feed.h"

void SaleToastFeed::tell(const QString &text)
{
    if (text.isEmpty())
        return;
    m_errorMessage = text;
    ++m_count;
    emit changed();
}
