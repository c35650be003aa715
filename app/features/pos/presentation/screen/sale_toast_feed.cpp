/*
 * Counts each non-empty text told, and turns a status into a toast just on its change to Failure.
 */
#include "features/pos/presentation/screen/sale_toast_feed.h"

void SaleToastFeed::tell(const QString &text)
{
    if (text.isEmpty())
        return;
    m_errorMessage = text;
    ++m_count;
    emit changed();
}

void SaleToastFeed::tellNewFailure(ActionStatus::Value &lastSeen, ActionStatus::Value now,
                                   const QString &message)
{
    const bool failedNow = now == ActionStatus::Failure && lastSeen != ActionStatus::Failure;
    // Updated without a toast too, so Failure, Loading, Failure tells twice.
    lastSeen = now;
    if (failedNow)
        tell(message);
}
