#pragma once

#include "core/session/user_session.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

// The one-time-code sign-in page's state.
struct OtpVerificationState
{
    ActionStatus::Value status = ActionStatus::Initial; // Initial again once a first code went
    bool resent = false;                                // success: a new code was sent
    QString errorMessage;                               // failure: the text of the error toast
    std::optional<UserSession> session;                 // success of a check: the new session

    static OtpVerificationState initial() { return {}; }
    static OtpVerificationState loading() { return {.status = ActionStatus::Loading}; }
    static OtpVerificationState resentCode()
    {
        return {.status = ActionStatus::Success, .resent = true};
    }
    static OtpVerificationState success(UserSession session)
    {
        return {.status = ActionStatus::Success, .session = std::move(session)};
    }
    static OtpVerificationState failure(QString message)
    {
        return {.status = ActionStatus::Failure, .errorMessage = std::move(message)};
    }

    bool operator==(const OtpVerificationState &) const = default;
};

// State holder of the one-time-code sign-in page: asks the service for a code, resends it and
// verifies the typed code. A request asked for while another runs is ignored.
class OtpVerificationCubit : public StateHolderBase(Cubit<OtpVerificationState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    // With success: the success was a new code, not a check.
    Q_PROPERTY(bool resent READ resent NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    // After success: "/app-pin" for a locked session, else "/dashboard" (the router picks the
    // role's home from there).
    Q_PROPERTY(QString nextLocation READ nextLocation NOTIFY stateChanged)

public:
    // Takes both use cases from the registry.
    explicit OtpVerificationCubit(QObject *parent = nullptr);
    OtpVerificationCubit(std::shared_ptr<SendOtpUseCase> sendOtp,
                         std::shared_ptr<VerifyOtpUseCase> verifyOtp, QObject *parent = nullptr);
    ~OtpVerificationCubit() override;

    // The first code, when the page opens.
    Q_INVOKABLE void sendInitialOtp(const QString &phone);
    Q_INVOKABLE void resendOtp(const QString &phone);
    // A code of fewer than six characters fails without a request.
    Q_INVOKABLE void verifyOtp(const QString &code, const QString &phone);
    // Hands the new session to the app's session state holder; only after success.
    Q_INVOKABLE void completeSignIn();

    QCoro::Task<void> send(QString phone, bool resend);
    QCoro::Task<void> verify(QString code, QString phone);

    ActionStatus::Value status() const { return state().status; }
    bool resent() const { return state().resent; }
    QString errorMessage() const;
    QString nextLocation() const;

private:
    std::shared_ptr<SendOtpUseCase> m_sendOtp;
    std::shared_ptr<VerifyOtpUseCase> m_verifyOtp;
};
