/*
 * Turns the supplier form's text fields and place picker into a Supplier and sends it to the
 * repository as an add or an update. start() copies an existing record into m_base and the fields.
 * saveAsync() asks checkedSupplier() for the result, which puts the fields through checkField()
 * and lays their values over m_base. The id in m_base decides between add and update, and also how
 * emptied optional fields are sent. The view follows the outcome through AddSupplierState:
 * Loading, then Success or Failure with a message.
 */
#include "features/purchases/presentation/cubits/add_supplier_cubit.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/utils/phone_utils.h"
#include "core/widgets/state_city_picker.h"
#include "features/purchases/domain/repositories/purchases_repository.h"
#include "features/purchases/presentation/purchase_texts.h"
#include "platform/async/detach.h"
#include "platform/state/form_model.h"

#include <QRegularExpression>

namespace add_supplier_detail {
// These names are lookup keys: the constructor registers them, start() and checkedSupplier() fetch
// by them, and checkField() picks its rule by them. A new field needs an entry in each of those
// places.
const QString nameField = QStringLiteral("name");
const QString companyField = QStringLiteral("company");
const QString gstinField = QStringLiteral("gstin");
const QString phoneField = QStringLiteral("phone");
const QString emailField = QStringLiteral("email");
const QString addressField = QStringLiteral("address");
const QString pincodeField = QStringLiteral("pincode");
const QString notesField = QStringLiteral("notes");
// Has no text that is read here; it gives the picker's state and city a place in the form's check,
// so a missing choice is reported like a field error.
const QString placeField = QStringLiteral("place");
} // namespace add_supplier_detail

AddSupplierCubit::AddSupplierCubit(QObject *parent)
    : AddSupplierCubit(sl<PurchasesRepository>(), std::make_shared<StateCityPicker>(), parent)
{
}

AddSupplierCubit::AddSupplierCubit(std::shared_ptr<PurchasesRepository> repository,
                                   std::shared_ptr<StateCityPicker> places, QObject *parent)
    : Cubit(AddSupplierState(), parent)
    , m_repository(std::move(repository))
    , m_places(std::move(places))
    , m_fields(new FormModel(this))
{
    using namespace add_supplier_detail;
    for (const QString &name : {nameField, companyField, gstinField, phoneField, emailField,
                                addressField, pincodeField, placeField, notesField})
        m_fields->add(name);
    // Runs in the constructor, so the picker has been told to load before start() can ask it for a
    // saved place.
    m_places->load();
}

AddSupplierCubit::~AddSupplierCubit()
{
    // The picker is shared and may outlive this object, so it is closed explicitly instead of
    // relying on its destructor.
    m_places->close();
}

void AddSupplierCubit::start(const QVariant &supplier)
{
    using namespace add_supplier_detail;
    // A variant of another type changes nothing; on a new form m_base then keeps its empty id and
    // save() adds.
    if (!supplier.canConvert<Supplier>())
        return;
    // The whole record is kept, not just the edited parts, because checkedSupplier() starts from
    // it and so carries the id through to the update.
    m_base = supplier.value<Supplier>();
    m_fields->field(nameField)->setText(m_base.name.trimmed());
    m_fields->field(companyField)->setText(m_base.company);
    m_fields->field(gstinField)->setText(m_base.gstin.value_or(QString()));
    m_fields->field(phoneField)->setText(m_base.phone);
    m_fields->field(emailField)->setText(m_base.email.value_or(QString()));
    m_fields->field(addressField)->setText(m_base.address);
    m_fields->field(pincodeField)->setText(m_base.pincode.value_or(QString()));
    m_fields->field(notesField)->setText(m_base.notes.value_or(QString()));
    // state and city hold the picker's ids, not display names: checkedSupplier() fills them from
    // stateId() and cityId().
    m_places->wantPlace(m_base.state.value_or(QString()), m_base.city.value_or(QString()));
    // Emitted once m_base is set, since editing() is worked out from its id.
    emit editingChanged();
}

// Answers an empty string for a valid field and the translated error otherwise. Fields without a
// rule, such as notes, fall through to the final return and pass.
QString AddSupplierCubit::checkField(const FormField &field) const
{
    using namespace add_supplier_detail;
    const QString text = field.trimmed();
    const QString name = field.name();
    if (name == nameField)
        return text.isEmpty() ? AppLocalizations::tr(QStringLiteral("err_supplier_name"))
                              : QString();
    if (name == phoneField) {
        if (text.isEmpty())
            return AppLocalizations::tr(QStringLiteral("err_phone_empty"));
        return phoneDigits(text) ? QString() : AppLocalizations::tr(QStringLiteral("valid_phone"));
    }
    if (name == gstinField) {
        // Fifteen characters in fixed positions, for example 27ABCDE1234F1Z5. Only the shape is
        // tested, not whether the last character fits the rest. Matching runs on the upper-cased
        // text, so lower case is accepted here and checkedSupplier() stores it in capitals.
        static const QRegularExpression gstin(
            QStringLiteral("^[0-9]{2}[A-Z]{5}[0-9]{4}[A-Z][1-9A-Z]Z[0-9A-Z]$"));
        return text.isEmpty() || gstin.match(text.toUpper()).hasMatch()
                   ? QString()
                   : AppLocalizations::tr(QStringLiteral("err_gstin_invalid"));
    }
    if (name == emailField) {
        static const QRegularExpression email(
            QStringLiteral("^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"));
        return text.isEmpty() || email.match(text).hasMatch()
                   ? QString()
                   : AppLocalizations::tr(QStringLiteral("valid_email"));
    }
    if (name == addressField)
        return text.isEmpty() ? AppLocalizations::tr(QStringLiteral("err_address_empty"))
                              : QString();
    if (name == pincodeField) {
        // There is no exemption for blank text, so the pincode is required even though Supplier
        // holds it as an optional.
        static const QRegularExpression pincode(QStringLiteral("^[0-9]{6}$"));
        return pincode.match(text).hasMatch()
                   ? QString()
                   : AppLocalizations::tr(QStringLiteral("valid_pincode"));
    }
    if (name == placeField)
        return m_places->stateId().isEmpty() || m_places->cityId().isEmpty()
                   ? AppLocalizations::tr(QStringLiteral("err_state_city"))
                   : QString();
    return {};
}

std::optional<Supplier> AddSupplierCubit::checkedSupplier()
{
    using namespace add_supplier_detail;
    if (!m_fields->check([this](const FormField &field) { return checkField(field); }))
        return std::nullopt;
    // For an add, a blank email gives nullopt; for an edit it gives an optional holding an empty
    // string.
    const auto optionalText = [this](const QString &name) -> std::optional<QString> {
        const QString text = m_fields->field(name)->trimmed();
        // An edit sends an emptied field, so that the service clears it.
        if (text.isEmpty() && !editing())
            return std::nullopt;
        return text;
    };
    Supplier supplier = m_base;
    supplier.name = m_fields->field(nameField)->trimmed();
    supplier.company = m_fields->field(companyField)->trimmed();
    supplier.gstin = optionalText(gstinField);
    if (supplier.gstin)
        supplier.gstin = supplier.gstin->toUpper();
    // The dereference relies on checkField() having accepted the phone. What is stored is the
    // result of phoneDigits(), not the text as typed.
    supplier.phone = *phoneDigits(m_fields->field(phoneField)->text());
    supplier.email = optionalText(emailField);
    supplier.address = m_fields->field(addressField)->trimmed();
    supplier.pincode = m_fields->field(pincodeField)->trimmed();
    supplier.notes = optionalText(notesField);
    supplier.state = m_places->stateId();
    supplier.city = m_places->cityId();
    return supplier;
}

void AddSupplierCubit::save()
{
    detach(saveAsync());
}

QCoro::Task<void> AddSupplierCubit::saveAsync()
{
    // Tested before the fields are checked; otherwise a failed check would emit Failure over the
    // Loading state of a save still under way.
    if (state().status == ActionStatus::Loading)
        co_return;
    const std::optional<Supplier> supplier = checkedSupplier();
    if (!supplier) {
        emitState({.status = ActionStatus::Failure, .errorMessage = m_fields->firstErrorText()});
        co_return;
    }
    // The action works from these copies and the captured supplier, so a start() call during the
    // request cannot change what is sent or turn an add into an update.
    const auto repository = m_repository;
    const bool updating = editing();
    auto action = runAction(
        {.status = ActionStatus::Loading},
        [this, repository, updating, supplier = *supplier]() -> QCoro::Task<AddSupplierState> {
            auto call =
                updating ? repository->updateSupplier(supplier) : repository->addSupplier(supplier);
            const auto answer = co_await std::move(call);
            // A refusal by the repository arrives as a left value and is handled here; a thrown
            // error goes to the second callback. Both end in the same Failure state.
            if (answer.isLeft())
                co_return AddSupplierState{
                    .status = ActionStatus::Failure,
                    .errorMessage = PurchaseTexts::shownMessage(answer.leftValue().message)};
            co_return AddSupplierState{.status = ActionStatus::Success};
        },
        [](std::exception_ptr error) {
            return AddSupplierState{
                .status = ActionStatus::Failure,
                .errorMessage = PurchaseTexts::shownMessage(actionErrorText(error, QString()))};
        });
    co_await std::move(action);
}
