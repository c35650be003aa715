/*
 * Checks the password sign-in form and passes its request to the run method of the base class.
 * submitLogin starts submit, which works out a refusal first and gives it to run together with the
 * use-case call. checkPhoneForCode makes no request; it reports its result both as a return value
 * and as a state.
 */
#include "features/auth/presentation/cubits/login_form_cubit.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/utils/auth_validators.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "features/auth/presentation/widgets/auth_kit.h"
#include "platform/async/detach.h"

namespace {
// Returns the first problem found, identifier before password, or nothing when the form may be
// sent.
std::optional<QString> loginRefusal(const QString &password, const QString &identifier)
{
    if (const auto message = validatePhoneOrEmail(identifier))
        return message;
    if (const auto message = AuthKit::phoneIdentifierMessage(identifier))
        return message;
    // Trimmed for this test only: three blanks count as no password, but " abc " keeps its blanks
    // in the request.
    if (password.trimmed().isEmpty())
        return QStringLiteral("Please enter your password");
    return std::nullopt;
}
} // namespace

LoginFormCubit::LoginFormCubit(QObject *parent)
    : LoginFormCubit(sl<LoginUseCase>(), parent)
{
}

LoginFormCubit::LoginFormCubit(std::shared_ptr<LoginUseCase> login, QObject *parent)
    : SignInFormCubit(parent)
    , m_login(std::move(login))
{
}

LoginFormCubit::~LoginFormCubit() = default;

void LoginFormCubit::submitLogin(const QString &password, const QString &identifier)
{
    detach(submit(password, identifier));
}

bool LoginFormCubit::checkPhoneForCode(const QString &identifier)
{
    if (status() == ActionStatus::Loading)
        return false;
    // "+91 " and nothing after the dial code: no phone typed.
    const QString typed = identifier.startsWith(u'+') ? identifier.section(u' ', 1) : identifier;
    // For "+91 98765 43210" the typed part is "98765 43210", which is not empty, so the validator
    // gets the whole identifier, dial code included.
    std::optional<QString> message =
        typed.trimmed().isEmpty()
            ? std::optional(AppLocalizations::tr(QStringLiteral("err_phone_empty")))
            : validatePhoneOrEmail(identifier);
    if (!message)
        message = AuthKit::phoneIdentifierMessage(identifier);
    if (message) {
        emitState(LoginFormState::failure(*message));
        return false;
    }
    // Replaces a failure left by an earlier try, so its message does not stay on the form.
    emitState(LoginFormState::initial());
    return true;
}

QCoro::Task<void> LoginFormCubit::submit(QString password, QString identifier)
{
    return run(loginRefusal(password, identifier),
               [login = m_login,
                request = LoginRequestModel{.identifier = identifier, .password = password}] {
                   return login->call(request);
               });
}
