/*
 * Runs the edit form for one section of a profile. start() asks for the profile and the section's
 * choice lists, and a profile delivered by the ProfileCubit goes through fillFrom() into the
 * shared FormModel, passing over fields named in m_changedByUser. submit() starts save(), which
 * validates, merges the texts into a copy of the loaded profile, sends it and then updates the
 * session's user. Messages the service returns for fields stay in m_serverErrors until the next
 * edit, choice or save. The section must be set before start(), because it decides what is loaded,
 * checked and sent.
 */
#include "features/profile/presentation/cubits/profile_section_form.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/services/geo/geo_directory.h"
#include "core/session/auth_status_cubit.h"
#include "core/utils/json_reader.h"
#include "core/utils/phone_utils.h"
#include "core/widgets/state_city_picker.h"
#include "features/auth/domain/repositories/auth_repository.h"
#include "features/profile/presentation/cubits/profile_cubit.h"
#include "platform/async/detach.h"
#include "platform/state/cubit_base.h"
#include "platform/state/form_model.h"

#include <QRegularExpression>

namespace {

const QString profileFormRequiredKey = QStringLiteral("field_required");

// A match anywhere in the text is enough here, so a pattern needs its own ^ and $ to cover the
// whole of it.
bool profileFormMatches(const QString &pattern, const QString &text,
                        QRegularExpression::PatternOptions options = {})
{
    return QRegularExpression(pattern, options).match(text).hasMatch();
}

// The 10 to 15 counts characters after the optional plus, blanks and dashes included: "+91
// 98765-43210" has 14 there and matches.
const QString profileFormPhonePattern = QStringLiteral(R"(^\+?[0-9\s-]{10,15}$)");
// The part after the last dot must be two to four characters long, as in ".in" or ".info".
const QString profileFormEmailPattern = QStringLiteral(R"(^[\w.-]+@([\w-]+\.)+[\w-]{2,4}$)");

// An alternate phone number as typed or pasted, read by one stated rule: digits with blanks,
// dashes or brackets between them, and a leading "+91" (or "91" before ten digits), which is
// dropped: "+91 98765-43210" gives "9876543210". None when anything else is in it, another
// country's code included.
std::optional<QString> profileFormPhoneDigits(const QString &text)
{
    // A plus sign fits only as part of a leading "+91", so "+44 20" is refused. Compiled once, as
    // the function runs on each check and save.
    static const QRegularExpression allowed(QStringLiteral(R"(^(\+91)?[0-9\s()-]*$)"));
    const QString trimmed = text.trimmed();
    if (!allowed.match(trimmed).hasMatch())
        return std::nullopt;
    return normalizePhone(trimmed);
}

// A pincode as typed or pasted, read by one stated rule: its digits, six at most, with any blanks
// between them dropped: "411 001" gives "411001". None when anything else is in it or it holds
// more digits.
std::optional<QString> profileFormPincodeDigits(const QString &text)
{
    static const QRegularExpression blanks(QStringLiteral(R"(\s)"));
    // Zero digits match as well, so an empty text comes back as an empty value, not as none.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{0,6}$"));
    const QString joined = QString(text).remove(blanks);
    if (!digits.match(joined).hasMatch())
        return std::nullopt;
    return joined;
}

} // namespace

// The ProfileCubit is created without a parent; the constructor below adopts it.
ProfileSectionForm::ProfileSectionForm(QObject *parent)
    : ProfileSectionForm(new ProfileCubit(), sl<GeoDirectory>(), sl<AuthRepository>(),
                         sl<AuthStatusCubit>(), parent)
{
}

// Takes ownership of the cubit by making it a child. The list, the picker and the fields are
// children too, so the pointers the view gets live as long as the form.
ProfileSectionForm::ProfileSectionForm(ProfileCubit *cubit, std::shared_ptr<GeoDirectory> places,
                                       std::shared_ptr<AuthRepository> auth,
                                       std::shared_ptr<AuthStatusCubit> session, QObject *parent)
    : Cubit(ProfileSectionSaveState(), parent)
    , m_cubit(cubit)
    , m_auth(std::move(auth))
    , m_session(std::move(session))
    , m_fields(new FormModel(this))
    , m_places(new StateCityPicker(std::move(places), this))
    , m_storeTypes(new ListModel<ChoiceOption>(this))
{
    // The section is set after construction, so the fields of all three are created now. They
    // share one FormModel, which means a field name must not be used by two sections.
    for (const ProfileEditSection section :
         {ProfileEditSection::personal, ProfileEditSection::store, ProfileEditSection::business}) {
        for (const QString &name : orderedFields(section))
            m_fields->add(name);
    }
    // An edit makes the service's messages of the last save stale.
    connect(m_fields, &FormModel::edited, this, [this](FormField *edited) {
        // One edit drops the messages of every field, not just the edited one's. The names
        // collected below are those fillFrom() must not overwrite, so filling a field by setText()
        // must not count as an edit.
        m_serverErrors.clear();
        m_changedByUser.insert(edited->name());
    });
    // The picker's choices are the state and city fields' values.
    m_places->listen(this, [this](const StateCityPickerState &delivered) {
        // Empty ids are passed over, so a picker that has nothing chosen yet does not wipe the
        // values filled from the profile.
        if (!delivered.stateId.isEmpty())
            field(QStringLiteral("state"))->setText(delivered.stateId);
        if (!delivered.cityId.isEmpty())
            field(QStringLiteral("city"))->setText(delivered.cityId);
    });
    m_cubit->setParent(this);
    m_cubit->listen(this, [this](const ProfileState &delivered) {
        // The holder also emits for saves and their errors. Comparing with the last profile shown
        // keeps those states from filling the fields again.
        if (delivered.profile && delivered.profile != m_shownProfile)
            fillFrom(*delivered.profile);
    });
}

ProfileSectionForm::~ProfileSectionForm()
{
    // The children are deleted by the QObject base, after this class's members are gone. Closing
    // them here comes while the members their listeners use still exist. The QPointer is null if
    // the cubit was deleted earlier.
    m_places->close();
    if (m_cubit)
        m_cubit->close();
}

QString ProfileSectionForm::sectionName() const
{
    switch (m_section) {
    case ProfileEditSection::store:
        return QStringLiteral("store");
    case ProfileEditSection::business:
        return QStringLiteral("business");
    case ProfileEditSection::personal:
        break;
    }
    return QStringLiteral("personal");
}

// The comparison is case-sensitive, and a name other than "store" or "business" selects personal.
// Nothing is loaded or filled again here, which is why the section has to be set before start().
void ProfileSectionForm::setSectionName(const QString &name)
{
    const ProfileEditSection next = name == u"store"      ? ProfileEditSection::store
                                    : name == u"business" ? ProfileEditSection::business
                                                          : ProfileEditSection::personal;
    if (next == m_section)
        return;
    m_section = next;
    emit sectionChanged();
}

// The constructor creates the fields from these lists and validate() checks only the names in the
// current one. A new field also needs its line in fillFrom() and updatedProfile() to be shown and
// saved.
QStringList ProfileSectionForm::orderedFields(ProfileEditSection section)
{
    switch (section) {
    case ProfileEditSection::store:
        return {QStringLiteral("storeName"), QStringLiteral("storeType"), QStringLiteral("tagline"),
                QStringLiteral("description")};
    case ProfileEditSection::business:
        return {QStringLiteral("businessRegistrationNumber"), QStringLiteral("gstNumber"),
                QStringLiteral("panNumber"), QStringLiteral("vatNumber"),
                QStringLiteral("fssaiNumber")};
    case ProfileEditSection::personal:
        break;
    }
    return {QStringLiteral("ownerName"),
            QStringLiteral("phoneNumber"),
            QStringLiteral("alternatePhoneNumber"),
            QStringLiteral("email"),
            QStringLiteral("website"),
            QStringLiteral("supportPhone"),
            QStringLiteral("supportEmail"),
            QStringLiteral("streetAddress"),
            QStringLiteral("landmark"),
            QStringLiteral("state"),
            QStringLiteral("city"),
            QStringLiteral("country"),
            QStringLiteral("pincode")};
}

QString ProfileSectionForm::checkField(const QString &field, const QString &typed)
{
    static const QStringList required = {
        QStringLiteral("ownerName"), QStringLiteral("phoneNumber"),
        QStringLiteral("email"),     QStringLiteral("streetAddress"),
        QStringLiteral("state"),     QStringLiteral("city"),
        QStringLiteral("pincode"),   QStringLiteral("storeName"),
        QStringLiteral("storeType")};
    const QString text = typed.trimmed();
    // Emptiness is settled first: a required field fails, an optional one passes. The format
    // checks below therefore see only non-empty text.
    if (text.isEmpty())
        return required.contains(field) ? AppLocalizations::tr(profileFormRequiredKey) : QString();
    if (field == u"phoneNumber" && !profileFormMatches(profileFormPhonePattern, text))
        return AppLocalizations::tr(QStringLiteral("valid_phone"));
    if (field == u"alternatePhoneNumber") {
        const std::optional<QString> digits = profileFormPhoneDigits(text);
        // The count is taken after the separators and the country code are gone: "98765-43210"
        // comes to ten digits and passes, "98765" comes to five and fails.
        if (!digits || digits->size() != 10)
            return AppLocalizations::tr(QStringLiteral("profile_alternate_phone_invalid"));
    }
    if (field == u"pincode" && !profileFormPincodeDigits(text))
        return AppLocalizations::tr(QStringLiteral("profile_pincode_invalid"));
    if ((field == u"email" || field == u"supportEmail") &&
        !profileFormMatches(profileFormEmailPattern, text))
        return AppLocalizations::tr(QStringLiteral("valid_email"));
    // Fifteen characters in a fixed order, in either case: "27abcde1234f1z5" passes as 27, abcde,
    // 1234, f, 1, z, 5. The text is saved in the case it was typed.
    if (field == u"gstNumber" &&
        !profileFormMatches(
            QStringLiteral("^[0-9]{2}[A-Z]{5}[0-9]{4}[A-Z]{1}[1-9A-Z]{1}Z[0-9A-Z]{1}$"), text,
            QRegularExpression::CaseInsensitiveOption))
        return AppLocalizations::tr(QStringLiteral("profile_gst_invalid"));
    // Five letters, four digits and a letter, in either case, such as "abcde1234f".
    if (field == u"panNumber" &&
        !profileFormMatches(QStringLiteral("^[A-Z]{5}[0-9]{4}[A-Z]{1}$"), text,
                            QRegularExpression::CaseInsensitiveOption))
        return AppLocalizations::tr(QStringLiteral("profile_pan_invalid"));
    return {};
}

// The pointer leads into the holder's state, so it must not be kept across a co_await or a new
// state. Null until a profile is loaded.
const Profile *ProfileSectionForm::currentProfile() const
{
    if (!m_cubit || !m_cubit->state().profile)
        return nullptr;
    return &*m_cubit->state().profile;
}

FormField *ProfileSectionForm::field(const QString &name) const
{
    return m_fields->field(name);
}

// The name must be one that orderedFields() lists, since the field pointer is used without a test.
QString ProfileSectionForm::text(const QString &name) const
{
    return field(name)->trimmed();
}

// The store types and the profile may arrive in either order. Whichever comes last matches the
// choice: fillFrom() when the rows are there, loadStoreTypes() when the profile is.
void ProfileSectionForm::start()
{
    if (m_section == ProfileEditSection::personal)
        m_places->load();
    else if (m_section == ProfileEditSection::store)
        detach(loadStoreTypes());
    m_cubit->load();
}

void ProfileSectionForm::fillFrom(const Profile &profile)
{
    m_shownProfile = profile;
    // A value the profile lacks empties the field, unless the user has changed that field since
    // the last save.
    const auto fill = [this](const QString &name, const std::optional<QString> &value) {
        if (!m_changedByUser.contains(name))
            field(name)->setText(value.value_or(QString()));
    };
    switch (m_section) {
    case ProfileEditSection::business:
        fill(QStringLiteral("businessRegistrationNumber"), profile.businessRegistrationNumber);
        fill(QStringLiteral("gstNumber"), profile.gstNumber);
        fill(QStringLiteral("panNumber"), profile.panNumber);
        fill(QStringLiteral("vatNumber"), profile.vatNumber);
        fill(QStringLiteral("fssaiNumber"), profile.fssaiNumber);
        break;
    case ProfileEditSection::store:
        fill(QStringLiteral("storeName"), profile.storeName);
        fill(QStringLiteral("tagline"), profile.tagline);
        fill(QStringLiteral("description"), profile.description);
        // The id goes in as text, 7 as "7", the same form the list's rows use for their values.
        fill(QStringLiteral("storeType"),
             profile.storeTypeId ? QString::number(*profile.storeTypeId) : QString());
        if (m_storeTypes->count() == 0)
            detach(loadStoreTypes());
        else
            syncStoreTypeSelection(profile);
        break;
    case ProfileEditSection::personal:
        fill(QStringLiteral("ownerName"), profile.ownerName);
        fill(QStringLiteral("phoneNumber"), profile.phoneNumber);
        fill(QStringLiteral("alternatePhoneNumber"), profile.alternatePhoneNumber);
        fill(QStringLiteral("email"), profile.email);
        fill(QStringLiteral("website"), profile.website);
        fill(QStringLiteral("supportPhone"), profile.supportPhone);
        fill(QStringLiteral("supportEmail"), profile.supportEmail);
        fill(QStringLiteral("streetAddress"), profile.streetAddress);
        fill(QStringLiteral("landmark"), profile.landmark);
        fill(QStringLiteral("city"), profile.city);
        fill(QStringLiteral("state"), profile.state);
        // The country is fixed and not read from the profile.
        fill(QStringLiteral("country"), QStringLiteral("India"));
        fill(QStringLiteral("pincode"), profile.pincode);
        // The picker follows the profile only while the user has changed neither place; otherwise
        // a profile read again would move it off their choice. Ids it then emits reach the two
        // fields through the listener set in the constructor.
        if (!profile.state.isEmpty() && !m_changedByUser.contains(QStringLiteral("state")) &&
            !m_changedByUser.contains(QStringLiteral("city")))
            m_places->wantPlace(profile.state, profile.city);
        break;
    }
    if (!m_initialised) {
        m_initialised = true;
        emit initialisedChanged();
    }
}

QCoro::Task<void> ProfileSectionForm::loadStoreTypes()
{
    // The profile's arrival asks for the list when it is still empty, also while the first load
    // runs; the error of a failed load shows only while no other load runs, as the places' do.
    if (m_storeTypesLoading)
        co_return;
    // Set before the first suspension so that a second call returns at once. Each way out after
    // the call has to reset it, or no later load could start.
    m_storeTypesLoading = true;
    if (!m_storeTypesErrorMessage.isEmpty()) {
        m_storeTypesErrorMessage.clear();
        emit storeTypesChanged();
    }
    // The form may be destroyed while the call is pending. After the co_await, `alive` is tested
    // before any member is touched, and the local pointer keeps the repository in existence until
    // the call ends.
    const Guard alive = guard();
    const auto auth = m_auth;
    try {
        const Either<Failure, QList<StoreTypeModel>> types = co_await auth->getStoreTypes();
        if (!alive)
            co_return;
        m_storeTypesLoading = false;
        if (types.isLeft()) {
            m_storeTypesErrorMessage = types.leftValue().message;
            emit storeTypesChanged();
            co_return;
        }
        QList<ChoiceOption> active;
        for (const StoreTypeModel &type : types.rightValue()) {
            if (type.isActive)
                active.append({.value = QString::number(type.id), .label = type.name});
        }
        m_storeTypes->setRows(std::move(active));
        m_storeTypesErrorMessage.clear();
        emit storeTypesChanged();
        // A profile that came before the list had no rows to match, so its choice is made now.
        // Without a profile yet, fillFrom() does this later.
        if (const Profile *profile = currentProfile())
            syncStoreTypeSelection(*profile);
    } catch (...) {
        // The call can also throw after the form is gone, so the guard is tested here as well.
        if (alive) {
            m_storeTypesLoading = false;
            m_storeTypesErrorMessage = actionErrorText(std::current_exception());
            emit storeTypesChanged();
        }
    }
}

void ProfileSectionForm::retryLists()
{
    if (m_section == ProfileEditSection::store)
        detach(loadStoreTypes());
    else
        m_places->retry();
}

// Finds the row for the profile's store type, by id first and then by name. With no match the
// field keeps what fillFrom() put there.
void ProfileSectionForm::syncStoreTypeSelection(const Profile &profile)
{
    if (m_changedByUser.contains(QStringLiteral("storeType")))
        return;
    const QList<ChoiceOption> &types = m_storeTypes->rows();
    // Writes the first matching row's id to the field and tells whether there was one, so the
    // caller knows if the name must be tried.
    const auto chosen = [&](const std::function<bool(const ChoiceOption &)> &matches) {
        for (const ChoiceOption &type : types) {
            if (matches(type)) {
                field(QStringLiteral("storeType"))->setText(type.value);
                return true;
            }
        }
        return false;
    };
    if (profile.storeTypeId && chosen([&](const ChoiceOption &type) {
            return type.value == QString::number(*profile.storeTypeId);
        }))
        return;
    // Used when the profile has no id or the list has no row for it. Case is ignored, so "Grocery"
    // finds "grocery"; an empty name is not looked up, as it could match a row with an empty
    // label.
    const QString wanted = profile.storeType.toLower();
    if (!wanted.isEmpty())
        chosen([&](const ChoiceOption &type) { return type.label.toLower() == wanted; });
}

void ProfileSectionForm::chooseState(const QString &id)
{
    m_serverErrors.clear();
    // Choosing the current state again must not go on, because the steps below would clear the
    // city.
    if (id.isEmpty() || id == m_places->stateId())
        return;
    m_places->selectState(id);
    m_changedByUser.insert(QStringLiteral("state"));
    field(QStringLiteral("state"))->setText(id);
    // The city has to be emptied here, since the picker's listener ignores empty ids and would
    // leave the old state's city in the field.
    field(QStringLiteral("city"))->setText(QString());
}

void ProfileSectionForm::chooseCity(const QString &id)
{
    m_serverErrors.clear();
    if (id.isEmpty())
        return;
    m_places->selectCity(id);
    m_changedByUser.insert(QStringLiteral("city"));
    field(QStringLiteral("city"))->setText(id);
    // Read after selectCity(), so it is the new city. Its pincode replaces a typed one and is
    // marked as changed, which keeps a profile read again from undoing it. A city without a
    // pincode leaves the field alone.
    if (const GeoPlace *city = m_places->selectedCity(); city && !city->pincode.isEmpty()) {
        m_changedByUser.insert(QStringLiteral("pincode"));
        field(QStringLiteral("pincode"))->setText(city->pincode);
    }
}

void ProfileSectionForm::chooseStoreType(const QString &id)
{
    m_serverErrors.clear();
    if (id.isEmpty())
        return;
    // Marked by hand, so that neither fillFrom() nor syncStoreTypeSelection() puts the profile's
    // type back.
    m_changedByUser.insert(QStringLiteral("storeType"));
    field(QStringLiteral("storeType"))->setText(id);
}

bool ProfileSectionForm::validate()
{
    const QStringList checked = orderedFields(m_section);
    return m_fields->check([&](const FormField &input) -> QString {
        // Fields of other sections pass unseen; otherwise the empty required ones among them would
        // block the save.
        if (!checked.contains(input.name()))
            return {};
        const QString server = m_serverErrors.value(input.name());
        if (!server.isEmpty())
            return server;
        // State and city are judged by the picker's ids, not by the field texts. A state name
        // filled from the profile for which the picker has no chosen id thus fails as a missing
        // value.
        if (input.name() == u"state")
            return checkField(input.name(), m_places->stateId());
        if (input.name() == u"city")
            return checkField(input.name(), m_places->cityId());
        return checkField(input.name(), input.trimmed());
    });
}

// Sets only the current section's members and the update time in UTC, then lets copyWith() merge
// them into the loaded profile. The texts are taken trimmed.
Profile ProfileSectionForm::updatedProfile(const Profile &loaded) const
{
    Profile::Changes changes{.updatedAt = QDateTime::currentDateTimeUtc()};
    switch (m_section) {
    case ProfileEditSection::business:
        changes.businessRegistrationNumber = text(QStringLiteral("businessRegistrationNumber"));
        changes.gstNumber = text(QStringLiteral("gstNumber"));
        changes.panNumber = text(QStringLiteral("panNumber"));
        changes.vatNumber = text(QStringLiteral("vatNumber"));
        changes.fssaiNumber = text(QStringLiteral("fssaiNumber"));
        break;
    case ProfileEditSection::store: {
        changes.storeName = text(QStringLiteral("storeName"));
        const QString typeId = text(QStringLiteral("storeType"));
        QString typeName;
        // The type's name is not a field of its own, so it is looked up from the row whose value
        // is the chosen id.
        for (const ChoiceOption &type : m_storeTypes->rows()) {
            if (type.value == typeId)
                typeName = type.label;
        }
        changes.storeType = typeName;
        // A text that is not a number, the empty one included, leaves the id out of the changes.
        if (const auto id = Json::parseInteger(typeId))
            changes.storeTypeId = int(*id);
        changes.tagline = text(QStringLiteral("tagline"));
        changes.description = text(QStringLiteral("description"));
        break;
    }
    case ProfileEditSection::personal:
        changes.ownerName = text(QStringLiteral("ownerName"));
        changes.phoneNumber = text(QStringLiteral("phoneNumber"));
        changes.email = text(QStringLiteral("email"));
        changes.streetAddress = text(QStringLiteral("streetAddress"));
        changes.city = text(QStringLiteral("city"));
        changes.state = text(QStringLiteral("state"));
        changes.country = text(QStringLiteral("country"));
        // "411 001" is sent as "411001". The text itself is the fallback for a pincode that cannot
        // be read; save() does not get here with one, because validate() refuses it first.
        changes.pincode = profileFormPincodeDigits(text(QStringLiteral("pincode")))
                              .value_or(text(QStringLiteral("pincode")));
        changes.alternatePhoneNumber =
            profileFormPhoneDigits(text(QStringLiteral("alternatePhoneNumber")))
                .value_or(text(QStringLiteral("alternatePhoneNumber")));
        changes.website = text(QStringLiteral("website"));
        changes.supportPhone = text(QStringLiteral("supportPhone"));
        changes.supportEmail = text(QStringLiteral("supportEmail"));
        changes.landmark = text(QStringLiteral("landmark"));
        break;
    }
    return loaded.copyWith(changes);
}

void ProfileSectionForm::submit()
{
    // Besides the form's own save, another write running in the profile holder also blocks this
    // one.
    if (!m_cubit || m_cubit->writing() || state().status == ActionStatus::Loading)
        return;
    // The form is passed as a parameter because a coroutine copies its parameters into its frame.
    // A captured pointer would live in the temporary lambda, which is gone after this statement
    // while save() may still be suspended.
    detachReported(
        [](ProfileSectionForm *form) -> QCoro::Task<void> { co_await form->save(); }(this));
}

QCoro::Task<bool> ProfileSectionForm::save()
{
    // Must come before validate(), where the service's messages win: an old one would refuse the
    // corrected form again.
    m_serverErrors.clear();
    if (!validate())
        co_return false;
    const Profile *loaded = currentProfile();
    // Without a loaded profile there is nothing to merge into. As with a failed check, the status
    // stays unchanged.
    if (!loaded)
        co_return false;
    // Built as a separate value before the first emit and co_await, since `loaded` points into a
    // state that the update can replace.
    const Profile updated = updatedProfile(*loaded);
    const Guard alive = guard();
    // The profile's holder is the form's own child: it lives as long as the form.
    ProfileCubit *cubit = m_cubit;
    emitState({.status = ActionStatus::Loading});
    const bool stored = co_await cubit->updateProfile(updated, m_section);
    if (!alive)
        co_return false;
    if (stored) {
        // The typed values are stored now, so later profiles may fill these fields again.
        m_changedByUser.clear();
        co_await syncSessionUser(updated);
        // The session update suspended once more, so the form may be gone by now even though the
        // earlier test passed. Success is emitted only after that update.
        if (!alive)
            co_return false;
        emitState({.status = ActionStatus::Success});
        co_return true;
    }
    if (!cubit->state().fieldErrors.isEmpty()) {
        m_serverErrors = cubit->state().fieldErrors;
        // Run again for its effect on the fields, which now take the service's messages; the
        // result is not needed.
        validate();
        emitState({.status = ActionStatus::Failure});
        co_return false;
    }
    QString message = ProfileCubit::displayMessage(cubit->state().saveErrorMessage);
    // "Exception: No network" is shown as "No network".
    message.remove(QStringLiteral("Exception: "));
    emitState({.status = ActionStatus::Failure, .errorMessage = message});
    co_return false;
}

// The session holds the owner's name and the shop name, so a business save has nothing to pass on.
// The profile comes by value to outlast the suspension.
QCoro::Task<void> ProfileSectionForm::syncSessionUser(Profile saved)
{
    if (!m_session || m_section == ProfileEditSection::business)
        co_return;
    const AuthStatusState &session = m_session->state();
    if (!session.hasSession())
        co_return;
    // Copied out of the session's state, which may be replaced while the update runs.
    const User user = session.session->user;
    const User changed = m_section == ProfileEditSection::personal
                             ? user.copyWith({.name = saved.ownerName})
                             : user.copyWith({.shopName = saved.storeName});
    // Keeps the session holder alive through the co_await even if the form, and m_session with it,
    // is destroyed meanwhile.
    const auto holder = m_session;
    co_await holder->updateUser(changed);
}
