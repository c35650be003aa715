/*
 * Translates between tab indexes and the "tab" query value of the dashboard route, and opens the
 * dashboard through the router.
 */
#include "core/router/dashboard_tabs.h"

#include "core/router/app_router.h"

DashboardTabs::DashboardTabs(QObject *parent)
    : QObject(parent)
{
}

const QStringList &DashboardTabs::queryValues()
{
    // The position is the tab index, so the order must match the tab page table. Home holds the
    // empty text.
    static const QStringList values = {
        QString(),
        QStringLiteral("pos"),
        QStringLiteral("products"),
        QStringLiteral("customers"),
        QStringLiteral("reports"),
        QStringLiteral("profile"),
        QStringLiteral("purchases"),
        QStringLiteral("deliveryOrders"),
        QStringLiteral("stockTransfer"),
        QStringLiteral("stockReceived"),
        QStringLiteral("creditUdhaar"),
        QStringLiteral("invoices"),
        QStringLiteral("shopsManagement"),
        QStringLiteral("sellersManagement"),
        QStringLiteral("helpSupport"),
    };
    return values;
}

int DashboardTabs::indexForQuery(const QString &value)
{
    if (value.isEmpty())
        return home;
    // An unknown text gives -1 and so falls back to home; "products" gives 2.
    const qsizetype index = queryValues().indexOf(value);
    return index > 0 ? int(index) : int(home);
}

QString DashboardTabs::queryFor(int index)
{
    // Home and an index out of range both give empty text, which indexForQuery() reads as home.
    if (index <= home || index >= tabCount)
        return {};
    return queryValues().at(index);
}

void DashboardTabs::goToTab()
{
    if (AppRouter *router = AppRouter::instance())
        router->goNamed(QStringLiteral("dashboard"), {{QStringLiteral("tab"), queryFor(pos)}});
}
