#include "features/profile/presentation/cubits/profile_cubit.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/services/geo/geo_directory.h"
#include "core/services/image_picker_service.h"
#include "core/session/auth_status_cubit.h"
#include "core/utils/json_reader.h"
#include "features/auth/domain/repositories/auth_repository.h"
#include "features/profile/data/models/profile_model.h"
#include "features/profile/domain/repositories/profile_repository.h"
#include "platform/async/detach.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

// The "name" of the first entry whose "id" reads as `id`; none without a match.
std::optional<QString> profileNameOfId(const QJsonArray &entries, int id)
{
    const QString wanted = QString::number(id);
    for (const QJsonValue &entry : entries) {
        const QJsonObject row = entry.toObject();
        if (Json::text(row.value(QStringLiteral("id"))) == wanted)
            return Json::text(row.value(QStringLiteral("name")));
    }
    return std::nullopt;
}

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
    if (message == u"update_error")
        return AppLocalizations::tr(message);
    for (const QStringView prefix : {u"error_", u"err_", u"valid_"}) {
        if (message.startsWith(prefix))
            return AppLocalizations::tr(message);
    }
    return message;
}

QString ProfileCubit::initials(const QString &storeName)
{
    static const QRegularExpression blanks(QStringLiteral(R"(\s+)"));
    const QStringList parts = storeName.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QStringLiteral("QU");
    if (parts.size() >= 2)
        return (parts.at(0).left(1) + parts.at(1).left(1)).toUpper();
    return parts.first().left(2).toUpper();
}

QString ProfileCubit::errorMessage() const
{
    return state().errorMessage ? displayMessage(*state().errorMessage) : QString();
}

QVariantMap ProfileCubit::profileView() const
{
    if (!state().profile)
        return {};
    const Profile &p = *state().profile;
    return {
        {QStringLiteral("id"), p.id},
        {QStringLiteral("ownerName"), p.ownerName},
        {QStringLiteral("storeName"), p.storeName},
        {QStringLiteral("storeType"), p.storeType},
        {QStringLiteral("imageUrl"), profileText(p.imageUrl)},
        {QStringLiteral("tagline"), profileText(p.tagline)},
        {QStringLiteral("description"), profileText(p.description)},
        {QStringLiteral("phoneNumber"), p.phoneNumber},
        {QStringLiteral("alternatePhoneNumber"), profileText(p.alternatePhoneNumber)},
        {QStringLiteral("email"), p.email},
        {QStringLiteral("website"), profileText(p.website)},
        {QStringLiteral("supportPhone"), profileText(p.supportPhone)},
        {QStringLiteral("supportEmail"), profileText(p.supportEmail)},
        {QStringLiteral("fullAddress"), p.fullAddress()},
        {QStringLiteral("businessRegistrationNumber"), profileText(p.businessRegistrationNumber)},
        {QStringLiteral("gstNumber"), profileText(p.gstNumber)},
        {QStringLiteral("panNumber"), profileText(p.panNumber)},
        {QStringLiteral("vatNumber"), profileText(p.vatNumber)},
        {QStringLiteral("fssaiNumber"), profileText(p.fssaiNumber)},
    };
}

void ProfileCubit::load()
{
    detach(loadProfile());
}

QCoro::Task<void> ProfileCubit::loadProfile()
{
    const Guard alive = guard();
    const auto repository = m_repository;
    // Only the newest load's answer is shown: an older one arriving later is dropped.
    const quint64 ticket = m_loads.next();
    emitState(state().copyWith({.isLoading = true}));
    const Either<Failure, Profile> result = co_await repository->getProfile();
    if (!alive || !m_loads.isCurrent(ticket))
        co_return;
    if (result.isLeft()) {
        emitState(
            state().copyWith({.isLoading = false, .errorMessage = result.leftValue().message}));
        co_return;
    }
    Profile profile = co_await withPlaceNames(result.rightValue());
    if (!alive || !m_loads.isCurrent(ticket))
        co_return;
    profile = co_await withStoreTypeName(std::move(profile));
    if (!alive || !m_loads.isCurrent(ticket))
        co_return;
    emitState(state().copyWith({.isLoading = false, .profile = std::move(profile)}));
}

QCoro::Task<Profile> ProfileCubit::withPlaceNames(Profile profile)
{
    const std::optional<int> stateId = ProfileModel::parseOptionalInt(QJsonValue(profile.state));
    const std::optional<int> cityId = ProfileModel::parseOptionalInt(QJsonValue(profile.city));
    if (!stateId && !cityId)
        co_return profile;
    const auto shops = m_shops;
    const Guard alive = guard();
    QString stateName = profile.state;
    QString cityName = profile.city;
    try {
        const auto states = co_await shops->getStates();
        if (!alive)
            co_return profile;
        if (states.isRight() && stateId)
            stateName = profileNameOfId(states.rightValue(), *stateId).value_or(stateName);
        if (stateId && cityId) {
            const auto cities = co_await shops->getCities(*stateId);
            if (!alive)
                co_return profile;
            if (cities.isRight())
                cityName = profileNameOfId(cities.rightValue(), *cityId).value_or(cityName);
        }
    } catch (...) {
        co_return profile;
    }
    co_return profile.copyWith(
        {.city = cityName,
         .country = profile.country == u"101" ? QStringLiteral("India") : profile.country,
         .state = stateName});
}

QCoro::Task<Profile> ProfileCubit::withStoreTypeName(Profile profile)
{
    if (!profile.storeType.isEmpty() || !profile.storeTypeId || !m_auth)
        co_return profile;
    const auto auth = m_auth;
    try {
        const QList<StoreTypeModel> types = co_await auth->getStoreTypes();
        for (const StoreTypeModel &type : types) {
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
    const auto repository = m_repository;
    emitState(state().copyWith({.isSaving = true, .clearError = true, .clearFieldErrors = true}));
    const Either<Failure, bool> result = co_await repository->updateProfile(profile, section);
    if (!alive)
        co_return false;
    if (result.isRight()) {
        emitState(state().copyWith({.isSaving = false, .profile = std::move(profile)}));
        co_return true;
    }
    const Failure &failure = result.leftValue();
    if (failure.isValidationFailure())
        emitState(state().copyWith(
            {.isSaving = false, .errorMessage = failure.message, .fieldErrors = failure.errors}));
    else
        emitState(state().copyWith(
            {.isSaving = false, .errorMessage = failure.message, .clearFieldErrors = true}));
    co_return false;
}

QCoro::Task<bool> ProfileCubit::updateProfileImage(QString path)
{
    const Guard alive = guard();
    const auto repository = m_repository;
    ProfileState uploading = state().copyWith({.isSaving = true});
    uploading.logoStatus = ActionStatus::Loading;
    uploading.logoErrorMessage.clear();
    emitState(uploading);
    const Either<Failure, bool> result = co_await repository->updateProfileImage(path);
    if (!alive)
        co_return false;
    if (result.isLeft()) {
        const QString message = result.leftValue().message;
        ProfileState failed = state().copyWith({.isSaving = false, .errorMessage = message});
        failed.logoStatus = ActionStatus::Failure;
        failed.logoErrorMessage =
            message.isEmpty() ? AppLocalizations::tr(QStringLiteral("shop_logo_upload_failed"))
                              : displayMessage(message);
        emitState(failed);
        co_return false;
    }
    co_await loadProfile();
    if (!alive)
        co_return false;
    ProfileState uploaded = state().copyWith({.isSaving = false});
    uploaded.logoStatus = ActionStatus::Success;
    emitState(uploaded);
    co_return true;
}

QCoro::Task<std::optional<AccountDeletionData>> ProfileCubit::getAccountDeletionSteps()
{
    const Guard alive = guard();
    const auto repository = m_repository;
    emitState(state().copyWith({.isLoading = true}));
    const Either<Failure, AccountDeletionData> result =
        co_await repository->getAccountDeletionSteps();
    if (!alive)
        co_return std::nullopt;
    if (result.isLeft()) {
        emitState(
            state().copyWith({.isLoading = false, .errorMessage = result.leftValue().message}));
        co_return std::nullopt;
    }
    emitState(state().copyWith({.isLoading = false}));
    co_return result.rightValue();
}

void ProfileCubit::requestDeletionSteps()
{
    detach([](ProfileCubit *self) -> QCoro::Task<void> {
        const Guard alive = self->guard();
        const std::optional<AccountDeletionData> data = co_await self->getAccountDeletionSteps();
        if (alive && data)
            emit self->deletionStepsReady(data->steps, data->note);
    }(this));
}

void ProfileCubit::pickAndUploadLogo()
{
    if (state().isSaving)
        return;
    detach(uploadPickedLogo(sl<ImagePickerService>()));
}

QCoro::Task<void> ProfileCubit::uploadPickedLogo(std::shared_ptr<ImagePickerService> picker)
{
    const Guard alive = guard();
    const ImagePickResult picked = co_await picker->pickFromGallery();
    if (!alive)
        co_return;
    if (picked.errorKey) {
        ProfileState refused = state();
        refused.logoStatus = ActionStatus::Failure;
        refused.logoErrorMessage = AppLocalizations::tr(*picked.errorKey);
        ++refused.logoRefusals;
        emitState(refused);
        co_return;
    }
    if (!picked.path)
        co_return;
    co_await updateProfileImage(*picked.path);
}

void ProfileCubit::followSessionUser()
{
    const auto session = ServiceRegistry::instance().getIfRegistered<AuthStatusCubit>();
    if (!session)
        return;
    auto previous = std::make_shared<AuthStatusState>(session->state());
    session->listen(this, [this, previous](const AuthStatusState &next) {
        const bool sameKind = previous->kind == next.kind && next.hasSession();
        const bool userChanged = sameKind && previous->session && next.session &&
                                 previous->session->user != next.session->user;
        *previous = next;
        if (userChanged)
            load();
    });
}
