#include "features/profile/presentation/cubits/profile_reset_password_cubit.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/widgets/app_snackbar.h"
#include "features/profile/domain/repositories/profile_repository.h"
#include "features/profile/presentation/cubits/profile_cubit.h"
#include "platform/async/detach.h"

ProfileResetPasswordCubit::ProfileResetPasswordCubit(QObject *parent)
    : ProfileResetPasswordCubit(sl<ProfileRepository>(), parent)
{
}

ProfileResetPasswordCubit::ProfileResetPasswordCubit(std::shared_ptr<ProfileRepository> repository,
                                                     QObject *parent)
    : Cubit(ProfileResetPasswordState(), parent)
    , m_repository(std::move(repository))
{
}

ProfileResetPasswordCubit::~ProfileResetPasswordCubit() = default;

QVariantMap ProfileResetPasswordCubit::check(const QString &currentPassword,
                                             const QString &newPassword,
                                             const QString &confirmation)
{
    QVariantMap errors;
    if (currentPassword.isEmpty())
        errors.insert(QStringLiteral("current"),
                      AppLocalizations::tr(QStringLiteral("profile_current_password_required")));
    if (newPassword.isEmpty())
        errors.insert(QStringLiteral("new"),
                      AppLocalizations::tr(QStringLiteral("profile_new_password_required")));
    else if (newPassword.size() < 6)
        errors.insert(QStringLiteral("new"),
                      AppLocalizations::tr(QStringLiteral("profile_password_min_length")));
    if (confirmation.isEmpty())
        errors.insert(QStringLiteral("confirm"),
                      AppLocalizations::tr(QStringLiteral("profile_confirm_password_required")));
    else if (confirmation != newPassword)
        errors.insert(QStringLiteral("confirm"), mismatchMessage());
    return errors;
}

void ProfileResetPasswordCubit::submit(const QString &currentPassword, const QString &newPassword,
                                       const QString &confirmation)
{
    if (state().status == ActionStatus::Loading)
        return;
    m_fieldErrors = check(currentPassword, newPassword, confirmation);
    emit fieldErrorsChanged();
    if (!m_fieldErrors.isEmpty()) {
        if (newPassword != confirmation)
            AppSnackbar::error(mismatchMessage());
        return;
    }
    detach(submitChange(currentPassword, newPassword));
}

QCoro::Task<void> ProfileResetPasswordCubit::submitChange(QString currentPassword,
                                                          QString newPassword)
{
    const Guard alive = guard();
    const auto repository = m_repository;
    emitState({.status = ActionStatus::Loading});
    const Either<Failure, bool> result =
        co_await repository->changePassword(std::move(currentPassword), std::move(newPassword));
    if (!alive)
        co_return;
    if (result.isLeft()) {
        const QString message = ProfileCubit::displayMessage(result.leftValue().message);
        emitState({.status = ActionStatus::Failure, .message = message});
        AppSnackbar::error(message);
        co_return;
    }
    emitState({.status = ActionStatus::Success});
    AppSnackbar::success(AppLocalizations::tr(QStringLiteral("profile_password_changed")));
    emit changed();
}
