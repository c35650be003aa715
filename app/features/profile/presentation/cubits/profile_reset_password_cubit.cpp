/*
 * Checks a password change typed into three fields and sends it to the repository, telling the
 * outcome through the emitted state. submit() reads the texts, puts the messages of check() on the
 * fields, and starts submitChange() when they pass. That coroutine goes from Loading to Success or
 * Failure and carries the refusals count along, since an emitted state replaces the previous one
 * whole.
 */
#include "features/profile/presentation/cubits/profile_reset_password_cubit.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "features/profile/domain/repositories/profile_repository.h"
#include "features/profile/presentation/cubits/profile_cubit.h"
#include "platform/async/detach.h"

ProfileResetPasswordCubit::ProfileResetPasswordCubit(QObject *parent)
    : ProfileResetPasswordCubit(sl<ProfileRepository>(), parent)
{
}

// The names given to add() must be the keys that check() inserts, because submit() finds a field's
// message by its name. m_fields has to be declared before the three field pointers, as members are
// initialised in declaration order.
ProfileResetPasswordCubit::ProfileResetPasswordCubit(std::shared_ptr<ProfileRepository> repository,
                                                     QObject *parent)
    : Cubit(ProfileResetPasswordState(), parent)
    , m_repository(std::move(repository))
    , m_fields(new FormModel(this))
    , m_current(m_fields->add(QStringLiteral("current")))
    , m_new(m_fields->add(QStringLiteral("new")))
    , m_confirm(m_fields->add(QStringLiteral("confirm")))
{
}

ProfileResetPasswordCubit::~ProfileResetPasswordCubit() = default;

// A field gets one message at most, a missing value being tested first. A new password "abc12" has
// five characters and is refused, "abc123" has six and passes. The confirmation is compared even
// when the new password is itself refused, so "abc" typed twice brings the length message alone.
QMap<QString, QString> ProfileResetPasswordCubit::check(const QString &currentPassword,
                                                        const QString &newPassword,
                                                        const QString &confirmation)
{
    QMap<QString, QString> errors;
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

void ProfileResetPasswordCubit::submit()
{
    if (state().status == ActionStatus::Loading)
        return;
    const QString currentPassword = m_current->text();
    const QString newPassword = m_new->text();
    const QString confirmation = m_confirm->text();
    const QMap<QString, QString> errors = check(currentPassword, newPassword, confirmation);
    if (!m_fields->check(
            [&errors](const FormField &field) { return errors.value(field.name()); })) {
        // An empty confirmation beside a typed password differs too, so it also counts as a
        // refusal. Other failed checks emit nothing and show on the fields alone.
        if (newPassword != confirmation)
            emitState({.status = ActionStatus::Failure,
                       .errorMessage = mismatchMessage(),
                       .refusals = state().refusals + 1});
        return;
    }
    detach(submitChange(currentPassword, newPassword));
}

// The texts come by value because the coroutine can outlive the caller's strings.
QCoro::Task<void> ProfileResetPasswordCubit::submitChange(QString currentPassword,
                                                          QString newPassword)
{
    using State = ProfileResetPasswordState;
    const int refusals = state().refusals;
    // The action holds its own repository pointer and count instead of reading them through the
    // cubit while the call is pending.
    const auto repository = m_repository;
    auto action = runAction(
        {.status = ActionStatus::Loading, .refusals = refusals},
        [repository, currentPassword, newPassword, refusals]() -> QCoro::Task<State> {
            const Either<Failure, bool> result =
                co_await repository->changePassword(currentPassword, newPassword);
            if (result.isLeft())
                co_return State{.status = ActionStatus::Failure,
                                .errorMessage =
                                    ProfileCubit::displayMessage(result.leftValue().message),
                                .refusals = refusals};
            co_return State{.status = ActionStatus::Success, .refusals = refusals};
        },
        [refusals](std::exception_ptr error) {
            return State{.status = ActionStatus::Failure,
                         .errorMessage = actionErrorText(error),
                         .refusals = refusals};
        });
    co_await std::move(action);
}
