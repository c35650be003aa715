#pragma once

#include "features/credit/domain/entities/credit_transaction.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"
#include "platform/state/form_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class CreditRepository;

// The save of a ledger entry: nothing sent yet, sending, recorded, or failed with a text.
struct CreditEntryState
{
    ActionStatus::Value status = ActionStatus::Initial;
    QString errorMessage; // failure only, in the language shown

    bool operator==(const CreditEntryState &) const = default;
};

// The entry sheet of a ledger: a credit sale (charge) or a payment, its amount and an optional
// note. The amount must be rupees above 0 with at most two decimals, checked on save. A save
// while one runs is ignored; the same entry sent again after a failure or a time-out carries the
// same idempotency key, so the service records it once; a recorded entry starts a new one. An
// entry whose save got no verdict may have been recorded: the sheet says so, the ledger is read
// again, and until the sheet is started afresh every save carries that entry's key, so the
// service records a retry of it once and refuses a changed one. Once it refused one so (the
// earlier attempt went through), the next save is a new entry with a key of its own.
class CreditEntryCubit : public StateHolderBase(Cubit<CreditEntryState>)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The ledger screen makes its entry sheet")
    Q_PROPERTY(FormModel *fields READ fields CONSTANT)
    Q_PROPERTY(bool isPayment READ isPayment WRITE setPayment NOTIFY typeChanged)
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)

public:
    CreditEntryCubit(std::shared_ptr<CreditRepository> repository, QObject *parent = nullptr);

    // A new entry for the account: a payment unless told otherwise, empty fields.
    Q_INVOKABLE void start(const QString &accountId, bool payment = true);
    Q_INVOKABLE void save();
    QCoro::Task<void> saveAsync();

    // The amount as typed: rupees above 0 with at most two decimals; none otherwise.
    static std::optional<double> amountOf(const QString &typed);

    FormModel *fields() const { return m_fields; }
    bool isPayment() const { return m_type == CreditTransactionType::payment; }
    void setPayment(bool payment);
    ActionStatus::Value status() const { return state().status; }
    QString errorMessage() const { return state().errorMessage; }

signals:
    void typeChanged();

private:
    std::shared_ptr<CreditRepository> m_repository;
    FormModel *m_fields = nullptr;
    QString m_accountId;
    CreditTransactionType m_type = CreditTransactionType::payment;
    // The entry last sent and its key: sent again unchanged, it keeps the key.
    std::optional<NewCreditEntry> m_sent;
    // m_sent got no verdict since the sheet was started, and the service has not said since
    // that it went through.
    bool m_unsettled = false;
};
