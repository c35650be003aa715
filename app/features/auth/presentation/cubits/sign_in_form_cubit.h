#pragma once

#include "core/network/failures.h"
#include "features/auth/presentation/cubits/sign_in_form_state.h"
#include "platform/either.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The shared half of the forms whose success is a new session (the password sign-in, the shop
// registration): their status, error text and where the app goes next.
class SignInFormCubit : public StateHolderBase(Cubit<SignInFormState>)
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    // The failure's text; empty in the other states.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    // After success: where the app goes (the PIN gate or the role's home).
    Q_PROPERTY(QString nextLocation READ nextLocation NOTIFY stateChanged)

public:
    ~SignInFormCubit() override;

    // Hands the new session to the app's session state holder; only after success.
    Q_INVOKABLE void completeSignIn();

    ActionStatus::Value status() const { return state().status; }
    QString errorMessage() const;
    QString nextLocation() const;

protected:
    explicit SignInFormCubit(QObject *parent);

    // Ignored while a sign-in runs; a failed check (`refusal`) shows without a request;
    // otherwise runs `signIn` as the form's action.
    QCoro::Task<void> run(std::optional<QString> refusal,
                          std::function<QCoro::Task<Either<Failure, UserSession>>()> signIn);
};
