#pragma once

#include "features/dashboard/presentation/navigation/navigation_texts.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AuthStatusCubit;
class DashboardDataCubit;

// The texts of the sidebar and drawer headers, following the session and the dashboard's
// statistics (both from the registry; a missing one counts as no user or no statistics).
// A view declares one: `DashboardHeaderModel { id: header }`.
class DashboardHeaderModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(QString initials READ initials NOTIFY changed)
    // The role's identifier, or the table's "Store Manager" without a user.
    Q_PROPERTY(QString roleText READ roleText NOTIFY changed)
    // The name the shop selector starts from: the user's shop, else the table's "Main Store".
    Q_PROPERTY(QString shopName READ shopName NOTIFY changed)
    // Today's sales ("₹1.5K") and the orders total ("12.3K"); 0 without statistics.
    Q_PROPERTY(QString salesTodayText READ salesTodayText NOTIFY changed)
    Q_PROPERTY(QString orderCountText READ orderCountText NOTIFY changed)

public:
    explicit DashboardHeaderModel(QObject *parent = nullptr);
    DashboardHeaderModel(std::shared_ptr<AuthStatusCubit> session,
                         std::shared_ptr<DashboardDataCubit> figures, QObject *parent = nullptr);
    ~DashboardHeaderModel() override;

    DashboardHeaderTexts texts() const;
    QString displayName() const;
    QString initials() const;
    QString roleText() const;
    QString shopName() const;
    QString salesTodayText() const;
    QString orderCountText() const;

signals:
    void changed();

private:
    std::shared_ptr<AuthStatusCubit> m_session;
    std::shared_ptr<DashboardDataCubit> m_figures;
};
