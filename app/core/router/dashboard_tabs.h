#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The tabs of the owner dashboard and their "tab" query values on "/dashboard". Index 0 (home)
// has no query value.
class DashboardTabs : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Tab {
        home = 0,
        pos,
        products,
        customers,
        reports,
        profile,
        purchases,
        deliveryOrders,
        stockTransfer,
        stockReceived,
        creditUdhaar,
        invoices,
        shopsManagement,
        sellersManagement,
        helpSupport,
        tabCount
    };
    Q_ENUM(Tab)

    explicit DashboardTabs(QObject *parent = nullptr);

    // The tab of a "tab" query value: exact, case-sensitive match; anything else is 0 (home).
    Q_INVOKABLE static int indexForQuery(const QString &value);
    // The "tab" query value of a tab; empty for home and out-of-range indexes.
    Q_INVOKABLE static QString queryFor(int index);
    // Goes (replacing the page stack) to the dashboard on its sale tab.
    Q_INVOKABLE static void goToTab();

    // The query values in index order ("" for home).
    static const QStringList &queryValues();
};
