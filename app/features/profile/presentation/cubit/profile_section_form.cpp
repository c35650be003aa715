/*
 * Runs the edit form for one section of the store profile. start() asks for the profile and the
 * section's choice list side by side; whichever arrives second triggers the matching of the stored
 * state, city or store type to a list entry. Typed texts live in m_values, while choices are kept
 * as ids in the m_selected members, and validate() reads both. submit() runs save(), which checks
 * the section, lays its values over the loaded profile and sends it through the cubit. Field
 * errors from the service come back through validate(), and a stored name also goes to the session
 * user.
 */
#include "features/profile/presentation/cubit/profile_section_form.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/utils/json_reader.h"
#include "core/utils/phone_utils.h"
#include "core/widgets/app_snackbar.h"
#include "features/auth/domain/repositories/auth_repository.h"
#include "features/auth/presentation/cubit/auth_status_cubit.h"
#include "features/profile/presentation/cubit/profile_cubit.h"
#include "features/shops/domain/repositories/shops_repository.h"
#include "platform/async/detach.h"
#include "platform/state/cubit_base.h"

#include <QRegularExpression>

namespace {

// The one country whose states are offered; fillFrom() sets the country text to match it.
constexpr int profileFormIndiaId = 101;

const QString profileFormRequiredKey = QStringLiteral("field_required");

// Finds the pattern anywhere in the text, so a pattern meant for the whole text must carry its own
// ^ and $.
bool profileFormMatches(const QString &pattern, const QString &text,
                        QRegularExpression::PatternOptions options = {})
{
    return QRegularExpression(pattern, options).match(text).hasMatch();
}

// The length counts blanks and dashes as well as digits: "98765 43210" is 11 characters and
// passes.
const QString profileFormPhonePattern = QStringLiteral(R"(^\+?[0-9\s-]{10,15}$)");
const QString profileFormEmailPattern = QStringLiteral(R"(^[\w.-]+@([\w-]+\.)+[\w-]{2,4}$)");

// An alternate phone number as typed or pasted, read by one stated rule: digits with blanks,
// dashes or brackets between them, and a leading "+91" (or "91" before ten digits), which is
// dropped: "+91 98765-43210" gives "9876543210". None when anything else is in it, another
// country's code included.
std::optional<QString> profileFormPhoneDigits(const QString &text)
{
    // A plus sign is accepted only as part of a leading +91, which is what turns away "+44 20 7946
    // 0958".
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
    // Zero digits match as well, so an empty text gives an empty string and not none.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{0,6}$"));
    const QString joined = QString(text).remove(blanks);
    if (!digits.match(joined).hasMatch())
        return std::nullopt;
    return joined;
}

// The first entry whose name equals `wanted` (case ignored) or whose id reads as `wanted`.
std::optional<QString> profileFormMatchId(const QJsonArray &entries, const QString &wanted)
{
    // The profile may hold a name or an id as text, so both are tried: with an entry of id 7 named
    // "Goa", "goa" and "7" both give "7".
    const QString lowered = wanted.toLower();
    for (const QJsonValue &entry : entries) {
        const QJsonObject row = entry.toObject();
        const QString id = Json::text(row.value(QStringLiteral("id")));
        if (Json::text(row.value(QStringLiteral("name"))).toLower() == lowered || id == wanted)
            return id;
    }
    return std::nullopt;
}

// An empty object stands for "no such id"; callers test it with isEmpty() or read empty values
// from it.
QJsonObject profileFormEntry(const QJsonArray &entries, const QString &id)
{
    for (const QJsonValue &entry : entries) {
        if (Json::text(entry.toObject().value(QStringLiteral("id"))) == id)
            return entry.toObject();
    }
    return {};
}

} // namespace

ProfileSectionForm::ProfileSectionForm(QObject *parent)
    : ProfileSectionForm(new ProfileCubit(), sl<ShopsRepository>(), sl<AuthRepository>(),
                         sl<AuthStatusCubit>(), parent)
{
}

// Takes ownership of the cubit by becoming its parent, so the caller must not delete it or share
// it with a longer-lived holder.
ProfileSectionForm::ProfileSectionForm(ProfileCubit *cubit, std::shared_ptr<ShopsRepository> shops,
                                       std::shared_ptr<AuthRepository> auth,
                                       std::shared_ptr<AuthStatusCubit> session, QObject *parent)
    : QObject(parent)
    , m_cubit(cubit)
    , m_shops(std::move(shops))
    , m_auth(std::move(auth))
    , m_session(std::move(session))
{
    m_cubit->setParent(this);
    // States that differ only in saving or error flags carry the profile already shown. Skipping
    // them keeps the user's typed texts, which fillFrom() would overwrite.
    m_cubit->listen(this, [this](const ProfileState &delivered) {
        if (delivered.profile && delivered.profile != m_shownProfile)
            fillFrom(*delivered.profile);
    });
}

// The cubit is a child and is deleted only in the QObject base destructor, so it still exists here
// and can be closed first.
ProfileSectionForm::~ProfileSectionForm()
{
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

// An unknown name falls back to the personal section. Changing the section neither loads lists nor
// refills the values, so it belongs before start().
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

// The order decides which field firstErrorField() reports. The names double as keys of m_values
// and of the service's field errors, and validate() looks at no field missing from this list.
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

// Gives a translated message, or an empty string when the text is acceptable. For state, city and
// store type, validate() passes the selected id instead of a typed text.
QString ProfileSectionForm::checkField(const QString &field, const QString &typed)
{
    static const QStringList required = {
        QStringLiteral("ownerName"), QStringLiteral("phoneNumber"),
        QStringLiteral("email"),     QStringLiteral("streetAddress"),
        QStringLiteral("state"),     QStringLiteral("city"),
        QStringLiteral("pincode"),   QStringLiteral("storeName"),
        QStringLiteral("storeType")};
    const QString text = typed.trimmed();
    // Empty texts are settled here, so an optional field may stay blank and the format checks
    // below only see real input.
    if (text.isEmpty())
        return required.contains(field) ? AppLocalizations::tr(profileFormRequiredKey) : QString();
    if (field == u"phoneNumber" && !profileFormMatches(profileFormPhonePattern, text))
        return AppLocalizations::tr(QStringLiteral("valid_phone"));
    if (field == u"alternatePhoneNumber") {
        // The count is taken after the prefix and separators are gone: "+91 98765-43210" becomes
        // "9876543210", 10 digits, and passes.
        const std::optional<QString> digits = profileFormPhoneDigits(text);
        if (!digits || digits->size() != 10)
            return AppLocalizations::tr(QStringLiteral("profile_alternate_phone_invalid"));
    }
    if (field == u"pincode" && !profileFormPincodeDigits(text))
        return AppLocalizations::tr(QStringLiteral("profile_pincode_invalid"));
    if ((field == u"email" || field == u"supportEmail") &&
        !profileFormMatches(profileFormEmailPattern, text))
        return AppLocalizations::tr(QStringLiteral("valid_email"));
    // The pattern adds up to 2+5+4+1+1+1+1 = 15 characters. Case is ignored in the check only; the
    // text is saved with the letters as typed.
    if (field == u"gstNumber" &&
        !profileFormMatches(
            QStringLiteral("^[0-9]{2}[A-Z]{5}[0-9]{4}[A-Z]{1}[1-9A-Z]{1}Z[0-9A-Z]{1}$"), text,
            QRegularExpression::CaseInsensitiveOption))
        return AppLocalizations::tr(QStringLiteral("profile_gst_invalid"));
    // Five letters, four digits and a letter, 10 characters in all, again in either case.
    if (field == u"panNumber" &&
        !profileFormMatches(QStringLiteral("^[A-Z]{5}[0-9]{4}[A-Z]{1}$"), text,
                            QRegularExpression::CaseInsensitiveOption))
        return AppLocalizations::tr(QStringLiteral("profile_pan_invalid"));
    return {};
}

// Reads the result of the last validate(), so it is empty before the first check and after one
// that passed.
QString ProfileSectionForm::firstErrorField() const
{
    for (const QString &field : orderedFields(m_section)) {
        if (!m_errors.value(field).toString().isEmpty())
            return field;
    }
    return {};
}

// Ids become text here, whatever their JSON type, so they compare equal to the selected ids. Other
// keys of an entry are dropped; chooseCity() reads the pincode from m_cities instead.
QVariantList ProfileSectionForm::options(const QJsonArray &entries)
{
    QVariantList items;
    for (const QJsonValue &entry : entries) {
        const QJsonObject row = entry.toObject();
        items.append(
            QVariantMap{{QStringLiteral("id"), Json::text(row.value(QStringLiteral("id")))},
                        {QStringLiteral("name"), Json::text(row.value(QStringLiteral("name")))}});
    }
    return items;
}

// Points into the cubit's state, so the pointer must not be kept across a co_await or a state
// change; null until a profile has loaded.
const Profile *ProfileSectionForm::currentProfile() const
{
    if (!m_cubit || !m_cubit->state().profile)
        return nullptr;
    return &*m_cubit->state().profile;
}

QString ProfileSectionForm::text(const QString &field) const
{
    return m_values.value(field).toString().trimmed();
}

// The business section has no choice list. The two loads may finish in either order, since both
// fillFrom() and the list loaders do the matching.
void ProfileSectionForm::start()
{
    if (m_section == ProfileEditSection::personal)
        detach(loadStates());
    else if (m_section == ProfileEditSection::store)
        detach(loadStoreTypes());
    m_cubit->load();
}

void ProfileSectionForm::fillFrom(const Profile &profile)
{
    // Remembered so that the listener in the constructor ignores later states with this same
    // profile.
    m_shownProfile = profile;
    const auto value = [](const std::optional<QString> &text) { return text.value_or(QString()); };
    QVariantMap next;
    switch (m_section) {
    case ProfileEditSection::business:
        next = {{QStringLiteral("businessRegistrationNumber"),
                 value(profile.businessRegistrationNumber)},
                {QStringLiteral("gstNumber"), value(profile.gstNumber)},
                {QStringLiteral("panNumber"), value(profile.panNumber)},
                {QStringLiteral("vatNumber"), value(profile.vatNumber)},
                {QStringLiteral("fssaiNumber"), value(profile.fssaiNumber)}};
        break;
    case ProfileEditSection::store:
        // The store type is left out of the values because its choice lives in
        // m_selectedStoreTypeId alone.
        next = {{QStringLiteral("storeName"), profile.storeName},
                {QStringLiteral("tagline"), value(profile.tagline)},
                {QStringLiteral("description"), value(profile.description)}};
        m_selectedStoreTypeId =
            profile.storeTypeId ? QString::number(*profile.storeTypeId) : QString();
        break;
    case ProfileEditSection::personal:
        // The country is always shown as India, whatever the profile holds, in keeping with the
        // state list. State and city may still be names here until the lists turn them into ids.
        next = {{QStringLiteral("ownerName"), profile.ownerName},
                {QStringLiteral("phoneNumber"), profile.phoneNumber},
                {QStringLiteral("alternatePhoneNumber"), value(profile.alternatePhoneNumber)},
                {QStringLiteral("email"), profile.email},
                {QStringLiteral("website"), value(profile.website)},
                {QStringLiteral("supportPhone"), value(profile.supportPhone)},
                {QStringLiteral("supportEmail"), value(profile.supportEmail)},
                {QStringLiteral("streetAddress"), profile.streetAddress},
                {QStringLiteral("landmark"), value(profile.landmark)},
                {QStringLiteral("city"), profile.city},
                {QStringLiteral("state"), profile.state},
                {QStringLiteral("country"), QStringLiteral("India")},
                {QStringLiteral("pincode"), profile.pincode}};
        break;
    }
    // The whole map is replaced, so unsaved typing is lost when a different profile arrives.
    m_values = next;
    m_initialised = true;
    emit valuesChanged();
    // Matching must follow the assignment above: it writes the state id over the state name in
    // m_values, and the assignment would undo that.
    if (m_section == ProfileEditSection::personal) {
        // An empty list has not arrived or has failed; loading it does the matching on arrival.
        if (m_states.isEmpty())
            detach(loadStates());
        else
            syncStateSelection(profile);
    } else if (m_section == ProfileEditSection::store) {
        if (m_storeTypes.isEmpty())
            detach(loadStoreTypes());
        else
            syncStoreTypeSelection(profile);
        emit selectionChanged();
    }
}

QCoro::Task<void> ProfileSectionForm::loadStates()
{
    // The form may be destroyed while the call is pending, so no member is touched after the wait
    // until this pointer has been checked.
    const QPointer<ProfileSectionForm> alive(this);
    // A local copy keeps the repository alive for the rest of the coroutine, even if the form and
    // its own reference go first.
    const auto shops = m_shops;
    try {
        const auto states = co_await shops->getStates(profileFormIndiaId);
        if (!alive)
            co_return;
        if (states.isLeft()) {
            showListError(states.leftValue().message);
            co_return;
        }
        m_states = states.rightValue();
        // An empty message clears an earlier error and also announces the new list, so m_states
        // has to be set first.
        showListError(QString());
        // Covers the profile arriving before the list; in the other order fillFrom() does this
        // step.
        if (const Profile *profile = currentProfile(); profile && !profile->state.isEmpty())
            syncStateSelection(*profile);
    } catch (...) {
        if (alive)
            showListError(actionErrorText(std::current_exception()));
    }
}

// Turns the stored state into a list id: "goa" with an entry of id 7 named "Goa" sets both the
// selection and the value to "7". Without a match the selection stays as it was, and if it is
// empty validate() reports the state as required.
void ProfileSectionForm::syncStateSelection(const Profile &profile)
{
    const std::optional<QString> id = profileFormMatchId(m_states, profile.state);
    if (!id)
        return;
    m_selectedStateId = *id;
    m_values.insert(QStringLiteral("state"), *id);
    emit selectionChanged();
    // The selected state is already set, because loadCities() drops an answer whose state is not
    // the selected one.
    detach(loadCities(*id, true));
}

// The id is taken by value: the coroutine outlives its caller's string, and a reference would
// dangle after the first wait.
QCoro::Task<void> ProfileSectionForm::loadCities(QString stateId, bool selectFromProfile)
{
    const std::optional<qint64> numeric = Json::parseInteger(stateId);
    // The service is asked by number, so an id that is not one ends here without a request or an
    // error.
    if (!numeric)
        co_return;
    const QPointer<ProfileSectionForm> alive(this);
    const auto shops = m_shops;
    try {
        const auto cities = co_await shops->getCities(int(*numeric));
        // A list for a state that is no longer chosen is dropped.
        if (!alive || stateId != m_selectedStateId)
            co_return;
        if (cities.isLeft()) {
            showListError(cities.leftValue().message);
            co_return;
        }
        m_cities = cities.rightValue();
        showListError(QString());
        const Profile *profile = currentProfile();
        // After the user picks a state the city stays unchosen; only a state taken from the
        // profile brings the profile's city with it.
        if (!selectFromProfile || !profile || profile->city.isEmpty())
            co_return;
        if (const auto id = profileFormMatchId(m_cities, profile->city)) {
            m_selectedCityId = *id;
            m_values.insert(QStringLiteral("city"), *id);
            emit selectionChanged();
        }
    } catch (...) {
        if (alive)
            showListError(actionErrorText(std::current_exception()));
    }
}

// Unlike the state and city calls, this one has no Either to inspect, so a failure can reach the
// form only as an exception.
QCoro::Task<void> ProfileSectionForm::loadStoreTypes()
{
    const QPointer<ProfileSectionForm> alive(this);
    const auto auth = m_auth;
    try {
        const QList<StoreTypeModel> types = co_await auth->getStoreTypes();
        if (!alive)
            co_return;
        // Only active types are offered. Their ids are stored as strings because
        // syncStoreTypeSelection() reads them with toString(), which gives an empty string for a
        // JSON number.
        QJsonArray active;
        for (const StoreTypeModel &type : types) {
            if (type.isActive)
                active.append(QJsonObject{{QStringLiteral("id"), QString::number(type.id)},
                                          {QStringLiteral("name"), type.name}});
        }
        m_storeTypes = active;
        showListError(QString());
        if (const Profile *profile = currentProfile()) {
            syncStoreTypeSelection(*profile);
            // syncStoreTypeSelection() emits nothing itself, so each caller has to announce the
            // selection.
            emit selectionChanged();
        }
    } catch (...) {
        if (alive)
            showListError(actionErrorText(std::current_exception()));
    }
}

// Serves success and failure alike, and emits even for an unchanged message because the caller may
// just have replaced a list.
void ProfileSectionForm::showListError(const QString &message)
{
    m_listError = message;
    emit listsChanged();
}

// Asks only for what is still needed: the states if there are none, otherwise the cities of the
// chosen state. With states loaded but none chosen there is nothing to ask for.
void ProfileSectionForm::retryLists()
{
    if (m_section == ProfileEditSection::store)
        detach(loadStoreTypes());
    else if (m_states.isEmpty())
        detach(loadStates());
    else if (!m_selectedStateId.isEmpty()) {
        // The profile's own city is chosen again when its state is still the chosen one.
        const Profile *profile = currentProfile();
        // A profile state without a match gives an empty optional, which never equals the selected
        // id, so no city is preselected then.
        const bool profileState =
            profile && profileFormMatchId(m_states, profile->state) == m_selectedStateId;
        detach(loadCities(m_selectedStateId, profileState));
    }
}

void ProfileSectionForm::syncStoreTypeSelection(const Profile &profile)
{
    // The id wins over the name. An id that is not in the list, such as that of an inactive type,
    // falls through to the name; if that fails too, the selection is left alone.
    if (profile.storeTypeId) {
        const QString id = QString::number(*profile.storeTypeId);
        if (!profileFormEntry(m_storeTypes, id).isEmpty()) {
            m_selectedStoreTypeId = id;
            return;
        }
    }
    if (profile.storeType.isEmpty())
        return;
    const QString wanted = profile.storeType.toLower();
    for (const QJsonValue &entry : m_storeTypes) {
        const QJsonObject row = entry.toObject();
        if (row.value(QStringLiteral("name")).toString().toLower() == wanted) {
            m_selectedStoreTypeId = row.value(QStringLiteral("id")).toString();
            return;
        }
    }
}

// The service's errors describe the values last sent, so one edit drops them all. The messages on
// display stay in m_errors until the next validate().
void ProfileSectionForm::clearServerErrors()
{
    m_serverErrors.clear();
}

void ProfileSectionForm::setValue(const QString &field, const QString &text)
{
    clearServerErrors();
    if (m_values.value(field).toString() == text)
        return;
    m_values.insert(field, text);
    emit valuesChanged();
}

// Choosing the current state again changes nothing and so keeps the city.
void ProfileSectionForm::chooseState(const QString &id)
{
    clearServerErrors();
    if (id.isEmpty() || id == m_selectedStateId)
        return;
    // The old city and its list belong to the previous state, so they go at once and validate()
    // asks for a new city. The selection must be set before the load starts, as it decides whether
    // the answer is still wanted.
    m_selectedStateId = id;
    m_selectedCityId.clear();
    m_values.insert(QStringLiteral("state"), id);
    m_values.insert(QStringLiteral("city"), QString());
    m_cities = {};
    emit valuesChanged();
    emit listsChanged();
    emit selectionChanged();
    detach(loadCities(id, false));
}

void ProfileSectionForm::chooseCity(const QString &id)
{
    clearServerErrors();
    if (id.isEmpty())
        return;
    m_selectedCityId = id;
    m_values.insert(QStringLiteral("city"), id);
    const QJsonObject city = profileFormEntry(m_cities, id);
    // The pincode is looked for under four spellings of the key. When the city has none, the typed
    // pincode stays.
    const QJsonValue pincode =
        Json::firstPresent(city, {u"pincode", u"pin_code", u"zip_code", u"zipCode"});
    const QString pin = Json::text(pincode);
    if (!pin.isEmpty())
        m_values.insert(QStringLiteral("pincode"), pin);
    emit valuesChanged();
    emit selectionChanged();
}

void ProfileSectionForm::chooseStoreType(const QString &id)
{
    clearServerErrors();
    if (id.isEmpty() || id == m_selectedStoreTypeId)
        return;
    m_selectedStoreTypeId = id;
    emit selectionChanged();
}

// A service error takes precedence over the local check of the same field. That is why save()
// clears those errors before its first call and fills them before its second.
bool ProfileSectionForm::validate()
{
    QVariantMap next;
    for (const QString &field : orderedFields(m_section)) {
        QString message = m_serverErrors.value(field);
        if (message.isEmpty()) {
            // Choices are judged by id: a state name from the profile that matched no list entry
            // still counts as empty, although m_values shows it.
            if (field == u"state")
                message = checkField(field, m_selectedStateId);
            else if (field == u"city")
                message = checkField(field, m_selectedCityId);
            else if (field == u"storeType")
                message = checkField(field, m_selectedStoreTypeId);
            else
                message = checkField(field, text(field));
        }
        if (!message.isEmpty())
            next.insert(field, message);
    }
    m_errors = next;
    emit errorsChanged();
    return m_errors.isEmpty();
}

// Sets only the current section's fields; copyWith() keeps the rest as loaded. A text the user
// emptied is passed as a present empty string, so it does replace the old value.
Profile ProfileSectionForm::updatedProfile(const Profile &loaded) const
{
    Profile::Changes changes{.updatedAt = QDateTime::currentDateTime()};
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
        // The name comes from the chosen entry so that it agrees with the id sent beside it.
        const QJsonObject type = profileFormEntry(m_storeTypes, m_selectedStoreTypeId);
        changes.storeType = type.value(QStringLiteral("name")).toString();
        if (const auto id = Json::parseInteger(m_selectedStoreTypeId))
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
        // Once chosen, city and state hold ids as text, and the repository takes numeric texts as
        // they are.
        changes.city = text(QStringLiteral("city"));
        changes.state = text(QStringLiteral("state"));
        changes.country = text(QStringLiteral("country"));
        // Sends the digits alone, "411 001" as "411001". The typed text is the fallback when it
        // cannot be read, which validate() has ruled out on the way through save().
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
    // A second press while a save is running is ignored, so the same edit is not sent twice.
    if (!m_cubit || m_cubit->state().isSaving)
        return;
    // The form is passed as an argument and not captured: a coroutine copies its parameters into
    // its frame, while captures live in the lambda object, which is gone once this statement ends.
    detach([](ProfileSectionForm *form) -> QCoro::Task<void> {
        const QPointer<ProfileSectionForm> alive(form);
        const bool stored = co_await form->save();
        if (alive && stored)
            emit form->saved();
    }(this));
}

QCoro::Task<bool> ProfileSectionForm::save()
{
    // Left in place, the errors of the last refusal would win in validate() and block every new
    // attempt.
    clearServerErrors();
    if (!validate())
        co_return false;
    const Profile *loaded = currentProfile();
    if (!loaded)
        co_return false;
    // A full copy is made before the wait because the loaded pointer refers to cubit state that
    // the save may replace.
    const Profile updated = updatedProfile(*loaded);
    const QPointer<ProfileSectionForm> alive(this);
    const QPointer<ProfileCubit> cubit = m_cubit;
    const bool stored = co_await cubit->updateProfile(updated, m_section);
    // The cubit is a child of the form and goes with it, so its state may be read only after this
    // check.
    if (!alive || !cubit)
        co_return false;
    if (stored) {
        // The result stays true even if the form closes during this wait, since the service has
        // already stored the edit; submit() checks for itself before emitting.
        co_await syncSessionUser(updated);
        if (alive)
            AppSnackbar::success(AppLocalizations::tr(QStringLiteral("update_success")));
        co_return true;
    }
    // Errors tied to fields are shown at the fields through a second validate(), without a
    // snackbar. They are keyed by Profile field names, the same names orderedFields() uses.
    if (!cubit->state().fieldErrors.isEmpty()) {
        m_serverErrors = cubit->state().fieldErrors;
        validate();
        co_return false;
    }
    QString message = cubit->state().errorMessage
                          ? ProfileCubit::displayMessage(*cubit->state().errorMessage)
                          : AppLocalizations::tr(QStringLiteral("update_error"));
    message.remove(QStringLiteral("Exception: "));
    AppSnackbar::error(message);
    co_return false;
}

// The session user takes only the owner's name or the shop's name from here, so a business edit
// has nothing to pass on. The profile comes by value to stay valid while the coroutine waits.
QCoro::Task<void> ProfileSectionForm::syncSessionUser(Profile saved)
{
    if (!m_session || m_section == ProfileEditSection::business)
        co_return;
    const AuthStatusState &session = m_session->state();
    if (!session.hasSession())
        co_return;
    const User user = session.session->user;
    const User changed = m_section == ProfileEditSection::personal
                             ? user.copyWith({.name = saved.ownerName})
                             : user.copyWith({.shopName = saved.storeName});
    // This copy keeps the session cubit alive during the update, and nothing of the form is used
    // after the wait.
    const auto holder = m_session;
    co_await holder->updateUser(changed);
}
