/*
 * Runs the password sign-in form. A submit checks the identifier and password, awaits the login
 * use case and ends in a success state with the session or a failure state with a text. Success
 * alone does not sign the app in: the page calls completeSignIn to hand the session over and reads
 * nextLocation to know where to go. The same form state also shows the result of the phone check
 * made before a one-time code is requested.
 */
#include "features/auth/presentation/cubit/login_form_cubit.h"

#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/utils/auth_validators.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "features/auth/presentation/cubit/sign_in_completion.h"
#include "features/auth/presentation/widgets/auth_kit.h"
#include "platform/async/detach.h"

LoginFormCubit::LoginFormCubit(QObject *parent)
    : LoginFormCubit(sl<LoginUseCase>(), parent)
{
}

LoginFormCubit::LoginFormCubit(std::shared_ptr<LoginUseCase> login, QObject *parent)
    : Cubit(LoginFormState::initial(), parent)
    , m_login(std::move(login))
{
}

LoginFormCubit::~LoginFormCubit() = default;

void LoginFormCubit::submitLogin(const QString &password, const QString &identifier)
{
    detach(submit(password, identifier));
}

// While a sign-in runs the answer is false and the state stays as it is, so no message appears in
// that case.
bool LoginFormCubit::checkPhoneForCode(const QString &identifier)
{
    if (isLoading())
        return false;
    // "+91 " and nothing after the dial code: no phone typed.
    const QString typed = identifier.startsWith(u'+') ? identifier.section(u' ', 1) : identifier;
    // A dial code must be followed by a space: "+91 98765 43210" leaves "98765 43210", but a "+"
    // text without any space leaves nothing and counts as not typed.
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
    // Going back to initial removes the message of an earlier failed check.
    emitState(LoginFormState::initial());
    return true;
}

QCoro::Task<void> LoginFormCubit::submit(QString password, QString identifier)
{
    if (isLoading())
        co_return;
    if (const auto message = validatePhoneOrEmail(identifier)) {
        emitState(LoginFormState::failure(*message));
        co_return;
    }
    if (const auto message = AuthKit::phoneIdentifierMessage(identifier)) {
        emitState(LoginFormState::failure(*message));
        co_return;
    }
    // Trimming serves this test only: a password of blanks is refused, but " abc " is sent with
    // its spaces.
    if (password.trimmed().isEmpty()) {
        emitState(LoginFormState::failure(QStringLiteral("Please enter your password")));
        co_return;
    }

    const auto guard = this->guard();
    emitState(LoginFormState::loading());
    LoginRequestModel request{.identifier = identifier, .password = password};
    const auto login = m_login;
    // Filled by the success path or by either handler, then emitted once after the guard test. An
    // error of another type leaves the coroutine before the value is read.
    std::optional<LoginFormState> outcome;
    try {
        UserSession session = co_await login->call(std::move(request));
        outcome = LoginFormState::success(std::move(session));
    } catch (const AuthRepositoryException &error) {
        outcome = LoginFormState::failure(error.message());
    } catch (const std::exception &error) {
        outcome = LoginFormState::failure(QString::fromUtf8(error.what()));
    }
    if (!guard)
        co_return;
    emitState(*outcome);
}

void LoginFormCubit::completeSignIn()
{
    // Without a session, as before a success, the call does nothing.
    if (state().session)
        reportSignInCompleted(*state().session);
}

LoginFormCubit::Status LoginFormCubit::status() const
{
    switch (state().kind) {
    case LoginFormState::Kind::initial:
        break;
    case LoginFormState::Kind::loading:
        return Status::Loading;
    case LoginFormState::Kind::failure:
        return Status::Failure;
    case LoginFormState::Kind::success:
        return Status::Success;
    }
    return Status::Initial;
}

bool LoginFormCubit::isLoading() const
{
    return state().kind == LoginFormState::Kind::loading;
}

QString LoginFormCubit::errorMessage() const
{
    return state().kind == LoginFormState::Kind::failure ? state().message : QString();
}

QString LoginFormCubit::nextLocation() const
{
    // This depends on the session rather than on the kind of state, and is empty until there is
    // one.
    return state().session ? locationAfterSignIn(*state().session) : QString();
}
