#pragma once

#include "features/auth/domain/usecases/auth_use_cases.h"
#include "features/auth/presentation/cubits/sign_in_form_cubit.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

// The password sign-in form's state.
using LoginFormState = SignInFormState;

// State holder of the password sign-in form; a page declares one (`LoginFormCubit {}`) and it
// closes with the page.
class LoginFormCubit : public SignInFormCubit
{
    Q_OBJECT
    QML_ELEMENT

public:
    // Takes the LoginUseCase from the registry.
    explicit LoginFormCubit(QObject *parent = nullptr);
    explicit LoginFormCubit(std::shared_ptr<LoginUseCase> login, QObject *parent = nullptr);
    ~LoginFormCubit() override;

    // Checks the identifier ("+91 98765 43210") and the password (sent exactly as typed), then
    // signs in. Ignored while a sign-in runs.
    Q_INVOKABLE void submitLogin(const QString &password, const QString &identifier);
    QCoro::Task<void> submit(QString password, QString identifier);
    // Checks the phone identifier before a one-time code is asked for, as the password sign-in
    // checks it ("Please enter phone number" from the text table when no digits were typed).
    // True when the code may be asked for; otherwise the form shows why not.
    Q_INVOKABLE bool checkPhoneForCode(const QString &identifier);

private:
    std::shared_ptr<LoginUseCase> m_login;
};
