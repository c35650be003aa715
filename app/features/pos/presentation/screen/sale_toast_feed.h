#pragma once

#include "platform/state/action_status.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Texts the view tells as toasts, each once: the last one and how many were told, so the same
// text twice is told twice. The sale screen has one for its failures and one for refused scans.
class SaleToastFeed : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The sale screen makes its toast feeds")
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)

public:
    using QObject::QObject;

    // An empty text tells nothing.
    void tell(const QString &text);
    // Tells the message when a call's status has just turned to Failure since `lastSeen`, which
    // then holds `now`.
    void tellNewFailure(ActionStatus::Value &lastSeen, ActionStatus::Value now,
                        const QString &message);

    QString errorMessage() const { return m_errorMessage; }
    int count() const { return m_count; }

signals:
    void changed();

private:
    QString m_errorMessage;
    int m_count = 0;
};
