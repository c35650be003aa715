/*
 * Checks the registration form, sends it and keeps the resulting session or error text as state.
 * checkInput must pass before the request is built, because the build relies on a store type being
 * chosen. The coroutine then emits loading, awaits the register use case and emits one outcome. As
 * after a sign-in, the page finishes by calling completeSignIn and going to nextLocation.
 */
#include "features/auth/presentation/cubit/register_form_cubit.h"

#include "core/di/service_registry.h"
#include "core/utils/auth_validators.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "features/auth/presentation/cubit/sign_in_completion.h"
#include "features/auth/presentation/widgets/auth_kit.h"

#include <QRegularExpression>

RegisterFormCubit::RegisterFormCubit(QObject *parent)
    : RegisterFormCubit(sl<RegisterUseCase>(), parent)
{
}

RegisterFormCubit::RegisterFormCubit(std::shared_ptr<RegisterUseCase> registerUser, QObject *parent)
    : Cubit(RegisterFormState::initial(), parent)
    , m_register(std::move(registerUser))
{
}

RegisterFormCubit::~RegisterFormCubit() = default;

// Returns the message of the first rule that fails, in the order below, or nothing when the input
// may be sent. The form therefore shows one problem at a time.
std::optional<QString> RegisterFormCubit::checkInput(const RegisterFormInput &input) const
{
    if (input.fullName.trimmed().isEmpty())
        return QStringLiteral("Please enter your full name");
    if (input.shopName.trimmed().isEmpty())
        return QStringLiteral("Please enter your shop name");
    // submitRegister dereferences this optional without a test of its own, so this check must
    // stay.
    if (!input.storeTypeId)
        return QStringLiteral("Please select a store type");
    if (!isValidPhone(input.phone))
        return QStringLiteral("Please enter a valid 10-digit phone number");
    if (const auto message = AuthKit::phoneIdentifierMessage(input.phone))
        return message;
    // Blanks at the ends do not count: "  abcdef  " has six characters here and is refused. The
    // form still receives the password as typed.
    if (input.password.trimmed().size() < 8)
        return QStringLiteral("Password must be at least 8 characters");
    // Static, so the pattern is built once and reused by later checks.
    static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
    const QString pincode = input.pincode.trimmed();
    // The pincode is optional: a blank one passes, " 110001 " passes after trimming, and "11000"
    // is refused.
    if (!pincode.isEmpty() && !sixDigits.match(pincode).hasMatch())
        return QStringLiteral("Please enter a valid 6-digit pincode");
    return std::nullopt;
}

// This returns the task instead of detaching it, so the caller decides whether to await it. The
// input is taken by value and stays valid across the await.
QCoro::Task<void> RegisterFormCubit::submitRegister(RegisterFormInput input)
{
    if (isLoading())
        co_return;
    if (const auto message = checkInput(input)) {
        emitState(RegisterFormState::failure(*message));
        co_return;
    }

    const auto guard = this->guard();
    emitState(RegisterFormState::loading());
    // The values are copied as the user typed them; the trimming in checkInput served only its
    // tests.
    const RegisterRequestModel::Form form{
        .fullName = input.fullName,
        .phone = input.phone,
        .email = input.email,
        .password = input.password,
        .shopName = input.shopName,
        .storeTypeId = *input.storeTypeId,
        .address = input.address,
        .pincode = input.pincode,
        .stateId = input.stateId,
        .cityId = input.cityId,
        .latitude = input.latitude,
        .longitude = input.longitude,
    };
    RegisterRequestModel request = RegisterRequestModel::fromForm(form);
    const auto registerUser = m_register;
    // Set on success and in both handlers, so it holds a value whenever the emission below is
    // reached.
    std::optional<RegisterFormState> outcome;
    try {
        UserSession session = co_await registerUser->call(std::move(request));
        outcome = RegisterFormState::success(std::move(session));
    } catch (const AuthRepositoryException &error) {
        outcome = RegisterFormState::failure(error.message());
    } catch (const std::exception &error) {
        outcome = RegisterFormState::failure(QString::fromUtf8(error.what()));
    }
    if (!guard)
        co_return;
    emitState(*outcome);
}

void RegisterFormCubit::completeSignIn()
{
    // Does nothing until a registration has succeeded and left a session in the state.
    if (state().session)
        reportSignInCompleted(*state().session);
}

RegisterFormCubit::Status RegisterFormCubit::status() const
{
    switch (state().kind) {
    case RegisterFormState::Kind::initial:
        break;
    case RegisterFormState::Kind::loading:
        return Status::Loading;
    case RegisterFormState::Kind::failure:
        return Status::Failure;
    case RegisterFormState::Kind::success:
        return Status::Success;
    }
    return Status::Initial;
}

bool RegisterFormCubit::isLoading() const
{
    return state().kind == RegisterFormState::Kind::loading;
}

QString RegisterFormCubit::errorMessage() const
{
    return state().kind == RegisterFormState::Kind::failure ? state().message : QString();
}

QString RegisterFormCubit::nextLocation() const
{
    // Uses the session's own data to choose the route, and gives an empty string while there is no
    // session.
    return state().session ? locationAfterSignIn(*state().session) : QString();
}
