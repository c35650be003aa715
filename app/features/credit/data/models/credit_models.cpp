/*
 * Turns the JSON answers of the credit calls into entities, field by field, with a fallback for
 * each value that may be absent. Two kinds of reading are mixed on purpose-bound fields: strict
 * readers for names, counts and containers, and amountOf for money that may come as a number or as
 * text. Page readers run the row readers over "data", so a change to a row reader shows in every
 * list built from it.
 */
#include "features/credit/data/models/credit_models.h"

#include "core/network/page_meta.h"
#include "core/utils/json_reader.h"

namespace CreditModels {

namespace {

// Goes through text, so 12.5 and "12.5" both give 12.5. A missing or unreadable amount gives none,
// and the caller decides whether that means 0 or unknown.
std::optional<double> amountOf(const QJsonValue &value)
{
    return Json::isMissing(value) ? std::nullopt : Json::parseReal(Json::text(value));
}

QJsonObject dataOrBody(const QJsonObject &body)
{
    return Json::strictObject(body, u"data").value_or(body);
}

} // namespace

CreditAccount accountFromJson(const QJsonObject &row)
{
    // toObject() gives an empty object when "creditAccount" is absent, so the balance is then
    // simply missing and no separate test is needed.
    const QJsonValue balance = row.value(u"creditAccount").toObject().value(u"balance");
    // Only a missing balance falls back to "outstandingAmount"; one that is present but unreadable
    // gives 0. An absent colour takes the entity's own default.
    return CreditAccount{
        .id = Json::text(row.value(u"id")),
        .name = Json::strictText(row, u"name").value_or(QString()),
        .phone = Json::strictText(row, u"phone").value_or(QString()),
        .iconColor = Json::strictText(row, u"iconColor").value_or(CreditAccount().iconColor),
        .outstandingAmount = Json::isMissing(balance)
                                 ? Json::strictNumber(row, u"outstandingAmount").value_or(0)
                                 : amountOf(balance).value_or(0),
    };
}

PaginatedCreditAccounts accountPageFromJson(const QJsonObject &body)
{
    return readPaginated<CreditAccount>(body, accountFromJson);
}

CreditSummary summaryFromJson(const QJsonObject &body)
{
    const QJsonObject data = dataOrBody(body);
    return {.totalOutstandingBalance =
                Json::strictNumber(data, u"totalOutstandingBalance").value_or(0),
            .customersWithBalance = Json::strictInteger(data, u"customersWithBalance").value_or(0),
            .customersWithDue = Json::strictInteger(data, u"customersWithDue").value_or(0)};
}

CreditTransaction transactionFromJson(const QJsonObject &row)
{
    const std::optional<QString> type = Json::strictText(row, u"type");
    // "date" is read only when "createdAt" is missing, so with both present "createdAt" wins.
    const std::optional<QString> time =
        Json::strictText(row, Json::isMissing(row.value(u"createdAt")) ? u"date" : u"createdAt");
    const QJsonValue balanceAfter = row.value(u"balanceAfter");
    // The title is the description, else the type, else "Transaction". An entry without a type
    // counts as a charge, and its due is "balanceAfter" when present, else "currentDue".
    return CreditTransaction{
        .id = Json::text(row.value(u"id")),
        .accountId = Json::text(row.value(u"accountId")),
        .title = Json::strictText(row, u"description")
                     .value_or(type.value_or(QStringLiteral("Transaction"))),
        .date = time ? Json::parseIsoDateTime(*time) : std::nullopt,
        .amount = amountOf(row.value(u"amount")).value_or(0),
        .type = creditTransactionTypeFrom(type.value_or(QStringLiteral("charge"))),
        .currentDue =
            amountOf(Json::isMissing(balanceAfter) ? row.value(u"currentDue") : balanceAfter)
                .value_or(0),
        .note = Json::strictText(row, u"referenceType"),
    };
}

PaginatedCreditTransactions ledgerFromJson(const QJsonObject &body)
{
    PaginatedCreditTransactions ledger;
    for (const QJsonObject &row : Json::strictObjectList(body, u"data"))
        ledger.data.append(transactionFromJson(row));
    const QJsonObject meta = Json::strictObject(body, u"meta").value_or(QJsonObject());
    // Stays optional, without the zero used for other amounts, so that an unknown balance is not
    // shown as a settled account.
    ledger.balance = amountOf(meta.value(u"balance"));
    // Three entries without "meta" read as total 3, page 1, limit 10 and no balance.
    ledger.total = Json::strictInteger(meta, u"total").value_or(ledger.data.size());
    ledger.page = Json::strictInteger(meta, u"page").value_or(1);
    ledger.limit = Json::strictInteger(meta, u"limit").value_or(10);
    return ledger;
}

} // namespace CreditModels
