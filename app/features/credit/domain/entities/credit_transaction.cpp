/*
 * Reads an entry's type from text and works out whether more ledger pages follow.
 */
#include "features/credit/domain/entities/credit_transaction.h"

#include "core/utils/checked_number.h"

CreditTransactionType creditTransactionTypeFrom(const QString &text)
{
    const QString upper = text.toUpper();
    return upper == u"DEBIT" || upper == u"PAYMENT" ? CreditTransactionType::payment
                                                    : CreditTransactionType::charge;
}

bool PaginatedCreditTransactions::hasMore() const
{
    // A limit of 0 or less ends the paging before pagesFor is asked.
    return limit > 0 && page < CheckedNumber::pagesFor(total, limit);
}
