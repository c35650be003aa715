#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// A ledger entry is goods given on credit (a charge: the customer owes more) or money received
// (a payment: the customer owes less).
enum class CreditTransactionType { charge, payment };

// "DEBIT" and "PAYMENT" in any case are payments; anything else is a charge.
CreditTransactionType creditTransactionTypeFrom(const QString &text);

// One entry of a customer's ledger.
struct CreditTransaction
{
    QString id;        // empty when the server sent none
    QString accountId; // empty when the server sent none
    QString title;
    std::optional<QDateTime> date; // as parsed; none when the service gave no readable time
    double amount = 0;             // as entered, positive
    CreditTransactionType type = CreditTransactionType::charge;
    double currentDue = 0; // the account's signed balance after this entry
    std::optional<QString> note;

    bool operator==(const CreditTransaction &) const = default;
};

// One page of a customer's ledger, newest entry first.
struct PaginatedCreditTransactions
{
    QList<CreditTransaction> data;
    std::optional<double> balance; // the account's balance; none when the answer did not say
    qint64 total = 0;              // entries of the ledger on all pages
    qint64 page = 1;
    qint64 limit = 10;

    bool hasMore() const;
    bool operator==(const PaginatedCreditTransactions &) const = default;
};

// An entry to record: its type, its amount (above 0) and an optional note. The caller keeps one
// idempotency key for one entry across retries, so that the entry is recorded once.
struct NewCreditEntry
{
    CreditTransactionType type = CreditTransactionType::payment;
    double amount = 0;
    std::optional<QString> note;
    QString idempotencyKey;

    bool operator==(const NewCreditEntry &) const = default;
};
