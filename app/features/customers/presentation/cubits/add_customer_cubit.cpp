/*
 * Runs the form that adds or edits a customer. The constructor creates the fields and loads the
 * place picker; editCustomer may then fill both from a stored customer, and from there on
 * m_editing decides the path. A save checks the fields, builds a Customer from them and sends it
 * to the repository as an addition or an update. The outcome becomes the cubit's state, while the
 * idempotency key is kept apart from that state so that it lasts over retries.
 */
#include "features/customers/presentation/cubits/add_customer_cubit.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/utils/phone_utils.h"
#include "core/widgets/state_city_picker.h"
#include "features/customers/domain/customer_book_changes.h"
#include "features/customers/domain/repositories/customers_repository.h"
#include "platform/async/detach.h"
#include "platform/state/form_model.h"

#include <QRegularExpression>
#include <QUuid>
#include <cmath>

namespace add_customer_detail {
const QString nameField = QStringLiteral("name");
const QString phoneField = QStringLiteral("phone");
const QString emailField = QStringLiteral("email");
const QString addressField = QStringLiteral("address");
const QString pincodeField = QStringLiteral("pincode");
const QString balanceField = QStringLiteral("openingBalance");
const QString notesField = QStringLiteral("notes");

// Blank text becomes no value, so a field the user cleared reaches the repository as absent, which
// an update sends as null.
std::optional<QString> optionalText(const FormField *field)
{
    const QString text = field->trimmed();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

std::optional<QString> optionalId(const QString &id)
{
    return id.isEmpty() ? std::nullopt : std::optional<QString>(id);
}

// Whole amounts lose their decimals: 1500 gives "1500", 99.5 gives "99.50". The 'f' format matters
// for large sums, since the default one would write 1500000 as "1.5e+06", which openingAmount
// refuses.
QString amountText(double amount)
{
    return amount == std::floor(amount) ? QString::number(amount, 'f', 0)
                                        : QString::number(amount, 'f', 2);
}

// A failure's text: a text key ("err_", "valid_", "toast_") looked up, the service's own words
// as they are.
QString shownMessage(const QString &message)
{
    for (const char *prefix : {"err_", "valid_", "toast_"}) {
        if (message.startsWith(QLatin1String(prefix)))
            return AppLocalizations::tr(message);
    }
    return message;
}
} // namespace add_customer_detail

AddCustomerCubit::AddCustomerCubit(QObject *parent)
    : AddCustomerCubit(sl<CustomersRepository>(), std::make_shared<StateCityPicker>(), parent)
{
}

AddCustomerCubit::AddCustomerCubit(std::shared_ptr<CustomersRepository> repository,
                                   std::shared_ptr<StateCityPicker> places, QObject *parent)
    : Cubit(AddCustomerState(), parent)
    , m_repository(std::move(repository))
    , m_places(std::move(places))
    , m_fields(new FormModel(this))
    , m_idempotencyKey(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    using namespace add_customer_detail;
    // editCustomer and checkedCustomer use the result of field() without a null test, so each name
    // they ask for has to be added here first.
    for (const QString &name :
         {nameField, phoneField, emailField, addressField, pincodeField, balanceField, notesField})
        m_fields->add(name);
    m_places->load();
}

AddCustomerCubit::~AddCustomerCubit()
{
    m_places->close();
}

void AddCustomerCubit::edit(const QVariant &customer)
{
    if (customer.canConvert<Customer>())
        editCustomer(customer.value<Customer>());
}

void AddCustomerCubit::editCustomer(const Customer &customer)
{
    using namespace add_customer_detail;
    // The whole customer is kept, not just its id: checkedCustomer starts from it, so what the
    // form has no field for, such as the id, survives the save.
    m_editing = customer;
    m_fields->field(nameField)->setText(customer.name);
    m_fields->field(phoneField)->setText(customer.phone);
    m_fields->field(emailField)->setText(customer.email.value_or(QString()));
    m_fields->field(addressField)->setText(customer.address.value_or(QString()));
    m_fields->field(pincodeField)->setText(customer.pincode.value_or(QString()));
    m_fields->field(notesField)->setText(customer.notes.value_or(QString()));
    // The sign moves into the direction switch: -250 shows as "250" with owed true, 250 as "250"
    // with owed false. A balance of 0 counts as owed, which is also a new form's default.
    m_fields->field(balanceField)->setText(amountText(std::abs(customer.totalBalance)));
    setBalanceOwed(customer.totalBalance <= 0);
    m_places->wantPlace(customer.state.value_or(QString()), customer.city.value_or(QString()));
    emit editingChanged();
}

void AddCustomerCubit::setBalanceOwed(bool owed)
{
    if (owed == m_balanceOwed)
        return;
    m_balanceOwed = owed;
    emit balanceOwedChanged();
}

std::optional<double> AddCustomerCubit::openingAmount(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return 0.0;
    // One to nine digits, then optionally a point and one or two digits: "250" and "99.5" pass;
    // "12.", ".5", "1,000" and "-5" do not. The sign is not typed, as balanceOwed carries it.
    static const QRegularExpression amount(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,2})?$"));
    if (!amount.match(text).hasMatch())
        return std::nullopt;
    return text.toDouble();
}

// Answers the message for a field that failed and an empty text for one that passed; a blank email
// or pincode passes, a blank phone does not.
QString AddCustomerCubit::checkField(const FormField &field) const
{
    using namespace add_customer_detail;
    const QString text = field.trimmed();
    if (field.name() == phoneField) {
        if (text.isEmpty())
            return AppLocalizations::tr(QStringLiteral("err_phone_empty"));
        return phoneDigits(text) ? QString() : AppLocalizations::tr(QStringLiteral("valid_phone"));
    }
    if (field.name() == emailField) {
        static const QRegularExpression email(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
        return text.isEmpty() || email.match(text).hasMatch()
                   ? QString()
                   : AppLocalizations::tr(QStringLiteral("valid_email"));
    }
    if (field.name() == pincodeField) {
        static const QRegularExpression pincode(QStringLiteral("^[0-9]{6}$"));
        return text.isEmpty() || pincode.match(text).hasMatch()
                   ? QString()
                   : AppLocalizations::tr(QStringLiteral("valid_pincode"));
    }
    // While editing, the balance is not checked: the update does not send it, and a stored amount
    // of ten digits, filled in by editCustomer, would otherwise block the save.
    if (field.name() == balanceField && !m_editing)
        return openingAmount(text) ? QString()
                                   : AppLocalizations::tr(QStringLiteral("err_balance_invalid"));
    return {};
}

std::optional<Customer> AddCustomerCubit::checkedCustomer()
{
    using namespace add_customer_detail;
    if (!m_fields->check([this](const FormField &field) { return checkField(field); }))
        return std::nullopt;
    Customer customer = m_editing.value_or(Customer());
    customer.name = m_fields->field(nameField)->trimmed();
    customer.phone = *phoneDigits(m_fields->field(phoneField)->text());
    customer.email = optionalText(m_fields->field(emailField));
    customer.address = optionalText(m_fields->field(addressField));
    customer.pincode = optionalText(m_fields->field(pincodeField));
    customer.notes = optionalText(m_fields->field(notesField));
    customer.state = optionalId(m_places->stateId());
    customer.city = optionalId(m_places->cityId());
    if (!m_editing) {
        // The check has already accepted this text, so the optional holds a value. Typed 250 gives
        // -250 when owed and 250 as an advance; 0 is handled apart because negating it would give
        // -0.0.
        const double amount = *openingAmount(m_fields->field(balanceField)->text());
        // Below 0 the customer owes the shop; above 0 the shop holds an advance.
        customer.totalBalance = amount == 0 ? 0 : m_balanceOwed ? -amount : amount;
        customer.outstandingAmount = customer.totalBalance;
    }
    return customer;
}

void AddCustomerCubit::save()
{
    detach(saveAsync());
}

QCoro::Task<void> AddCustomerCubit::saveAsync()
{
    if (state().status == ActionStatus::Loading)
        co_return;
    const std::optional<Customer> customer = checkedCustomer();
    if (!customer) {
        emitState({.status = ActionStatus::Failure, .errorMessage = m_fields->firstErrorText()});
        co_return;
    }
    // The action below works on these copies and does not capture the cubit, since the form may
    // close while the request runs.
    const auto repository = m_repository;
    const bool adding = !m_editing;
    const QString key = m_idempotencyKey;
    const Guard alive = guard();
    bool earlierDone = false; // the service said an earlier save under the key went through
    // earlierDone is the one capture by reference. It lives in this coroutine's frame, which waits
    // for the action to end, so the action can write to it.
    auto action = runAction(
        {.status = ActionStatus::Loading},
        [repository, adding, key, customer = *customer,
         &earlierDone]() -> QCoro::Task<AddCustomerState> {
            if (adding) {
                const auto answer = co_await repository->addCustomer(customer, key);
                // No verdict: the customer may have been added, under the form's key.
                earlierDone = answer.isLeft() && answer.leftValue().earlierAttemptDone;
                // The customer named by the refusal goes into the state, where existingName and
                // useExisting find it; the update path below leaves it empty.
                if (answer.isLeft())
                    co_return AddCustomerState{.status = ActionStatus::Failure,
                                               .errorMessage = add_customer_detail::shownMessage(
                                                   answer.leftValue().keyedWriteText(QStringLiteral(
                                                       "toast_customer_add_may_be_saved"))),
                                               .existing = answer.leftValue().existing};
                co_return AddCustomerState{.status = ActionStatus::Success,
                                           .saved = answer.rightValue()};
            }
            const auto answer = co_await repository->updateCustomer(customer);
            if (answer.isLeft())
                co_return AddCustomerState{
                    .status = ActionStatus::Failure,
                    .errorMessage = add_customer_detail::shownMessage(answer.leftValue().message)};
            co_return AddCustomerState{.status = ActionStatus::Success,
                                       .saved = answer.rightValue()};
        },
        [](std::exception_ptr error) {
            // An exception from the repository also ends as a Failure state; left in Loading, the
            // form would ignore every later save.
            return AddCustomerState{.status = ActionStatus::Failure,
                                    .errorMessage = actionErrorText(error)};
        });
    co_await std::move(action);
    // The cubit may have been destroyed during the wait, so nothing after it may touch a member
    // before this test.
    if (!alive)
        co_return;
    // That customer is settled (the book is read again): the next save is a new one.
    if (earlierDone)
        m_idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (adding && m_forSale && state().saved)
        CustomerBookChanges::instance().announceAddedForSale(*state().saved);
    // The phone is the reason: say so under it too, where the seller corrects it.
    if (state().existing)
        m_fields->field(add_customer_detail::phoneField)->setError(state().errorMessage);
}

void AddCustomerCubit::useExisting()
{
    // A later save that fails its field check replaces the state, which empties existing again,
    // and this call then does nothing.
    if (m_forSale && state().existing && state().status != ActionStatus::Loading)
        CustomerBookChanges::instance().announceAddedForSale(*state().existing);
}
