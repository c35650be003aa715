#pragma once

#include "features/auth/domain/usecases/auth_use_cases.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

// What the last successful step of a password reset did; QML reads it as
// `ForgotPasswordOutcome.OtpSent` and so on.
namespace ForgotPasswordOutcome {
Q_NAMESPACE
QML_ELEMENT

enum Value { None, OtpSent, OtpVerified, Resent, ResetSuccess };
Q_ENUM_NS(Value)
} // namespace ForgotPasswordOutcome

// The state of one password-reset screen.
struct ForgotPasswordState
{
    ActionStatus::Value status = ActionStatus::Initial;
    ForgotPasswordOutcome::Value outcome = ForgotPasswordOutcome::None; // of success
    QString phoneOrEmail; // OtpSent (trimmed), OtpVerified, Resent
    QString otp;          // OtpVerified
    QString errorMessage; // failure

    static ForgotPasswordState initial() { return {}; }
    static ForgotPasswordState loading() { return {.status = ActionStatus::Loading}; }
    static ForgotPasswordState success(ForgotPasswordOutcome::Value outcome,
                                       QString phoneOrEmail = {}, QString otp = {})
    {
        return {.status = ActionStatus::Success,
                .outcome = outcome,
                .phoneOrEmail = std::move(phoneOrEmail),
                .otp = std::move(otp)};
    }
    static ForgotPasswordState failure(QString message)
    {
        return {.status = ActionStatus::Failure, .errorMessage = std::move(message)};
    }

    bool operator==(const ForgotPasswordState &) const = default;
};

// State holder of the three password-reset screens; each screen declares its own. A request
// asked for while another runs is ignored.
class ForgotPasswordCubit : public StateHolderBase(Cubit<ForgotPasswordState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(ForgotPasswordOutcome::Value outcome READ outcome NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    // The identifier of OtpSent, OtpVerified and Resent; the code of OtpVerified.
    Q_PROPERTY(QString phoneOrEmail READ phoneOrEmail NOTIFY stateChanged)
    Q_PROPERTY(QString otp READ otp NOTIFY stateChanged)

public:
    // Takes the three use cases from the registry.
    explicit ForgotPasswordCubit(QObject *parent = nullptr);
    ForgotPasswordCubit(std::shared_ptr<ForgotPasswordUseCase> forgotPassword,
                        std::shared_ptr<VerifyResetOtpUseCase> verifyResetOtp,
                        std::shared_ptr<ResetPasswordUseCase> resetPassword,
                        QObject *parent = nullptr);
    ~ForgotPasswordCubit() override;

    // Checks the e-mail address or phone number, then has the service send a code to it.
    Q_INVOKABLE void sendResetCode(const QString &phoneOrEmail);
    // A code of fewer than six characters fails without a request.
    Q_INVOKABLE void verifyResetOtp(const QString &otp, const QString &phoneOrEmail);
    // Sends a new code without checking the identifier again.
    Q_INVOKABLE void resendResetCode(const QString &phoneOrEmail);
    // The new password twice: they must be equal (exactly), then pass the password rules.
    Q_INVOKABLE void submitReset(const QString &newPassword, const QString &confirmation,
                                 const QString &otp, const QString &phoneOrEmail);

    QCoro::Task<void> sendCode(QString phoneOrEmail, bool resend);
    QCoro::Task<void> verifyCode(QString otp, QString phoneOrEmail);
    QCoro::Task<void> reset(QString newPassword, QString confirmation, QString otp,
                            QString phoneOrEmail);

    ActionStatus::Value status() const { return state().status; }
    ForgotPasswordOutcome::Value outcome() const { return state().outcome; }
    QString errorMessage() const;
    QString phoneOrEmail() const { return state().phoneOrEmail; }
    QString otp() const { return state().otp; }

private:
    // Runs one call of the service as the screen's action: true shows `success`, false the
    // failure `fallback`, a failure its own text.
    QCoro::Task<void> runResetCall(std::function<QCoro::Task<Either<Failure, bool>>()> call,
                                   ForgotPasswordState success, QString fallback);

    std::shared_ptr<ForgotPasswordUseCase> m_forgotPassword;
    std::shared_ptr<VerifyResetOtpUseCase> m_verifyResetOtp;
    std::shared_ptr<ResetPasswordUseCase> m_resetPassword;
};
