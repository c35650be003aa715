/*
 * Loads, saves and decorates the profile with coroutines that report through one shared
 * ProfileState. The load, the section save, the logo upload and the deletion steps each own a
 * status and message in that state, so they can overlap: each copies the current state, changes
 * its own part and reads state() again after waiting. A guard taken before a wait tells afterwards
 * whether the cubit still exists. A load passes through the place and store type lookups before
 * its profile is shown, and a logo upload ends with such a load.
 */
#include "features/profile/presentation/cubits/profile_cubit.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/services/geo/geo_directory.h"
#include "core/services/image_picker_service.h"
#include "core/session/auth_status_cubit.h"
#include "core/utils/json_reader.h"
#include "features/auth/domain/repositories/auth_repository.h"
#include "features/profile/data/models/profile_model.h"
#include "features/profile/domain/profile_changes.h"
#include "features/profile/domain/repositories/profile_repository.h"
#include "platform/async/detach.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

// The "name" of the first entry whose "id" reads as `id`; none without a match.
std::optional<QString> profileNameOfId(const QJsonArray &entries, int id)
{
    // The ids are compared as text, so the number 12 is looked for as "12".
    const QString wanted = QString::number(id);
    for (const QJsonValue &entry : entries) {
        const QJsonObject row = entry.toObject();
        if (Json::text(row.value(QStringLiteral("id"))) == wanted)
            return Json::text(row.value(QStringLiteral("name")));
    }
    return std::nullopt;
}

// The view's fields are plain strings, so an absent value and an empty one look the same there.
QString profileText(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

} // namespace

ProfileCubit::ProfileCubit(QObject *parent)
    : ProfileCubit(sl<ProfileRepository>(), sl<GeoDirectory>(), sl<AuthRepository>(), parent)
{
}

ProfileCubit::ProfileCubit(std::shared_ptr<ProfileRepository> repository,
                           std::shared_ptr<GeoDirectory> shops,
                           std::shared_ptr<AuthRepository> auth, QObject *parent)
    : Cubit(ProfileState(), parent)
    , m_repository(std::move(repository))
    , m_shops(std::move(shops))
    , m_auth(std::move(auth))
{
}

ProfileCubit::~ProfileCubit() = default;

QString ProfileCubit::displayMessage(const QString &message)
{
    // This key has none of the prefixes below, so it is matched whole.
    if (message == u"update_error")
        return AppLocalizations::tr(message);
    // The prefixes are case-sensitive: "error_network" is looked up as a key, while "Error: no
    // network" is shown as it came.
    for (const QStringView prefix : {u"error_", u"err_", u"valid_"}) {
        if (message.startsWith(prefix))
            return AppLocalizations::tr(message);
    }
    return message;
}

QString ProfileCubit::initials(const QString &storeName)
{
    static const QRegularExpression blanks(QStringLiteral(R"(\s+)"));
    // Skipping empty parts makes a blank name give an empty list, which leads to the fallback.
    // "fresh  mart store" gives "FM", "bakery" gives "BA" and "a" gives just "A".
    const QStringList parts = storeName.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QStringLiteral("QU");
    if (parts.size() >= 2)
        return (parts.at(0).left(1) + parts.at(1).left(1)).toUpper();
    return parts.first().left(2).toUpper();
}

QString ProfileCubit::errorMessage() const
{
    return state().status == ActionStatus::Failure ? displayMessage(state().errorMessage)
                                                   : QString();
}

QString ProfileCubit::deletionStepsErrorMessage() const
{
    // No status check is needed here, since getAccountDeletionSteps() clears the message when a
    // new fetch begins.
    return displayMessage(state().deletionStepsErrorMessage);
}

ProfileView ProfileCubit::profileView() const
{
    if (!state().profile)
        return {};
    const Profile &p = *state().profile;
    return {.ownerName = p.ownerName,
            .storeName = p.storeName,
            .storeType = p.storeType,
            .imageUrl = profileText(p.imageUrl),
            .tagline = profileText(p.tagline),
            .description = profileText(p.description),
            .phoneNumber = p.phoneNumber,
            .alternatePhoneNumber = profileText(p.alternatePhoneNumber),
            .email = p.email,
            .website = profileText(p.website),
            .supportPhone = profileText(p.supportPhone),
            .supportEmail = profileText(p.supportEmail),
            .fullAddress = p.fullAddress(),
            .businessRegistrationNumber = profileText(p.businessRegistrationNumber),
            .gstNumber = profileText(p.gstNumber),
            .panNumber = profileText(p.panNumber),
            .vatNumber = profileText(p.vatNumber),
            .fssaiNumber = profileText(p.fssaiNumber)};
}

void ProfileCubit::load()
{
    // The caller does not wait; the outcome arrives through the state.
    detach(loadProfile());
}

QCoro::Task<void> ProfileCubit::loadProfile()
{
    const Guard alive = guard();
    // Starting from the current state keeps the profile already loaded in place while the reload
    // runs.
    ProfileState loading = state();
    loading.status = ActionStatus::Loading;
    loading.errorMessage.clear();
    // Only the newest load's answer is shown: an older one arriving later is dropped.
    return runAction(
        m_loads, std::move(loading),
        [this, alive, repository = m_repository]() -> QCoro::Task<ProfileState> {
            const Either<Failure, Profile> result = co_await repository->getProfile();
            // The empty state only ends the coroutine; once the cubit is gone, neither state() nor
            // a member may be used.
            if (!alive)
                co_return ProfileState();
            if (result.isLeft()) {
                // The state is read afresh because a save or upload may have changed it during the
                // wait. The earlier profile stays in it beside the failure.
                ProfileState failed = state();
                failed.status = ActionStatus::Failure;
                failed.errorMessage = result.leftValue().message;
                co_return failed;
            }
            // Both lookups finish before the profile enters the state, so the view does not first
            // show ids and then names. Neither can fail the load: each returns a usable profile
            // even when its list does not arrive.
            Profile profile = co_await withPlaceNames(result.rightValue());
            if (!alive)
                co_return ProfileState();
            profile = co_await withStoreTypeName(std::move(profile));
            if (!alive)
                co_return ProfileState();
            ProfileState loaded = state();
            loaded.status = ActionStatus::Success;
            loaded.profile = std::move(profile);
            co_return loaded;
        },
        [this](std::exception_ptr error) {
            ProfileState failed = state();
            failed.status = ActionStatus::Failure;
            failed.errorMessage = actionErrorText(error);
            return failed;
        });
}

QCoro::Task<Profile> ProfileCubit::withPlaceNames(Profile profile)
{
    const std::optional<int> stateId = ProfileModel::parseOptionalInt(QJsonValue(profile.state));
    const std::optional<int> cityId = ProfileModel::parseOptionalInt(QJsonValue(profile.city));
    // With neither id there is nothing to look up, and the profile goes back as it came.
    if (!stateId && !cityId)
        co_return profile;
    const auto shops = m_shops;
    const Guard alive = guard();
    // The names start as the profile's own texts, so a failed list or an id without a match leaves
    // them as they were.
    QString stateName = profile.state;
    QString cityName = profile.city;
    try {
        const auto states = co_await shops->getStates();
        if (!alive)
            co_return profile;
        if (states.isRight() && stateId)
            stateName = profileNameOfId(states.rightValue(), *stateId).value_or(stateName);
        // Cities are listed by state, so a city id without a state id stays unresolved.
        if (stateId && cityId) {
            const auto cities = co_await shops->getCities(*stateId);
            if (!alive)
                co_return profile;
            if (cities.isRight())
                cityName = profileNameOfId(cities.rightValue(), *cityId).value_or(cityName);
        }
    } catch (...) {
        // A throw from either lookup drops a state name already found. A failed city answer that
        // does not throw keeps it.
        co_return profile;
    }
    co_return profile.copyWith(
        {.city = cityName,
         .country = profile.country == u"101" ? QStringLiteral("India") : profile.country,
         .state = stateName});
}

QCoro::Task<Profile> ProfileCubit::withStoreTypeName(Profile profile)
{
    // A name already present wins. The lookup also needs a type id and a repository, which may be
    // null here.
    if (!profile.storeType.isEmpty() || !profile.storeTypeId || !m_auth)
        co_return profile;
    // The local copy keeps the repository alive during the wait. Nothing of the cubit is used
    // afterwards, so no guard is needed here; loadProfile() checks its own.
    const auto auth = m_auth;
    try {
        const Either<Failure, QList<StoreTypeModel>> types = co_await auth->getStoreTypes();
        if (types.isLeft())
            co_return profile;
        for (const StoreTypeModel &type : types.rightValue()) {
            if (type.id == *profile.storeTypeId)
                co_return profile.copyWith({.storeType = type.name});
        }
    } catch (...) {
    }
    co_return profile;
}

QCoro::Task<bool> ProfileCubit::updateProfile(Profile profile, ProfileEditSection section)
{
    const Guard alive = guard();
    ProfileState saving = state();
    // While this is Loading, writing() is true and pickAndUploadLogo() does nothing.
    saving.saveStatus = ActionStatus::Loading;
    saving.saveErrorMessage.clear();
    saving.fieldErrors.clear();
    // The action writes this flag by reference. That holds because this coroutine waits for the
    // action, which keeps the flag's frame alive.
    bool stored = false;
    auto action = runAction(
        std::move(saving),
        [this, alive, repository = m_repository, profile, section,
         &stored]() -> QCoro::Task<ProfileState> {
            const Either<Failure, bool> result =
                co_await repository->updateProfile(profile, section);
            if (!alive)
                co_return ProfileState();
            ProfileState next = state();
            if (result.isRight()) {
                stored = true;
                next.saveStatus = ActionStatus::Success;
                // The state takes the profile that was sent, without fetching it again.
                next.profile = profile;
                co_return next;
            }
            const Failure &failure = result.leftValue();
            next.saveStatus = ActionStatus::Failure;
            next.saveErrorMessage = failure.message;
            // Other failures leave the field errors empty, as cleared at the start, and show only
            // the message.
            if (failure.isValidationFailure())
                next.fieldErrors = failure.errors;
            co_return next;
        },
        [this](std::exception_ptr error) {
            ProfileState failed = state();
            failed.saveStatus = ActionStatus::Failure;
            failed.saveErrorMessage = actionErrorText(error);
            return failed;
        });
    co_await std::move(action);
    // A cubit destroyed during the save gives false, even when the service stored the profile.
    co_return alive &&stored;
}

QCoro::Task<bool> ProfileCubit::updateProfileImage(QString path)
{
    const Guard alive = guard();
    ProfileState uploading = state();
    uploading.logoStatus = ActionStatus::Loading;
    uploading.logoErrorMessage.clear();
    // Builds the failure state from the current one. It uses the cubit, so it may be called only
    // while that exists. The message is translated here because logoErrorMessage() returns it
    // unchanged, and an empty one gets a general text.
    const auto failedWith = [this](const QString &message) {
        ProfileState failed = state();
        failed.logoStatus = ActionStatus::Failure;
        failed.logoErrorMessage =
            message.isEmpty() ? AppLocalizations::tr(QStringLiteral("shop_logo_upload_failed"))
                              : displayMessage(message);
        return failed;
    };
    bool uploaded = false;
    auto action = runAction(
        std::move(uploading),
        [this, alive, repository = m_repository, path, failedWith,
         &uploaded]() -> QCoro::Task<ProfileState> {
            const Either<Failure, bool> result = co_await repository->updateProfileImage(path);
            if (!alive)
                co_return ProfileState();
            if (result.isLeft())
                co_return failedWith(result.leftValue().message);
            // The new logo's address comes with the profile.
            co_await loadProfile();
            if (!alive)
                co_return ProfileState();
            uploaded = true;
            // Read after the reload, so it carries the newly loaded profile; a copy taken earlier
            // would put the old one back.
            ProfileState next = state();
            next.logoStatus = ActionStatus::Success;
            co_return next;
        },
        [failedWith](std::exception_ptr error) { return failedWith(actionErrorText(error)); });
    co_await std::move(action);
    co_return alive &&uploaded;
}

QCoro::Task<std::optional<AccountDeletionData>> ProfileCubit::getAccountDeletionSteps()
{
    const Guard alive = guard();
    ProfileState fetching = state();
    fetching.deletionStepsStatus = ActionStatus::Loading;
    fetching.deletionStepsErrorMessage.clear();
    // The message is stored as it came; deletionStepsErrorMessage() translates it when read.
    const auto failedWith = [this](const QString &message) {
        ProfileState failed = state();
        failed.deletionStepsStatus = ActionStatus::Failure;
        failed.deletionStepsErrorMessage = message;
        return failed;
    };
    // Stays empty unless the fetch succeeds, so a failure returns none without a separate flag.
    std::optional<AccountDeletionData> steps;
    auto action = runAction(
        std::move(fetching),
        [this, alive, repository = m_repository, failedWith,
         &steps]() -> QCoro::Task<ProfileState> {
            const Either<Failure, AccountDeletionData> result =
                co_await repository->getAccountDeletionSteps();
            if (!alive)
                co_return ProfileState();
            if (result.isLeft())
                co_return failedWith(result.leftValue().message);
            steps = result.rightValue();
            ProfileState next = state();
            next.deletionStepsStatus = ActionStatus::Success;
            co_return next;
        },
        [failedWith](std::exception_ptr error) { return failedWith(actionErrorText(error)); });
    co_await std::move(action);
    if (!alive)
        co_return std::nullopt;
    co_return steps;
}

void ProfileCubit::requestDeletionSteps()
{
    // The cubit is passed as a parameter, not captured: a coroutine keeps its parameters in its
    // frame, but captures would vanish with this temporary lambda at the end of the statement.
    detach([](ProfileCubit *self) -> QCoro::Task<void> {
        const Guard alive = self->guard();
        const std::optional<AccountDeletionData> data = co_await self->getAccountDeletionSteps();
        // A failed fetch sends no signal; the state's status and message tell it.
        if (alive && data)
            emit self->deletionStepsReady(data->steps, data->note);
    }(this));
}

void ProfileCubit::pickAndUploadLogo()
{
    if (writing())
        return;
    detach(uploadPickedLogo(sl<ImagePickerService>()));
}

QCoro::Task<void> ProfileCubit::uploadPickedLogo(std::shared_ptr<ImagePickerService> picker)
{
    const Guard alive = guard();
    const ImagePickResult picked = co_await picker->pickFromGallery();
    if (!alive)
        co_return;
    // The pick ends in one of three ways: an error key is shown as a failure, neither key nor path
    // leaves the state as it was, and a path is uploaded.
    if (picked.errorKey) {
        ProfileState refused = state();
        refused.logoStatus = ActionStatus::Failure;
        refused.logoErrorMessage = AppLocalizations::tr(*picked.errorKey);
        // Two equal refusals in a row repeat the status and the message, so the count, going from
        // 1 to 2, is what tells them apart.
        ++refused.logoRefusals;
        // Emitted directly, without runAction, since no upload began and there was no Loading
        // state to leave.
        emitState(refused);
        co_return;
    }
    if (!picked.path)
        co_return;
    co_await updateProfileImage(*picked.path);
}

void ProfileCubit::followChanges()
{
    // With the cubit as context, the connection ends when it is destroyed. Each call connects
    // again, so one call per cubit is enough.
    connect(&ProfileChanges::instance(), &ProfileChanges::changed, this, [this] { load(); });
    // Without a registered session holder, only saved edits cause a reload.
    const auto session = ServiceRegistry::instance().getIfRegistered<AuthStatusCubit>();
    if (!session)
        return;
    // The listener needs the state from its last call. The shared pointer keeps it between calls
    // and lets the lambda replace it although its captures are const.
    auto previous = std::make_shared<AuthStatusState>(session->state());
    session->listen(this, [this, previous](const AuthStatusState &next) {
        // Signing in or out that changes the kind does not reload. Only a different user within
        // the same kind of state does, such as the same session with a new owner name.
        const bool sameKind = previous->kind == next.kind && next.hasSession();
        const bool userChanged = sameKind && previous->session && next.session &&
                                 previous->session->user != next.session->user;
        *previous = next;
        // The remembered state has already moved on, so the next change is compared with this one
        // and one user change causes one reload.
        if (userChanged)
            load();
    });
}
