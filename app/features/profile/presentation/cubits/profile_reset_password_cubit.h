#pragma once

#include "platform/state/action_status.h"
#include "platform/state/cubit.h"
#include "platform/state/form_model.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class ProfileRepository;

// The password change screen: initial, loading, success, or failure with its text. A mismatch
// of the new password and its confirmation is refused before any call and counted in
// `refusals`, so the same refusal twice is told twice.
struct ProfileResetPasswordState
{
    ActionStatus::Value status = ActionStatus::Initial;
    QString errorMessage; // failure only, shown unchanged
    int refusals = 0;
    bool operator==(const ProfileResetPasswordState &) const = default;
};

// The password change screen's holder: its three fields ("current", "new", "confirm"), checked
// as typed (not trimmed) on each submit, and the change sent through the profile repository.
// The view tells the outcome. The session is left as it is.
class ProfileResetPasswordCubit : public StateHolderBase(Cubit<ProfileResetPasswordState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FormModel *fields READ fields CONSTANT)
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(int refusals READ refusals NOTIFY stateChanged)

public:
    // With the registry's repository.
    explicit ProfileResetPasswordCubit(QObject *parent = nullptr);
    explicit ProfileResetPasswordCubit(std::shared_ptr<ProfileRepository> repository,
                                       QObject *parent = nullptr);
    ~ProfileResetPasswordCubit() override;

    QCoro::Task<void> submitChange(QString currentPassword, QString newPassword);
    // Checks the fields; when they pass, sends the change. Ignored while a change runs.
    Q_INVOKABLE void submit();

    // The three checks' messages by field name; empty when all pass.
    static QMap<QString, QString> check(const QString &currentPassword, const QString &newPassword,
                                        const QString &confirmation);
    static QString mismatchMessage() { return QStringLiteral("both password should be same"); }

    FormModel *fields() const { return m_fields; }
    ActionStatus::Value status() const { return state().status; }
    QString errorMessage() const { return state().errorMessage; }
    int refusals() const { return state().refusals; }

private:
    std::shared_ptr<ProfileRepository> m_repository;
    FormModel *m_fields = nullptr;
    FormField *m_current = nullptr;
    FormField *m_new = nullptr;
    FormField *m_confirm = nullptr;
};
