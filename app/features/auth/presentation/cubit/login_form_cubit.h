#pragma once

#include "features/auth/domain/usecases/auth_use_cases.h"
#include "features/auth/presentation/cubit/sign_in_form_state.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

// The password sign-in form's state.
using LoginFormState = SignInFormState;

// State holder of the password sign-in form; a page declares one (`LoginFormCubit {}`) and it
// closes with the page.
class LoginFormCubit : public StateHolderBase(Cubit<LoginFormState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Status status READ status NOTIFY stateChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    // The failure's text; empty in the other states.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    // After success: where the app goes (the PIN gate or the role's home).
    Q_PROPERTY(QString nextLocation READ nextLocation NOTIFY stateChanged)

public:
    enum class Status { Initial, Loading, Failure, Success };
    Q_ENUM(Status)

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
    // Hands the new session to the app's session state holder; only after success.
    Q_INVOKABLE void completeSignIn();

    Status status() const;
    bool isLoading() const;
    QString errorMessage() const;
    QString nextLocation() const;

private:
    std::shared_ptr<LoginUseCase> m_login;
};
