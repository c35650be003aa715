#pragma once

#include "core/widgets/state_city_picker.h"
#include "features/customers/domain/entities/customer.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"
#include "platform/state/form_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class CustomersRepository;

// The save of the customer form: nothing sent yet, sending, saved (with the customer as the
// service stored it) or failed with a text to show.
struct AddCustomerState
{
    ActionStatus::Value status = ActionStatus::Initial;
    QString errorMessage; // failure only, in the language shown
    std::optional<Customer> saved;
    // A new customer refused for a phone the shop's customer `existing` already has.
    std::optional<Customer> existing;

    bool operator==(const AddCustomerState &) const = default;
};

// The form that adds a customer to the active shop or edits one: its fields, the state and
// city picker, the opening balance's direction (a new customer only) and the save. Fields are
// checked when the user saves; a second save while one runs is ignored, and every retry of one
// new customer sends the same idempotency key, so the service creates it once. Once the service
// said an earlier save under the key went through, the next save is a new customer, new key.
class AddCustomerCubit : public StateHolderBase(Cubit<AddCustomerState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FormModel *fields READ fields CONSTANT)
    Q_PROPERTY(StateCityPicker *places READ places CONSTANT)
    Q_PROPERTY(bool editing READ editing NOTIFY editingChanged)
    // Opened from a sale: the customer it creates goes to that sale.
    Q_PROPERTY(bool forSale MEMBER m_forSale)
    // The opening balance is what the customer owes (true) or an advance the customer paid.
    Q_PROPERTY(bool balanceOwed READ balanceOwed WRITE setBalanceOwed NOTIFY balanceOwedChanged)
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    // The name of the shop's customer who already has the phone typed, after the service
    // refused the new customer for it; empty otherwise.
    Q_PROPERTY(QString existingName READ existingName NOTIFY stateChanged)

public:
    // Takes its repository from the registry.
    explicit AddCustomerCubit(QObject *parent = nullptr);
    AddCustomerCubit(std::shared_ptr<CustomersRepository> repository,
                     std::shared_ptr<StateCityPicker> places, QObject *parent = nullptr);
    ~AddCustomerCubit() override;

    // Edits that customer (a Customer in a QVariant; anything else keeps the form adding).
    Q_INVOKABLE void edit(const QVariant &customer);
    void editCustomer(const Customer &customer);
    Q_INVOKABLE void save();
    // Opened from a sale: that sale takes the customer who already has the phone, instead of
    // the one typed (which stays in the form until the form closes).
    Q_INVOKABLE void useExisting();
    QCoro::Task<void> saveAsync();

    // The customer the fields describe, checked: none when a field failed its check (each such
    // field then shows its message).
    std::optional<Customer> checkedCustomer();

    // An opening balance as typed: a number of rupees with at most two decimals, none when it
    // is not one (blank is 0).
    static std::optional<double> openingAmount(const QString &typed);

    FormModel *fields() const { return m_fields; }
    StateCityPicker *places() const { return m_places.get(); }
    bool editing() const { return m_editing.has_value(); }
    bool balanceOwed() const { return m_balanceOwed; }
    void setBalanceOwed(bool owed);
    ActionStatus::Value status() const { return state().status; }
    QString errorMessage() const { return state().errorMessage; }
    QString existingName() const { return state().existing ? state().existing->name : QString(); }

signals:
    void editingChanged();
    void balanceOwedChanged();

private:
    QString checkField(const FormField &field) const;

    std::shared_ptr<CustomersRepository> m_repository;
    std::shared_ptr<StateCityPicker> m_places;
    FormModel *m_fields = nullptr;
    std::optional<Customer> m_editing;
    bool m_balanceOwed = true;
    bool m_forSale = false;
    QString m_idempotencyKey;
};
