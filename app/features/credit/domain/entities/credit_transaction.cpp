#include "features/credit/domain/entities/credit_transaction.h"

CreditTransactionType creditTransactionTypeFrom(const QString &text)
{
    const QString upper = text.toUpper();
    return upper == u"DEBIT" || upper == u"PAYMENT" ? CreditTransactionType::payment
                                                    : CreditTransactionType::charge;
}
