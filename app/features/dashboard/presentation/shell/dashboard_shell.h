#pragma once

#include "platform/state/list_model.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class AppRouter;
class AuthLocalProvider;
class AuthStatusCubit;
class DashboardDataCubit;
class DashboardFilterCubit;
struct DashboardFilterState;

// One tab of the dashboard's stack: its index and whether it is built. Roles: tabIndex, mounted.
struct DashboardTabRow
{
    int tabIndex = 0;
    bool mounted = false;

    QString key() const { return QString::number(tabIndex); }
    static QList<QByteArray> roleNames()
    {
        return {QByteArrayLiteral("tabIndex"), QByteArrayLiteral("mounted")};
    }
    QVariant roleValue(int role) const
    {
        return role == 0 ? QVariant(tabIndex) : QVariant(mounted);
    }

    bool operator==(const DashboardTabRow &) const = default;
};

// The state of the dashboard's frame: which of the fifteen tabs is visible, which have been
// built (and are kept alive), the identities of the products and sale tabs, the sidebar's
// collapsed flag, and the "tab" query of the route kept in step with the visible tab. Lives and
// dies with DashboardPage:
//
//   DashboardShell { id: shell; initialTab: page.initialTab }
//
// Starts when QML has set initialTab: that tab alone is built, the session's active shop goes
// to the dashboard filter and the dashboard data may load only while the home tab is visible.
// A change of the filter's shop forgets every built tab but the visible one, and builds the
// products and sale tabs afresh.
class DashboardShell : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The tab the route asked for; a later change that differs from the visible tab shows it.
    Q_PROPERTY(int initialTab READ initialTab WRITE setInitialTab NOTIFY initialTabChanged)
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY stateChanged)
    // Every tab in order, each marked while it is built: since the start or the last shop change.
    Q_PROPERTY(KeyedListModel *tabs READ tabs CONSTANT) // DashboardTabRow
    // Changes whenever the products tab must be built afresh.
    Q_PROPERTY(QString productsTabKey READ productsTabKey NOTIFY stateChanged)
    // Changes whenever the sale tab must be built afresh.
    Q_PROPERTY(QString saleTabKey READ saleTabKey NOTIFY stateChanged)
    // "lowStock" while the products tab is to open on low stock; empty otherwise.
    Q_PROPERTY(
        QString productsInitialStockFilter READ productsInitialStockFilter NOTIFY stateChanged)
    Q_PROPERTY(bool sidebarCollapsed READ sidebarCollapsed NOTIFY stateChanged)
    Q_PROPERTY(int tabCount READ tabCount CONSTANT)
    // The index of the products tab, which productsTabKey names.
    Q_PROPERTY(int productsTab READ productsTab CONSTANT)
    // The index of the sale tab, which saleTabKey names.
    Q_PROPERTY(int saleTab READ saleTab CONSTANT)

public:
    // Takes the dashboard filter and data, the session store, the session state holder and the
    // process's router from the registry.
    explicit DashboardShell(QObject *parent = nullptr);
    DashboardShell(std::shared_ptr<DashboardFilterCubit> filter,
                   std::shared_ptr<DashboardDataCubit> data,
                   std::shared_ptr<AuthLocalProvider> sessionStore,
                   std::shared_ptr<AuthStatusCubit> session, AppRouter *router,
                   QObject *parent = nullptr);
    // Closes the dashboard data's load gate.
    ~DashboardShell() override;

    // Shows `initialTab` and starts as described above; QML calls it once created.
    void start();

    // The user chose a tab (bottom bar, sidebar, drawer, menu, shortcuts). Choosing the visible
    // home tab again reloads the dashboard data. The route's "tab" query follows.
    Q_INVOKABLE void selectTab(int index);
    // A menu entry id of the drawer or the sidebar: its tab, or for "SignOut" signOutRequested().
    // Ids without a tab do nothing.
    Q_INVOKABLE void handleMenuSelection(const QString &id);
    // The home tab's low-stock shortcut: the products tab starts over on low stock.
    Q_INVOKABLE void openProductsWithFilter();
    Q_INVOKABLE void toggleSidebar();
    // Asks the view to open the drawer (narrow layouts only).
    Q_INVOKABLE void openDrawer();
    // Signs out through the session; the router then shows the sign-in page.
    Q_INVOKABLE void signOut();

    // The page a tab shows: its URL while the page is part of the program, else empty.
    Q_INVOKABLE QString tabPageUrl(int index) const;
    // The properties that page is built with (the products tab's stock filter included).
    Q_INVOKABLE QVariantMap tabPageProperties(int index) const;
    Q_INVOKABLE QString tabTitleKey(int index) const;

    int initialTab() const { return m_initialTab; }
    void setInitialTab(int index);
    int selectedTab() const { return m_selectedTab; }
    QSet<int> mountedTabs() const { return m_mountedTabs; }
    ListModel<DashboardTabRow> *tabs() const { return m_tabs; }
    QString productsTabKey() const { return m_productsTabKey; }
    QString saleTabKey() const { return m_saleTabKey; }
    QString productsInitialStockFilter() const { return m_productsStockFilter.value_or(QString()); }
    bool sidebarCollapsed() const { return m_sidebarCollapsed; }
    static int tabCount();
    static int productsTab();
    static int saleTab();

    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void initialTabChanged();
    void stateChanged();
    // The view opens the sign-out confirmation.
    void signOutRequested();
    void drawerRequested();

private:
    // Makes `index` visible and built; no route write, no reload.
    void showTab(int index);
    void syncActiveShop();
    void syncDashboardLoadState();
    void syncRouteForTab(int index);
    void syncTabFromRoute();
    void onFilterState(const DashboardFilterState &filter);
    void resetMountedTabsForShopChange();
    // Marks the built tabs in `tabs`.
    void showMountedTabs();

    std::shared_ptr<DashboardFilterCubit> m_filter;
    std::shared_ptr<DashboardDataCubit> m_data;
    std::shared_ptr<AuthLocalProvider> m_sessionStore;
    std::shared_ptr<AuthStatusCubit> m_session;
    QPointer<AppRouter> m_router;

    bool m_started = false;
    int m_initialTab = 0;
    int m_selectedTab = 0;
    QSet<int> m_mountedTabs;
    ListModel<DashboardTabRow> *m_tabs = nullptr;
    QString m_productsTabKey = QStringLiteral("products_tab");
    QString m_saleTabKey = QStringLiteral("sale_tab");
    std::optional<QString> m_productsStockFilter;
    bool m_sidebarCollapsed = false;
    std::optional<QString> m_lastLocation;
    std::optional<QString> m_lastShopId;
};
