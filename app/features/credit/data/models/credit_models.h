#pragma once

#include "features/credit/domain/entities/credit_account.h"
#include "features/credit/domain/entities/credit_transaction.h"

#include <QJsonObject>

// The credit book's readers of the service's answers. Amounts are read from numbers and numeric
// text alike (an amount that does not read is 0); a member of another JSON kind than the answer
// allows (a name that is a number, a "data" that is no list) throws JsonTypeError.
namespace CreditModels {

// A customer row of GET /customers or GET /customers/<id>: the balance of its "creditAccount",
// else its "outstandingAmount" number.
CreditAccount accountFromJson(const QJsonObject &row);
// One page of GET /customers: "data" rows and "meta" {page, totalPages, total (the number of
// rows when absent)}.
PaginatedCreditAccounts accountPageFromJson(const QJsonObject &body);
// GET /customers/credit-account/dashboard: its "data", else the body itself.
CreditSummary summaryFromJson(const QJsonObject &body);
// One entry of a ledger answer's "data".
CreditTransaction transactionFromJson(const QJsonObject &row);
// A ledger answer: "data" entries and "meta" {balance, total, page, limit}. A balance that is
// absent or does not read is unknown, never 0.
PaginatedCreditTransactions ledgerFromJson(const QJsonObject &body);

} // namespace CreditModels
