#pragma once

#include "features/credit/presentation/cubits/credit_entry_cubit.h"
#include "features/credit/presentation/cubits/credit_ledger_cubit.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class CreditRepository;

// The ledger screen of one customer behind its view: makes its ledger and entry sheet (closed
// with the screen), names the customer (the route's name and phone until the account loads)
// and gives the balance as shown. A save that ended, recorded or failed (it may have been
// recorded all the same), reloads the account and its ledger.
class CreditDetailPageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CreditLedgerCubit *ledger READ ledger CONSTANT)
    Q_PROPERTY(CreditEntryCubit *entry READ entry CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString initials READ initials NOTIFY changed)
    Q_PROPERTY(QColor accentColor READ accentColor NOTIFY changed)
    Q_PROPERTY(bool hasAccount READ hasAccount NOTIFY changed)
    // The balance's size, or the unknown-balance text when the ledger did not state it.
    Q_PROPERTY(QString balanceText READ balanceText NOTIFY changed)
    // "due", "advance", "cleared", or "unknown".
    Q_PROPERTY(QString balanceRole READ balanceRole NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    // The account shown, and the route's name and phone standing in until it has loaded; bound
    // by the page, so the account and its first page are asked for as the page's bindings give
    // the id, before its list and placeholders are made.
    Q_PROPERTY(QString accountId READ accountId WRITE setAccountId NOTIFY changed)
    Q_PROPERTY(QString routeName READ routeName WRITE setRouteName NOTIFY changed)
    Q_PROPERTY(QString routePhone READ routePhone WRITE setRoutePhone NOTIFY changed)

public:
    // Takes its repository from the registry.
    explicit CreditDetailPageModel(QObject *parent = nullptr);
    CreditDetailPageModel(std::shared_ptr<CreditRepository> repository, QObject *parent = nullptr);
    ~CreditDetailPageModel() override;

    // Loads the account of `id`; `name` and `phone` (from the route) stand in the header until
    // it has loaded.
    Q_INVOKABLE void start(const QString &id, const QString &name, const QString &phone);
    // Opens a new entry, a payment unless told otherwise.
    Q_INVOKABLE void newEntry(bool payment = true);

    CreditLedgerCubit *ledger() const { return m_ledger; }
    CreditEntryCubit *entry() const { return m_entry; }
    QString title() const;
    QString subtitle() const;
    QString initials() const;
    QColor accentColor() const;
    bool hasAccount() const;
    QString balanceText() const;
    QString balanceRole() const;
    QString countText() const;
    QString accountId() const { return m_id; }
    // Loads the account the first time and whenever the id changes.
    void setAccountId(const QString &id);
    QString routeName() const { return m_routeName; }
    void setRouteName(const QString &name);
    QString routePhone() const { return m_routePhone; }
    void setRoutePhone(const QString &phone);

signals:
    void changed();

private:
    CreditLedgerCubit *m_ledger = nullptr;
    CreditEntryCubit *m_entry = nullptr;
    QString m_id;
    QString m_routeName;
    QString m_routePhone;
    bool m_started = false;
};
