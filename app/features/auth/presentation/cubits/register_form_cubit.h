#pragma once

#include "features/auth/domain/usecases/auth_use_cases.h"
#include "features/auth/presentation/cubits/sign_in_form_cubit.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

// The shop registration form's state.
using RegisterFormState = SignInFormState;

// Everything the registration sends, as the form holds it.
struct RegisterFormInput
{
    QString fullName;
    QString shopName;
    QString email;
    QString phone; // "<code> <digits>"
    QString password;
    QString pincode;
    QString address;
    std::optional<int> storeTypeId;
    std::optional<int> stateId;
    std::optional<int> cityId;
    std::optional<double> latitude;
    std::optional<double> longitude;
};

// State holder of the registration: checks the input, then registers the owner and the shop.
class RegisterFormCubit : public SignInFormCubit
{
    Q_OBJECT
    QML_ELEMENT

public:
    // Takes the RegisterUseCase from the registry.
    explicit RegisterFormCubit(QObject *parent = nullptr);
    explicit RegisterFormCubit(std::shared_ptr<RegisterUseCase> registerUser,
                               QObject *parent = nullptr);
    ~RegisterFormCubit() override;

    // Checks the input in a fixed order (the first failed check is shown), then registers.
    // Ignored while a registration runs.
    QCoro::Task<void> submitRegister(RegisterFormInput input);

private:
    std::shared_ptr<RegisterUseCase> m_register;
};
