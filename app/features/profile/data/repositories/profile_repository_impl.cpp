/*
 * Carries out the profile operations on top of the remote data source and turns each ApiResponse
 * into either a value or a Failure. A call that got no answer is sorted out by
 * profileUnansweredFailure; an answered refusal becomes a server failure, or a validation failure
 * when a save's body names fields. Profile edits pass through buildPayload, which picks the
 * section's members and, for the personal section, has resolveGeoIds turn place names into ids,
 * and then through sendUpdate, which the receipt switches share. Where a method has a try block,
 * an exception, a JSON type error included, ends as a network failure carrying its text.
 */
#include "features/profile/data/repositories/profile_repository_impl.h"

#include "core/services/geo/geo_directory.h"
#include "core/utils/json_reader.h"
#include "features/profile/data/datasources/profile_remote_data_source.h"
#include "features/profile/data/models/profile_model.h"
#include "features/profile/data/repositories/profile_field_error_mapper.h"
#include "features/profile/domain/profile_changes.h"

#include <QJsonArray>

namespace {

// Sent as countryId when resolveGeoIds finds the country empty or named India.
constexpr int profileIndiaCountryId = 101;

// The failure of a call that got no answer: refused for want of a shop, or unanswered.
template <typename T>
std::optional<Failure> profileUnansweredFailure(const ApiResponse<T> &response)
{
    const std::optional<HttpError> &error = response.error();
    // Success, a missing error and an error that carries a response all give none, which tells the
    // caller to go on and read the answer.
    if (response.success() || !error || error->response)
        return std::nullopt;
    // The missing shop is known only by its message, so the data source and this test must use the
    // same text. It is reported as a server failure, which keeps it apart from a lost connection.
    if (error->message == ProfileRemoteDataSource::noShopMessage())
        return Failure::server(ProfileRemoteDataSource::noShopMessage());
    return Failure::network(QStringLiteral("error_network"));
}

// The answer's "message" (which must be text when present), or the fallback.
QString profileMessageOr(const std::optional<QJsonObject> &body, const QString &fallback)
{
    if (!body)
        return fallback;
    // A message of another kind throws; the callers run this inside their try block, so it ends as
    // their network failure.
    return Json::strictText(*body, u"message").value_or(fallback);
}

// Trims, and gives JSON null for a missing or blank text: " AB1 " becomes "AB1" and "  " becomes
// null. The key is still sent, so a cleared field reaches the service as null instead of being
// left out.
OrderedJson profileEmptyToNull(const std::optional<QString> &text)
{
    if (!text)
        return nullptr;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return nullptr;
    return trimmed;
}

// Unlike profileEmptyToNull, keeps the text exactly as it is, so an empty text is sent as "" and
// only a missing one as null.
OrderedJson profileNullable(const std::optional<QString> &text)
{
    return text ? OrderedJson(*text) : OrderedJson();
}

// Wraps the text to reuse the model's parser, so an id that fromJson stored as text reads back as
// the same number: "42" gives 42, a place name gives none.
std::optional<int> profileIntegerText(const QString &text)
{
    return ProfileModel::parseOptionalInt(QJsonValue(text));
}

// The id of the first entry whose name equals `name`, case ignored.
std::optional<int> profileIdNamed(const QJsonArray &entries, const QString &name)
{
    const QString wanted = name.toLower();
    for (const QJsonValue &entry : entries) {
        const QJsonObject row = entry.toObject();
        // The first match decides: when its id does not read, the result is none and later entries
        // of the same name are not tried.
        if (Json::text(row.value(QStringLiteral("name"))).toLower() == wanted)
            return ProfileModel::parseOptionalInt(row.value(QStringLiteral("id")));
    }
    return std::nullopt;
}

// Rethrows the stored exception to sort it by type. The pointer must not be null, since rethrowing
// a null one is undefined; the callers fill it from current_exception in their catch block.
QString profileThrownText(std::exception_ptr error)
{
    try {
        // Handlers are tried in order, so JsonTypeError has to stay ahead of the general
        // std::exception for its own message to be used. Anything else falls to the text after the
        // try.
        std::rethrow_exception(error);
    } catch (const JsonTypeError &failure) {
        return failure.message();
    } catch (const std::exception &failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
    }
    return QStringLiteral("error_unknown");
}

} // namespace

ProfileRepositoryImpl::ProfileRepositoryImpl(std::shared_ptr<ProfileRemoteDataSource> remote,
                                             std::shared_ptr<GeoDirectory> shops)
    : m_remote(std::move(remote))
    , m_shops(std::move(shops))
{
}

QCoro::Task<Either<Failure, Profile>> ProfileRepositoryImpl::getProfile()
{
    using Result = Either<Failure, Profile>;
    std::exception_ptr thrown;
    try {
        const ApiResponse<QJsonObject> response = co_await m_remote->getProfile();
        if (const auto failure = profileUnansweredFailure(response))
            co_return Result::left(*failure);
        if (response.success() && response.body()) {
            QJsonValue data = response.body()->value(QStringLiteral("data"));
            // The profile may sit under "data" or, when that is missing, under "profile". With
            // neither, even a successful answer goes on to the load failure below.
            if (Json::isMissing(data))
                data = response.body()->value(QStringLiteral("profile"));
            if (!Json::isMissing(data)) {
                if (!data.isObject())
                    throw JsonTypeError::notA(u"data", u"an object");
                co_return Result::right(ProfileModel::fromJson(data.toObject()));
            }
        }
        co_return Result::left(
            Failure::server(profileMessageOr(response.body(), QStringLiteral("err_profile_load"))));
    } catch (...) {
        thrown = std::current_exception();
    }
    // Reached only through the catch, since each path through the try block returns.
    co_return Result::left(Failure::network(profileThrownText(thrown)));
}

// Finds the ids in up to three steps: numeric texts directly, the country by its default, then
// state and city by name in the directory. The profile is taken by value so that it lives in the
// coroutine's frame across the lookups.
QCoro::Task<ProfileRepositoryImpl::GeoIds> ProfileRepositoryImpl::resolveGeoIds(Profile profile)
{
    GeoIds ids{.cityId = profileIntegerText(profile.city),
               .countryId = profileIntegerText(profile.country),
               .stateId = profileIntegerText(profile.state)};
    // Any other country name has no lookup, so its countryId stays unset and is left out of the
    // payload.
    if (!ids.countryId &&
        (profile.country.isEmpty() || profile.country.toLower() == QStringLiteral("india")))
        ids.countryId = profileIndiaCountryId;
    // Without a directory only numeric texts and the country default give ids.
    if (!m_shops)
        co_return ids;
    try {
        // The state comes before the city because getCities needs its id. With state "5" and city
        // "12" both ids are already known and no lookup is made.
        if (!ids.stateId && !profile.state.isEmpty()) {
            const auto states = co_await m_shops->getStates();
            if (states.isRight())
                ids.stateId = profileIdNamed(states.rightValue(), profile.state);
        }
        // A city name cannot be resolved without a state id; its cityId then stays unset.
        if (!ids.cityId && !profile.city.isEmpty() && ids.stateId) {
            const auto cities = co_await m_shops->getCities(*ids.stateId);
            if (cities.isRight())
                ids.cityId = profileIdNamed(cities.rightValue(), profile.city);
        }
    } catch (...) {
        // A lookup that fails leaves the ids found so far.
    }
    co_return ids;
}

// Builds only the members of the edited section, so a save of one section does not send the
// others' fields. Only the personal section awaits anything, through resolveGeoIds.
QCoro::Task<OrderedJson> ProfileRepositoryImpl::buildPayload(Profile profile,
                                                             ProfileEditSection section)
{
    switch (section) {
    case ProfileEditSection::business: {
        OrderedJson details = OrderedJson::object();
        details.insert(QStringLiteral("businessRegistrationNumber"),
                       profileEmptyToNull(profile.businessRegistrationNumber));
        details.insert(QStringLiteral("gstNumber"), profileEmptyToNull(profile.gstNumber));
        details.insert(QStringLiteral("panNumber"), profileEmptyToNull(profile.panNumber));
        details.insert(QStringLiteral("vatNumber"), profileEmptyToNull(profile.vatNumber));
        details.insert(QStringLiteral("fssaiNumber"), profileEmptyToNull(profile.fssaiNumber));
        co_return OrderedJson::object().insert(QStringLiteral("businessDetails"),
                                               std::move(details));
    }
    case ProfileEditSection::store: {
        OrderedJson payload = OrderedJson::object();
        payload.insert(QStringLiteral("storeName"), profile.storeName);
        // An unset store type is sent as an explicit null, not left out.
        payload.insert(QStringLiteral("storeTypeId"),
                       profile.storeTypeId ? OrderedJson(*profile.storeTypeId) : OrderedJson());
        payload.insert(QStringLiteral("tagline"), profileNullable(profile.tagline));
        payload.insert(QStringLiteral("description"), profileNullable(profile.description));
        co_return payload;
    }
    // Leaves the switch; the code after it builds the personal section alone, and the other cases
    // return before reaching it.
    case ProfileEditSection::personal:
        break;
    }
    OrderedJson contact = OrderedJson::object();
    contact.insert(QStringLiteral("phoneNumber"), profileEmptyToNull(profile.phoneNumber));
    contact.insert(QStringLiteral("alternatePhoneNumber"),
                   profileEmptyToNull(profile.alternatePhoneNumber));
    contact.insert(QStringLiteral("email"), profileEmptyToNull(profile.email));
    contact.insert(QStringLiteral("website"), profileEmptyToNull(profile.website));
    contact.insert(QStringLiteral("supportPhone"), profileEmptyToNull(profile.supportPhone));
    contact.insert(QStringLiteral("supportEmail"), profileEmptyToNull(profile.supportEmail));

    const GeoIds ids = co_await resolveGeoIds(profile);
    OrderedJson address = OrderedJson::object();
    address.insert(QStringLiteral("streetAddress"), profile.streetAddress);
    address.insert(QStringLiteral("landmark"), profileNullable(profile.landmark));
    // An id that was not found is left out, so an unresolved name is not sent as null. This
    // differs from the contact members above, whose blanks are sent as null.
    address.insertIfPresent(QStringLiteral("cityId"), ids.cityId);
    address.insertIfPresent(QStringLiteral("stateId"), ids.stateId);
    address.insertIfPresent(QStringLiteral("countryId"), ids.countryId);
    address.insert(QStringLiteral("pincode"), profile.pincode);

    OrderedJson payload = OrderedJson::object();
    payload.insert(QStringLiteral("ownerName"), profile.ownerName);
    payload.insert(QStringLiteral("contactInfo"), std::move(contact));
    payload.insert(QStringLiteral("address"), std::move(address));
    co_return payload;
}

QCoro::Task<Either<Failure, bool>> ProfileRepositoryImpl::updateProfile(Profile profile,
                                                                        ProfileEditSection section)
{
    std::exception_ptr thrown;
    try {
        OrderedJson payload = co_await buildPayload(std::move(profile), section);
        Either<Failure, bool> sent = co_await sendUpdate(std::move(payload));
        // Announced only after the service accepted the save, so a refused edit does not stir the
        // listeners. The receipt and image updates do not announce from here.
        if (sent.isRight())
            ProfileChanges::instance().announce();
        co_return sent;
    } catch (...) {
        thrown = std::current_exception();
    }
    co_return Either<Failure, bool>::left(Failure::network(profileThrownText(thrown)));
}

// Sends both switches together in one "receiptSettings" object, so the caller must pass the
// current value of the one that did not change. It needs no try block around the call because
// sendUpdate turns exceptions into failures itself.
QCoro::Task<Either<Failure, bool>> ProfileRepositoryImpl::updateReceiptSwitches(bool showStoreLogo,
                                                                                bool showGstNumber)
{
    OrderedJson receipt = OrderedJson::object();
    receipt.insert(QStringLiteral("showStoreLogo"), showStoreLogo);
    receipt.insert(QStringLiteral("showGSTNumber"), showGstNumber);
    OrderedJson payload =
        OrderedJson::object().insert(QStringLiteral("receiptSettings"), std::move(receipt));
    co_return co_await sendUpdate(std::move(payload));
}

// Sends any update payload and sorts the outcome in a fixed order: success, no answer, answer
// without a readable body, field errors, plain refusal. Each test relies on the earlier ones
// having returned.
QCoro::Task<Either<Failure, bool>> ProfileRepositoryImpl::sendUpdate(OrderedJson payload)
{
    using Result = Either<Failure, bool>;
    const QString fallback = QStringLiteral("update_error");
    std::exception_ptr thrown;
    try {
        const ApiResponse<QJsonObject> response =
            co_await m_remote->updateProfile(std::move(payload));
        // The status alone decides; a successful answer needs no body.
        if (response.success())
            co_return Result::right(true);
        if (const auto failure = profileUnansweredFailure(response))
            co_return Result::left(*failure);
        // The error's own response data is the second source for the body, used when the response
        // holds no parsed one.
        const QJsonValue errorData =
            response.error() ? response.error()->responseData() : QJsonValue();
        const std::optional<QJsonObject> body = extractApiErrorBody(response.body(), errorData);
        if (!body) {
            // With no object to read, the error's message is used, and "update_error" when that is
            // empty too.
            const QString message = response.error() ? response.error()->message : QString();
            co_return Result::left(Failure::server(message.isEmpty() ? fallback : message));
        }
        // The fallback applies only when the key is absent. Json::text converts whatever is there,
        // so a message of another kind does not throw here as it would in profileMessageOr.
        const QString message = body->contains(QStringLiteral("message"))
                                    ? Json::text(body->value(QStringLiteral("message")))
                                    : fallback;
        const QJsonValue errors = body->value(QStringLiteral("errors"));
        if (errors.isObject()) {
            const QMap<QString, QString> fields = parseProfileFieldErrors(errors.toObject());
            // A validation failure needs at least one field message. When all were empty and
            // skipped, the refusal goes out as a server failure with the same message.
            if (!fields.isEmpty())
                co_return Result::left(Failure::validation(message, fields));
        }
        co_return Result::left(Failure::server(message));
    } catch (...) {
        thrown = std::current_exception();
    }
    co_return Result::left(Failure::network(profileThrownText(thrown)));
}

QCoro::Task<Either<Failure, bool>> ProfileRepositoryImpl::updateProfileImage(QString path)
{
    using Result = Either<Failure, bool>;
    std::exception_ptr thrown;
    try {
        const ApiResponse<QJsonObject> response =
            co_await m_remote->updateProfileImage(std::move(path));
        if (response.success())
            co_return Result::right(true);
        if (const auto failure = profileUnansweredFailure(response))
            co_return Result::left(*failure);
        // An answered refusal: the body's message is preferred, with the image error key as
        // fallback.
        co_return Result::left(Failure::server(
            profileMessageOr(response.body(), QStringLiteral("err_profile_image_update"))));
    } catch (...) {
        thrown = std::current_exception();
    }
    co_return Result::left(Failure::network(profileThrownText(thrown)));
}

QCoro::Task<Either<Failure, bool>> ProfileRepositoryImpl::changePassword(QString currentPassword,
                                                                         QString newPassword)
{
    using Result = Either<Failure, bool>;
    std::exception_ptr thrown;
    try {
        const ApiResponse<QJsonObject> response =
            co_await m_remote->changePassword(std::move(currentPassword), std::move(newPassword));
        if (const auto failure = profileUnansweredFailure(response))
            co_return Result::left(*failure);
        // A successful status is not enough here: the body must hold "success" as the JSON value
        // true. The text "true" or the number 1 does not compare equal, and the answer then counts
        // as a refusal.
        if (response.success() && response.body() &&
            response.body()->value(QStringLiteral("success")) == QJsonValue(true))
            co_return Result::right(true);
        co_return Result::left(Failure::server(
            profileMessageOr(response.body(), QStringLiteral("err_password_change"))));
    } catch (...) {
        thrown = std::current_exception();
    }
    co_return Result::left(Failure::network(profileThrownText(thrown)));
}

QCoro::Task<Either<Failure, AccountDeletionData>> ProfileRepositoryImpl::getAccountDeletionSteps()
{
    using Result = Either<Failure, AccountDeletionData>;
    std::exception_ptr thrown;
    try {
        const ApiResponse<QJsonObject> response = co_await m_remote->getAccountDeletionSteps();
        if (const auto failure = profileUnansweredFailure(response))
            co_return Result::left(*failure);
        if (response.success() && response.body()) {
            const std::optional<QJsonObject> data = Json::strictObject(*response.body(), u"data");
            // What the unwrapping or the model throws over the content of "data" is caught below
            // and becomes a network failure with that text.
            co_return Result::right(
                AccountDeletionDataModel::fromJson(Json::required(data, u"data")));
        }
        // Uses a fixed message key; the body's own message is not read for this call.
        co_return Result::left(Failure::server(QStringLiteral("err_deletion_steps")));
    } catch (...) {
        thrown = std::current_exception();
    }
    co_return Result::left(Failure::network(profileThrownText(thrown)));
}

QCoro::Task<Either<Failure, QString>> ProfileRepositoryImpl::getLegalPage(QString path)
{
    using Result = Either<Failure, QString>;
    const ApiResponse<QJsonValue> response = co_await m_remote->getLegalPage(std::move(path));
    if (const auto failure = profileUnansweredFailure(response))
        co_return Result::left(*failure);
    // The failure carries no text, so the caller has to supply the wording.
    if (!response.success() || !response.body())
        co_return Result::left(Failure::server(QString()));
    QJsonValue content = *response.body();
    // Unwraps up to two layers: {"data": {"htmlContent": "Terms"}} and {"data": "Terms"} both give
    // "Terms", and a bare "Terms" passes through. "htmlContent" is looked for only inside "data".
    if (content.isObject() && content.toObject().contains(QStringLiteral("data"))) {
        content = content.toObject().value(QStringLiteral("data"));
        if (content.isObject() && content.toObject().contains(QStringLiteral("htmlContent")))
            content = content.toObject().value(QStringLiteral("htmlContent"));
    }
    co_return Result::right(Json::text(content));
}
