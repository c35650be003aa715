/*
 * Turns a typed amount and note into one credit entry, sends it through the repository and
 * publishes the outcome as state. start prepares the sheet for an account; a save then checks the
 * fields, picks the idempotency key and runs the call as an action. m_sent and m_unsettled outlive
 * a failed save and decide whether the next one repeats the last key or gets a fresh one.
 */
#include "features/credit/presentation/cubits/credit_entry_cubit.h"

#include "core/localization/app_localizations.h"
#include "features/credit/domain/repositories/credit_repository.h"
#include "platform/async/detach.h"
#include "platform/state/form_model.h"

#include <QRegularExpression>
#include <QUuid>

namespace credit_entry_detail {
const QString amountField = QStringLiteral("amount");
const QString noteField = QStringLiteral("note");
} // namespace credit_entry_detail

CreditEntryCubit::CreditEntryCubit(std::shared_ptr<CreditRepository> repository, QObject *parent)
    : Cubit(CreditEntryState(), parent)
    , m_repository(std::move(repository))
    , m_fields(new FormModel(this))
{
    m_fields->add(credit_entry_detail::amountField);
    m_fields->add(credit_entry_detail::noteField);
}

void CreditEntryCubit::start(const QString &accountId, bool payment)
{
    // Starting afresh during a save would reset m_unsettled and the state while the answer is
    // still due.
    if (state().status == ActionStatus::Loading)
        return;
    m_accountId = accountId;
    m_unsettled = false;
    setPayment(payment);
    for (FormField *field : m_fields->fields())
        field->setText(QString());
    m_fields->clearErrors();
    emitState({});
}

void CreditEntryCubit::setPayment(bool payment)
{
    const CreditTransactionType type =
        payment ? CreditTransactionType::payment : CreditTransactionType::charge;
    if (type == m_type)
        return;
    m_type = type;
    emit typeChanged();
}

std::optional<double> CreditEntryCubit::amountOf(const QString &typed)
{
    // One to nine digits, then optionally a point with one or two more: 12.5 and 0.75 pass, while
    // .5, 12.345 and -3 do not. 0.00 fits the pattern and is turned away by the value test.
    static const QRegularExpression amount(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,2})?$"));
    const QString text = typed.trimmed();
    if (!amount.match(text).hasMatch() || text.toDouble() <= 0)
        return std::nullopt;
    return text.toDouble();
}

void CreditEntryCubit::save()
{
    detach(saveAsync());
}

QCoro::Task<void> CreditEntryCubit::saveAsync()
{
    using namespace credit_entry_detail;
    if (state().status == ActionStatus::Loading)
        co_return;
    const bool valid = m_fields->check([](const FormField &field) {
        return field.name() == amountField && !amountOf(field.text())
                   ? AppLocalizations::tr(QStringLiteral("err_amount"))
                   : QString();
    });
    if (!valid)
        co_return;
    const QString note = m_fields->field(noteField)->trimmed();
    // Dereferencing the amount relies on the check above, which ends the save when amountOf gives
    // none.
    NewCreditEntry entry{.type = m_type,
                         .amount = *amountOf(m_fields->field(amountField)->text()),
                         .note = note.isEmpty() ? std::nullopt : std::optional<QString>(note)};
    // The same entry sent again keeps its key; any change makes it another entry, unless the
    // last one may have been recorded.
    if (m_sent && (m_unsettled || (m_sent->type == entry.type && m_sent->amount == entry.amount &&
                                   m_sent->note == entry.note)))
        entry.idempotencyKey = m_sent->idempotencyKey;
    else
        entry.idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Stored before sending, so that after a failure the next save finds the key this one used.
    m_sent = entry;
    const auto repository = m_repository;
    const QString accountId = m_accountId;
    const Guard alive = guard();
    auto action = runAction(
        {.status = ActionStatus::Loading},
        [this, repository, accountId, entry]() -> QCoro::Task<CreditEntryState> {
            const Guard alive = guard();
            auto call = repository->addTransaction(accountId, entry);
            const auto answer = co_await std::move(call);
            if (!alive)
                co_return CreditEntryState(); // dropped by the action
            if (answer.isLeft()) {
                const Failure &failure = answer.leftValue();
                // Told that the earlier attempt went through (the ledger is read again), that
                // entry is settled: the next save is an entry of its own, under a new key.
                if (failure.earlierAttemptDone)
                    m_sent.reset();
                // Once true, this survives later plain failures: if attempt 1 may be done and
                // attempt 2 is refused with mayBeDone false, attempt 1 is still open and the flag
                // stays true. earlierAttemptDone, a success or a new start clears it.
                m_unsettled = !failure.earlierAttemptDone && (m_unsettled || failure.mayBeDone);
                co_return CreditEntryState{
                    .status = ActionStatus::Failure,
                    .errorMessage = failure.keyedWriteText(
                        AppLocalizations::tr(QStringLiteral("credit_entry_may_be_saved")))};
            }
            co_return CreditEntryState{.status = ActionStatus::Success};
        },
        [](std::exception_ptr error) {
            // An exception also ends as a failure state; m_sent stays, so the unchanged entry
            // keeps its key.
            return CreditEntryState{.status = ActionStatus::Failure,
                                    .errorMessage = actionErrorText(error)};
        });
    co_await std::move(action);
    if (alive && state().status == ActionStatus::Success) {
        // A recorded entry gives up its key; otherwise an equal entry made next would go out as a
        // repeat of this one.
        m_sent.reset();
        m_unsettled = false;
    }
}
