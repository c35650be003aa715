#pragma once

#include "platform/state/action_status.h"
#include "platform/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class ProfileRepository;

// The password change screen: initial, loading, success, or failure with its message.
struct ProfileResetPasswordState
{
    ActionStatus::Value status = ActionStatus::Initial;
    QString message; // failure only, shown unchanged
    bool operator==(const ProfileResetPasswordState &) const = default;
};

// The password change screen's holder: checks the three fields as typed (not trimmed), sends
// the change through the profile repository, and tells the outcome with a toast. The session
// is left as it is.
class ProfileResetPasswordCubit : public StateHolderBase(Cubit<ProfileResetPasswordState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY stateChanged)
    // The field checks' messages by field ("current", "new", "confirm"); set on each submit.
    Q_PROPERTY(QVariantMap fieldErrors READ fieldErrors NOTIFY fieldErrorsChanged)

public:
    // With the registry's repository.
    explicit ProfileResetPasswordCubit(QObject *parent = nullptr);
    explicit ProfileResetPasswordCubit(std::shared_ptr<ProfileRepository> repository,
                                       QObject *parent = nullptr);
    ~ProfileResetPasswordCubit() override;

    QCoro::Task<void> submitChange(QString currentPassword, QString newPassword);
    // Checks the fields; when they pass, sends the change. Ignored while a change runs.
    Q_INVOKABLE void submit(const QString &currentPassword, const QString &newPassword,
                            const QString &confirmation);

    // The three checks, by field; empty when all pass.
    static QVariantMap check(const QString &currentPassword, const QString &newPassword,
                             const QString &confirmation);
    static QString mismatchMessage() { return QStringLiteral("both password should be same"); }

    ActionStatus::Value status() const { return state().status; }
    QVariantMap fieldErrors() const { return m_fieldErrors; }

signals:
    void fieldErrorsChanged();
    void changed();

private:
    std::shared_ptr<ProfileRepository> m_repository;
    QVariantMap m_fieldErrors;
};
