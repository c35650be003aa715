#pragma once

#include "platform/state/action_status.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The counter's outcomes that may arrive after the screen that started them has gone: the
// cart's own failures (a stock limit, lines that could not be stored), a booked sale's receipt
// that did not print, a held order back in the cart. The root view tells each as it comes
// (`told` counts them, so the same text twice is told twice), through SaleOutcomes.
class SaleNotices : public QObject
{
    Q_OBJECT

public:
    // The process's notices.
    static SaleNotices &instance();

    void fail(const QString &message);
    void succeed(const QString &text);

    ActionStatus::Value status() const { return m_status; }
    QString errorMessage() const { return m_errorMessage; }
    QString successText() const { return m_successText; }
    int told() const { return m_told; }

signals:
    void changed();

private:
    SaleNotices() = default;

    ActionStatus::Value m_status = ActionStatus::Initial;
    QString m_errorMessage;
    QString m_successText;
    int m_told = 0;
};

// The root view's side of the process's SaleNotices: the outcomes told since the view was made,
// so a view made later does not tell an older one again.
class SaleOutcomes : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Failure with errorMessage, or Success with successText: the last outcome told.
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(QString successText READ successText NOTIFY changed)
    Q_PROPERTY(int told READ told NOTIFY changed)

public:
    explicit SaleOutcomes(QObject *parent = nullptr);

    ActionStatus::Value status() const { return m_status; }
    QString errorMessage() const { return m_errorMessage; }
    QString successText() const { return m_successText; }
    int told() const { return m_told; }

signals:
    void changed();

private:
    ActionStatus::Value m_status = ActionStatus::Initial;
    QString m_errorMessage;
    QString m_successText;
    int m_told = 0;
};
