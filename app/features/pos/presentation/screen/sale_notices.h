#pragma once

#include "platform/state/action_status.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One outcome told: Failure with errorMessage, or Success with successText; `told` counts the
// outcomes so far, so the same text twice is told twice.
struct SaleOutcome
{
    ActionStatus::Value status = ActionStatus::Initial;
    QString errorMessage;
    QString successText;
    int told = 0;
};

// The counter's outcomes that may arrive after the screen that started them has gone: the
// cart's own failures (a stock limit, lines that could not be stored), a booked sale's receipt
// that did not print, a held order back in the cart. The root view tells each as it comes,
// through SaleOutcomes.
class SaleNotices : public QObject
{
    Q_OBJECT

public:
    // The process's notices.
    static SaleNotices &instance();

    void fail(const QString &message);
    void succeed(const QString &text);

    // The last outcome, and how many were told since the process started.
    const SaleOutcome &last() const { return m_last; }

signals:
    void changed();

private:
    SaleNotices() = default;

    SaleOutcome m_last;
};

// The root view's side of the process's SaleNotices: the outcomes told since the view was made,
// so a view made later does not tell an older one again.
class SaleOutcomes : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The last outcome told since the view was made.
    Q_PROPERTY(ActionStatus::Value status READ status NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(QString successText READ successText NOTIFY changed)
    Q_PROPERTY(int told READ told NOTIFY changed)

public:
    explicit SaleOutcomes(QObject *parent = nullptr);

    ActionStatus::Value status() const { return m_outcome.status; }
    QString errorMessage() const { return m_outcome.errorMessage; }
    QString successText() const { return m_outcome.successText; }
    int told() const { return m_outcome.told; }

signals:
    void changed();

private:
    SaleOutcome m_outcome;
};
