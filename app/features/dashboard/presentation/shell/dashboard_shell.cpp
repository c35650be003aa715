/*
 * Drives the dashboard's frame: the visible tab, the tabs that stay built, and their agreement
 * with the route, the shop filter and the data loading. User choices change the tab first and then
 * the route, while route changes come back through syncTabFromRoute and change only the tab. A
 * stateChanged signal first refreshes the tab rows and then reaches the views. The collaborators
 * may be null, and the steps that need a missing one are skipped. Nothing is built or listened to
 * until start runs.
 */
#include "features/dashboard/presentation/shell/dashboard_shell.h"

#include "core/di/service_registry.h"
#include "core/router/app_router.h"
#include "core/router/dashboard_tab_pages.h"
#include "core/router/dashboard_tabs.h"
#include "core/router/route_state.h"
#include "core/session/auth_status_cubit.h"
#include "core/session/dashboard_filter_cubit.h"
#include "core/storage/auth_local_provider.h"
#include "core/utils/uuid_utils.h"
#include "features/dashboard/presentation/cubits/dashboard_data/dashboard_data_cubit.h"
#include "platform/async/detach.h"

#include <QHash>
#include <QLoggingCategory>
#include <QTimer>
#include <algorithm>

Q_LOGGING_CATEGORY(lcDashboardShell, "app.dashboard.shell")

namespace dashboard_shell_detail {
const QString kDashboardPath = QStringLiteral("/dashboard");
const QString kTabQuery = QStringLiteral("tab");
// Passed to the products page as its "initialStockFilter" property.
const QString kLowStock = QStringLiteral("lowStock");

// The menu entries that open a tab. "Customers" is reached through its tab entries only.
int tabForMenuEntry(const QString &id)
{
    static const QHash<QString, int> tabs = {
        {QStringLiteral("Dashboard"), DashboardTabs::home},
        {QStringLiteral("SellItems"), DashboardTabs::pos},
        {QStringLiteral("Products"), DashboardTabs::products},
        {QStringLiteral("Reports"), DashboardTabs::reports},
        {QStringLiteral("ProfileSettings"), DashboardTabs::profile},
        {QStringLiteral("Purchases"), DashboardTabs::purchases},
        {QStringLiteral("DeliveryOrders"), DashboardTabs::deliveryOrders},
        {QStringLiteral("StockTransfer"), DashboardTabs::stockTransfer},
        {QStringLiteral("StockReceived"), DashboardTabs::stockReceived},
        {QStringLiteral("CreditUdhaar"), DashboardTabs::creditUdhaar},
        {QStringLiteral("Invoices"), DashboardTabs::invoices},
        {QStringLiteral("ShopsManagement"), DashboardTabs::shopsManagement},
        {QStringLiteral("SellersManagement"), DashboardTabs::sellersManagement},
        {QStringLiteral("HelpSupport"), DashboardTabs::helpSupport},
    };
    // -1 marks an id without a tab; handleMenuSelection tests for it, since 0 and above are tab
    // indexes.
    return tabs.value(id, -1);
}
} // namespace dashboard_shell_detail

DashboardShell::DashboardShell(QObject *parent)
    : DashboardShell(sl<DashboardFilterCubit>(), sl<DashboardDataCubit>(),
                     ServiceRegistry::instance().getIfRegistered<AuthLocalProvider>(),
                     ServiceRegistry::instance().getIfRegistered<AuthStatusCubit>(),
                     AppRouter::instance(), parent)
{
}

DashboardShell::DashboardShell(std::shared_ptr<DashboardFilterCubit> filter,
                               std::shared_ptr<DashboardDataCubit> data,
                               std::shared_ptr<AuthLocalProvider> sessionStore,
                               std::shared_ptr<AuthStatusCubit> session, AppRouter *router,
                               QObject *parent)
    : QObject(parent)
    , m_filter(std::move(filter))
    , m_data(std::move(data))
    , m_sessionStore(std::move(sessionStore))
    , m_session(std::move(session))
    , m_router(router)
    , m_tabs(new ListModel<DashboardTabRow>(this))
{
    // Before any view hears of the change, so a tab's slot sees its own row up to date.
    connect(this, &DashboardShell::stateChanged, this, &DashboardShell::showMountedTabs);
    // Gives the model its full set of rows, none of them mounted, before start builds the first
    // tab.
    showMountedTabs();
}

DashboardShell::~DashboardShell()
{
    // The data cubit is shared and may outlive the shell, so its gate must not stay open once no
    // home tab is there to show the data.
    if (m_data)
        m_data->setLoadEnabled(false);
}

void DashboardShell::start()
{
    // A second call would connect the router and the filter again and reset the tabs to the
    // initial one.
    if (m_started)
        return;
    m_started = true;
    m_selectedTab = m_initialTab;
    m_mountedTabs = {m_initialTab};
    // Comes before listening to the filter, so that setting the session's shop is not taken for a
    // shop change that resets the tabs.
    syncActiveShop();
    syncDashboardLoadState();

    if (m_filter) {
        // Shop changes are judged against the shop selected once the session's shop is set.
        m_lastShopId = m_filter->state().shopId;
        m_filter->listen(this,
                         [this](const DashboardFilterState &filter) { onFilterState(filter); });
    }
    if (m_router) {
        connect(m_router, &AppRouter::locationChanged, this, &DashboardShell::syncTabFromRoute);
        // The signal reports only later moves, so the location already in place is read once here.
        syncTabFromRoute();
    }
    emit stateChanged();
}

void DashboardShell::selectTab(int index)
{
    // Must be worked out before showTab, which overwrites m_selectedTab; afterwards a move from
    // another tab to home would look like choosing home again and reload the data.
    const bool homeChosenAgain =
        m_selectedTab == DashboardTabs::home && index == DashboardTabs::home;
    showTab(index);
    syncDashboardLoadState();
    if (homeChosenAgain && m_data)
        detach(m_data->refresh());
    // Last, because the route change calls back into syncTabFromRoute; as the tab is already
    // selected by then, that call finds nothing to do.
    syncRouteForTab(index);
}

void DashboardShell::handleMenuSelection(const QString &id)
{
    // Only asks the view for a confirmation; the logout itself happens in signOut.
    if (id == QLatin1String("SignOut")) {
        emit signOutRequested();
        return;
    }
    const int tab = dashboard_shell_detail::tabForMenuEntry(id);
    if (tab >= 0)
        selectTab(tab);
}

void DashboardShell::openProductsWithFilter()
{
    m_productsStockFilter = dashboard_shell_detail::kLowStock;
    // A fresh key makes the view build the products tab again even if it is already built, since
    // the filter is read only when the page is created.
    m_productsTabKey = UuidUtils::generateV4();
    // Set directly instead of through showTab, which returns without a signal when products is
    // already visible, although the key and the filter have changed.
    m_selectedTab = DashboardTabs::products;
    m_mountedTabs.insert(DashboardTabs::products);
    emit stateChanged();
    syncDashboardLoadState();
    syncRouteForTab(DashboardTabs::products);
    // The products tab has been built with the filter by now; later builds start unfiltered.
    QTimer::singleShot(0, this, [this] {
        // A shop change may have dropped the filter before this runs. The key is left alone here,
        // so clearing the filter does not rebuild the page just opened.
        if (!m_productsStockFilter)
            return;
        m_productsStockFilter.reset();
        emit stateChanged();
    });
}

void DashboardShell::toggleSidebar()
{
    m_sidebarCollapsed = !m_sidebarCollapsed;
    emit stateChanged();
}

void DashboardShell::openDrawer()
{
    emit drawerRequested();
}

void DashboardShell::signOut()
{
    // Started without waiting for the result; without a session holder nothing happens.
    if (m_session)
        detach(m_session->logout());
}

QString DashboardShell::tabPageUrl(int index) const
{
    return DashboardTabPages::availablePageUrl(index);
}

QVariantMap DashboardShell::tabPageProperties(int index) const
{
    // Starts from the page's own properties and adds those that depend on the shell. The cast
    // further down is needed because this method is const while the home page calls methods that
    // change the shell.
    QVariantMap properties = DashboardTabPages::pageProperties(index);
    if (index == DashboardTabs::products && m_productsStockFilter)
        properties.insert(QStringLiteral("initialStockFilter"), *m_productsStockFilter);
    // The home tab's shortcuts select tabs and open the drawer through the frame.
    if (index == DashboardTabs::home)
        properties.insert(QStringLiteral("shell"),
                          QVariant::fromValue(const_cast<DashboardShell *>(this)));
    return properties;
}

QString DashboardShell::tabTitleKey(int index) const
{
    return DashboardTabPages::titleKey(index);
}

void DashboardShell::setInitialTab(int index)
{
    if (index == m_initialTab)
        return;
    // Before start the value is only kept for it to use. Later changes show the tab but leave the
    // route alone, since the request came from there.
    m_initialTab = index;
    emit initialTabChanged();
    // The route asked for another tab while the frame is shown.
    if (m_started && index != m_selectedTab) {
        showTab(index);
        syncDashboardLoadState();
    }
}

int DashboardShell::tabCount()
{
    return DashboardTabs::tabCount;
}

int DashboardShell::productsTab()
{
    return DashboardTabs::products;
}

int DashboardShell::saleTab()
{
    return DashboardTabs::pos;
}

void DashboardShell::showMountedTabs()
{
    QList<DashboardTabRow> rows;
    rows.reserve(tabCount());
    // Each tab gets a row whether built or not, so a row's position equals its tab index and only
    // the `mounted` flag varies.
    for (int tab = 0; tab < tabCount(); ++tab)
        rows.append({.tabIndex = tab, .mounted = m_mountedTabs.contains(tab)});
    m_tabs->setRows(std::move(rows));
}

void DashboardShell::showTab(int index)
{
    // Both tests are needed: before start, tab 0 counts as selected while nothing is mounted, so
    // showTab(0) still has to build it.
    if (m_selectedTab == index && m_mountedTabs.contains(index))
        return;
    m_selectedTab = index;
    m_mountedTabs.insert(index);
    emit stateChanged();
}

void DashboardShell::syncActiveShop()
{
    if (!m_filter)
        return;
    std::optional<QString> shopId;
    if (m_sessionStore) {
        const QString active = m_sessionStore->activeShopId();
        if (!active.isEmpty())
            shopId = active;
    } else {
        qCWarning(lcDashboardShell) << "[DashboardShell] no session store: no shop selected";
    }
    // Also called with no value, so a shop left in the shared filter from earlier does not stay
    // selected when the session has none.
    m_filter->setShop(shopId);
}

void DashboardShell::syncDashboardLoadState()
{
    // Reads m_selectedTab, so callers must change the tab first.
    if (m_data)
        m_data->setLoadEnabled(m_selectedTab == DashboardTabs::home);
}

void DashboardShell::syncRouteForTab(int index)
{
    namespace d = dashboard_shell_detail;
    if (!m_router)
        return;
    const RouteState route = RouteState::fromLocation(m_router->location());
    // Only the dashboard's own route follows its tabs.
    if (route.path != d::kDashboardPath)
        return;
    // An empty value means the tab has no query of its own, and then an existing "tab" query is
    // removed from the route.
    const QString value = DashboardTabs::queryFor(index);
    if (!value.isEmpty()) {
        // Skipping an equal value avoids navigating to the location already shown.
        if (route.queryValue(d::kTabQuery) != value)
            m_router->goNamed(QStringLiteral("dashboard"), {{d::kTabQuery, value}});
    } else if (route.query.contains(d::kTabQuery)) {
        m_router->goNamed(QStringLiteral("dashboard"));
    }
}

void DashboardShell::syncTabFromRoute()
{
    namespace d = dashboard_shell_detail;
    if (!m_router)
        return;
    const QString location = m_router->location();
    if (m_lastLocation == location)
        return;
    // Recorded for paths outside the dashboard too, so leaving and coming back to the same
    // dashboard location is handled as a new move.
    m_lastLocation = location;
    const RouteState route = RouteState::fromLocation(location);
    // Leaving the dashboard (for example after signing out) selects no tab.
    if (route.path != d::kDashboardPath)
        return;
    const int index = DashboardTabs::indexForQuery(route.queryValue(d::kTabQuery));
    // Ends the round trip that begins when selectTab writes the route.
    if (index == m_selectedTab)
        return;
    // After the current frame; the timer dies with the shell.
    QTimer::singleShot(0, this, [this, index] {
        showTab(index);
        syncDashboardLoadState();
    });
}

void DashboardShell::onFilterState(const DashboardFilterState &filter)
{
    // The filter also reports changes that keep the shop, and those must not discard built tabs.
    // Going from no shop to some shop counts as a change.
    const bool shopChanged = filter.shopId != m_lastShopId;
    m_lastShopId = filter.shopId;
    if (shopChanged)
        resetMountedTabsForShopChange();
}

void DashboardShell::resetMountedTabsForShopChange()
{
    // With tabs 0, 1 and 2 built and 1 visible, only 1 stays; the others are built again when next
    // chosen, and so for the new shop.
    m_mountedTabs = {m_selectedTab};
    // New keys rebuild the products and sale tabs even when one of them is the visible tab that
    // stays mounted.
    m_productsTabKey = UuidUtils::generateV4();
    m_saleTabKey = UuidUtils::generateV4();
    // Dropped before the signal, so a products tab rebuilt for the new shop opens unfiltered.
    m_productsStockFilter.reset();
    emit stateChanged();
}
