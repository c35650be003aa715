/*
 * Checks the shop registration form and, when nothing is refused, sends it as a register request
 * through the base class. registerRefusal tests the fields in a fixed order and stops at the first
 * problem, so one message results however many fields are wrong. submitRegister gives run either
 * that refusal or the use-case call.
 */
#include "features/auth/presentation/cubits/register_form_cubit.h"

#include "core/di/service_registry.h"
#include "core/utils/auth_validators.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "features/auth/presentation/widgets/auth_kit.h"

#include <QRegularExpression>

namespace {
std::optional<QString> registerRefusal(const RegisterFormInput &input)
{
    if (input.fullName.trimmed().isEmpty())
        return QStringLiteral("Please enter your full name");
    if (input.shopName.trimmed().isEmpty())
        return QStringLiteral("Please enter your shop name");
    // submitRegister reads the store type without a test of its own and relies on this one.
    if (!input.storeTypeId)
        return QStringLiteral("Please select a store type");
    if (!isValidPhone(input.phone))
        return QStringLiteral("Please enter a valid 10-digit phone number");
    if (const auto message = AuthKit::phoneIdentifierMessage(input.phone))
        return message;
    // Blanks at the ends do not count: seven letters with two blanks around them are refused. The
    // password goes into the form untrimmed.
    if (input.password.trimmed().size() < 8)
        return QStringLiteral("Password must be at least 8 characters");
    static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
    const QString pincode = input.pincode.trimmed();
    // The pincode is optional: an empty or blank one passes, "38001" is refused and " 380015 " is
    // accepted.
    if (!pincode.isEmpty() && !sixDigits.match(pincode).hasMatch())
        return QStringLiteral("Please enter a valid 6-digit pincode");
    return std::nullopt;
}
} // namespace

RegisterFormCubit::RegisterFormCubit(QObject *parent)
    : RegisterFormCubit(sl<RegisterUseCase>(), parent)
{
}

RegisterFormCubit::RegisterFormCubit(std::shared_ptr<RegisterUseCase> registerUser, QObject *parent)
    : SignInFormCubit(parent)
    , m_register(std::move(registerUser))
{
}

RegisterFormCubit::~RegisterFormCubit() = default;

QCoro::Task<void> RegisterFormCubit::submitRegister(RegisterFormInput input)
{
    std::optional<QString> refusal = registerRefusal(input);
    // Must return before the form is built, because an unset store type may not be dereferenced.
    // The call is empty, as there is nothing to send.
    if (refusal)
        return run(std::move(refusal), {});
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
    // This method is no coroutine, so `input` and `form` end when it returns the task; the lambda
    // owns the finished request and a share of the use case.
    return run(std::nullopt,
               [registerUser = m_register, request = RegisterRequestModel::fromForm(form)] {
                   return registerUser->call(request);
               });
}
