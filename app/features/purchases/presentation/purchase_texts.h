#pragma once

#include "core/network/failures.h"
#include "platform/either.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <exception>

// How the purchasing screens write their messages, amounts and dates.
namespace PurchaseTexts {

// A failure's text: a text key (starting "err_", "po_", "error_" or "supplier_") in the
// language shown, the service's own words as they are; the generic error for none.
QString shownMessage(const QString &message);
// A repository's answer with its failure's message as shownMessage writes it.
template <typename T>
QCoro::Task<Either<Failure, T>> shownAnswer(QCoro::Task<Either<Failure, T>> call)
{
    Either<Failure, T> answer = co_await std::move(call);
    if (answer.isRight())
        co_return answer;
    Failure failure = answer.leftValue();
    failure.message = shownMessage(failure.message);
    co_return Either<Failure, T>::left(std::move(failure));
}
// What a call threw, as shownMessage writes it.
QString shownThrown(std::exception_ptr error);
// Rupees: whole rupees when the amount has no paise, else with its paise ("₹1,180",
// "₹1,180.50").
QString money(double amount);
// An ISO 8601 date and time on the shop's clock, written with `pattern`
// ("dd MMM yyyy", "dd MMM, HH:mm"); a text that is no date as it is; "—" for an empty one.
QString localDate(const QString &iso, const QString &pattern);

} // namespace PurchaseTexts
