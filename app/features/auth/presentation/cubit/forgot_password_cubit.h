#pragma once

#include "features/auth/domain/usecases/auth_use_cases.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

// The state of one password-reset screen.
struct ForgotPasswordState
{
    enum class Kind { initial, loading, otpSent, otpVerified, resent, resetSuccess, failure };

    Kind kind = Kind::initial;
    QString phoneOrEmail; // otpSent (trimmed), otpVerified, resent
    QString otp;          // otpVerified
    QString message;      // failure

    static ForgotPasswordState initial() { return {}; }
    static ForgotPasswordState loading() { return {.kind = Kind::loading}; }
    static ForgotPasswordState failure(QString message)
    {
        return {.kind = Kind::failure, .message = std::move(message)};
    }

    bool operator==(const ForgotPasswordState &) const = default;
};

// State holder of the three password-reset screens; each screen declares its own. A request
// asked for while another runs is ignored.
class ForgotPasswordCubit : public StateHolderBase(Cubit<ForgotPasswordState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Status status READ status NOTIFY stateChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    // The identifier of otpSent, otpVerified and resent; the code of otpVerified.
    Q_PROPERTY(QString phoneOrEmail READ phoneOrEmail NOTIFY stateChanged)
    Q_PROPERTY(QString otp READ otp NOTIFY stateChanged)

public:
    enum class Status { Initial, Loading, OtpSent, OtpVerified, Resent, ResetSuccess, Failure };
    Q_ENUM(Status)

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

    Status status() const;
    bool isLoading() const;
    QString errorMessage() const;
    QString phoneOrEmail() const { return state().phoneOrEmail; }
    QString otp() const { return state().otp; }

private:
    std::shared_ptr<ForgotPasswordUseCase> m_forgotPassword;
    std::shared_ptr<VerifyResetOtpUseCase> m_verifyResetOtp;
    std::shared_ptr<ResetPasswordUseCase> m_resetPassword;
};
