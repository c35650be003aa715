/*
 * Builds the entries of the drawer, sidebar and bottom bar, and keeps the role-dependent ones in
 * step with the session. Small builder functions define each shared entry once; the static
 * functions arrange them into groups and drop what the role is not offered. The constructor first
 * fills the list models for the default role, then followRole() replaces the entries inside the
 * existing groups whenever the role changes. That replacement pairs groups by position, so a menu
 * must have the same groups in the same order for every role.
 */
#include "features/dashboard/presentation/navigation/dashboard_menu.h"

#include "core/di/service_registry.h"
#include "core/router/dashboard_tabs.h"
#include "core/session/auth_status_cubit.h"
#include "core/theme/app_colors.h"

#include <QStringList>
#include <algorithm>

namespace dashboard_menu_detail {
// The entries' accents, the same on both themes: the light theme's tones.
const QColor indigo = QColor::fromRgba(AppColors::brandIndigo);
// These colours are set up with the file's globals, so AppColorScheme::light() must not depend on
// globals of another source file being ready.
const QColor emerald = AppColorScheme::light().seriesEmerald;
const QColor teal = AppColorScheme::light().seriesTeal;
const QColor cyan = QColor::fromRgba(AppColors::cyan);
const QColor violet = QColor::fromRgba(AppColors::violet);
const QColor rose = QColor::fromRgba(AppColors::alertRose);
const QColor amber = AppColorScheme::light().seriesAmber;
const QColor deepIndigo = QColor::fromRgba(AppColors::deepIndigo);

// Entry ids by tab index.
const QStringList &tabEntryIds()
{
    // The position is the tab index, so it must match the tab number each builder below passes:
    // "Invoices" stands at 11 and invoices() passes 11. The list needs exactly tabCount ids,
    // because entryIdForTab() clamps to that count before indexing.
    static const QStringList ids = {
        QStringLiteral("Dashboard"),       QStringLiteral("SellItems"),
        QStringLiteral("Products"),        QStringLiteral("Customers"),
        QStringLiteral("Reports"),         QStringLiteral("ProfileSettings"),
        QStringLiteral("Purchases"),       QStringLiteral("DeliveryOrders"),
        QStringLiteral("StockTransfer"),   QStringLiteral("StockReceived"),
        QStringLiteral("CreditUdhaar"),    QStringLiteral("Invoices"),
        QStringLiteral("ShopsManagement"), QStringLiteral("SellersManagement"),
        QStringLiteral("HelpSupport"),
    };
    return ids;
}

DashboardMenuEntry entry(const char *id, const char *title, const char *subtitle, const char *icon,
                         const QColor &accent, int tab)
{
    // The badge and danger fields keep their defaults, none and false; a builder that needs a
    // badge adds it afterwards. The texts must be Latin-1, which holds for the plain keys used
    // here.
    return {.id = QString::fromLatin1(id),
            .titleKey = QString::fromLatin1(title),
            .subtitleKey = QString::fromLatin1(subtitle),
            .icon = QString::fromLatin1(icon),
            .accent = accent,
            .tabIndex = tab};
}

DashboardMenuEntry withoutSubtitle(DashboardMenuEntry item)
{
    // The entry arrives by value, so the caller's own entry keeps its texts. The badge goes too,
    // which matters for the sell entry.
    item.subtitleKey.clear();
    item.badgeKey.clear();
    return item;
}

DashboardMenuEntry dashboard()
{
    return entry("Dashboard", "nav_dashboard", "nav_dashboard_sub", "bar_chart", indigo, 0);
}
DashboardMenuEntry sellItems()
{
    // This is the one shared entry with a badge, so it is completed after entry() returns.
    DashboardMenuEntry item =
        entry("SellItems", "nav_pos_sell", "nav_pos_sell_sub", "point_of_sale", emerald, 1);
    item.badgeKey = QStringLiteral("dash_sell_badge");
    return item;
}
DashboardMenuEntry products()
{
    return entry("Products", "products", "nav_products_sub", "inventory_2", teal, 2);
}
DashboardMenuEntry purchases()
{
    return entry("Purchases", "nav_purchases", "nav_purchases_sub", "local_shipping", violet, 6);
}
DashboardMenuEntry deliveryOrders()
{
    return entry("DeliveryOrders", "nav_delivery_orders", "nav_delivery_orders_sub",
                 "delivery_dining", cyan, 7);
}
DashboardMenuEntry stockTransfer()
{
    return entry("StockTransfer", "nav_stock_transfer", "nav_stock_transfer_sub", "swap_horiz",
                 cyan, 8);
}
DashboardMenuEntry credit()
{
    return entry("CreditUdhaar", "nav_credit", "nav_credit_sub", "account_balance_wallet", rose,
                 10);
}
DashboardMenuEntry invoices()
{
    return entry("Invoices", "nav_invoices", "nav_invoices_sub", "receipt_long", amber, 11);
}
DashboardMenuEntry reports()
{
    // The empty text gives an empty subtitle key, which means the entry has no subtitle even in
    // the drawer.
    return entry("Reports", "nav_reports", "", "bar_chart", amber, 4);
}
DashboardMenuEntry shops()
{
    return entry("ShopsManagement", "nav_shops", "nav_shops_sub", "storefront", deepIndigo, 12);
}
DashboardMenuEntry sellers()
{
    return entry("SellersManagement", "nav_sellers", "nav_sellers_sub", "badge", indigo, 13);
}
DashboardMenuEntry help()
{
    return entry("HelpSupport", "nav_help", "nav_help_sub", "help_outline", cyan, 14);
}
DashboardMenuEntry profileSettings()
{
    return entry("ProfileSettings", "nav_profile_settings", "nav_profile_settings_sub",
                 "manage_accounts", violet, 5);
}

// The groups with the entries the role is offered.
QList<DashboardMenuGroup> offeredTo(UserRole role, QList<DashboardMenuGroup> groups)
{
    // Entries are removed but a group stays even if it becomes empty, which keeps the positions
    // that setGroupEntries() relies on. For a role that is neither shopAdmin nor shopManager,
    // "nav_management" shrinks from three entries to two.
    for (DashboardMenuGroup &group : groups) {
        group.entries.removeIf([role](const DashboardMenuEntry &item) {
            return !DashboardMenu::offers(role, item.tabIndex);
        });
    }
    return groups;
}

// Each group row of `model` takes the entries of the same group of `groups`: the role changes
// which entries a group holds, never the groups.
void setGroupEntries(const ListModel<DashboardMenuGroupRow> &model,
                     const QList<DashboardMenuGroup> &groups)
{
    for (qsizetype index = 0; index < groups.size(); ++index) {
        // The cast holds because groupRows() puts a ListModel of DashboardMenuEntry in each row.
        // The row keeps its pointer and just the inner list changes, so views stay bound to the
        // same models. `groups` must not have more groups than the model has rows.
        static_cast<ListModel<DashboardMenuEntry> *>(model.rows().at(index).entries)
            ->setRows(groups.at(index).entries);
    }
}

} // namespace dashboard_menu_detail

DashboardMenu::DashboardMenu(QObject *parent)
    : DashboardMenu(ServiceRegistry::instance().getIfRegistered<AuthStatusCubit>(), parent)
{
}

DashboardMenu::DashboardMenu(std::shared_ptr<AuthStatusCubit> session, QObject *parent)
    : QObject(parent)
    , m_drawerGroups(new ListModel<DashboardMenuGroupRow>(this))
    , m_sidebarPrimaryTabs(new ListModel<DashboardMenuEntry>(this))
    , m_sidebarGroups(new ListModel<DashboardMenuGroupRow>(this))
    , m_bottomBarItems(new ListModel<DashboardBottomBarItem>(this))
    , m_session(std::move(session))
{
    // m_role is still its default, shopAdmin, at this point. The group rows must exist before
    // followRole() runs, since it writes into them by index.
    m_drawerGroups->setRows(groupRows(drawerGroups(m_role)));
    m_sidebarPrimaryTabs->setRows(sidebarPrimaryTabs());
    m_sidebarGroups->setRows(groupRows(sidebarGroups(m_role)));
    m_bottomBarItems->setRows(bottomBarItems());
    if (m_session) {
        connect(m_session.get(), &CubitBase::stateChanged, this, &DashboardMenu::followRole);
        // The signal reports later changes only, so a session that already has a user is picked up
        // by this direct call.
        followRole();
    }
}

DashboardMenu::~DashboardMenu() = default;

void DashboardMenu::followRole()
{
    // m_session is used unchecked: this method runs from the constructor's guarded block and from
    // that session's own signal.
    const AuthStatusState &state = m_session->state();
    // Both the state and the optional session are checked before the user is read; otherwise the
    // role falls back to shopAdmin.
    const UserRole role =
        state.hasSession() && state.session ? state.session->user.role : UserRole::shopAdmin;
    // Session changes that leave the role alone stop here, so the lists are not set again.
    if (role == m_role)
        return;
    m_role = role;
    dashboard_menu_detail::setGroupEntries(*m_drawerGroups, drawerGroups(role));
    dashboard_menu_detail::setGroupEntries(*m_sidebarGroups, sidebarGroups(role));
}

bool DashboardMenu::offers(UserRole role, int tabIndex)
{
    // One tab is restricted; an index that belongs to no tab also gets true, so this is no range
    // check.
    if (tabIndex == DashboardTabs::sellersManagement)
        return role == UserRole::shopAdmin || role == UserRole::shopManager;
    return true;
}

QString DashboardMenu::entryIdForTab(int index)
{
    // An index of -1 gives "Dashboard" and 20 gives "HelpSupport", so at() stays within the list.
    return dashboard_menu_detail::tabEntryIds().at(std::clamp(index, 0, tabCount - 1));
}

QList<DashboardMenuGroup> DashboardMenu::drawerGroups(UserRole role)
{
    namespace d = dashboard_menu_detail;
    // Each heading key also serves as its row's key in the list model, so headings must stay
    // distinct within a menu.
    const QList<DashboardMenuGroup> groups = {
        {QStringLiteral("nav_overview"), {d::dashboard()}},
        {QStringLiteral("nav_sales_inventory"),
         {d::sellItems(), d::products(), d::purchases(), d::deliveryOrders(), d::stockTransfer()}},
        {QStringLiteral("nav_finance"), {d::credit(), d::invoices()}},
        {QStringLiteral("nav_management"), {d::reports(), d::shops(), d::sellers()}},
        {QStringLiteral("nav_support"), {d::help(), d::profileSettings()}},
    };
    return d::offeredTo(role, groups);
}

QList<DashboardMenuEntry> DashboardMenu::sidebarPrimaryTabs()
{
    namespace d = dashboard_menu_detail;
    DashboardMenuEntry home = d::withoutSubtitle(d::dashboard());
    // The drawer shows this entry with "bar_chart"; the sidebar swaps the icon on its own copy.
    home.icon = QStringLiteral("dashboard");
    // The drawer has no customers entry, so it is built here directly. The fields left out keep
    // their defaults: no subtitle, no badge, no danger.
    const DashboardMenuEntry customers{.id = QStringLiteral("Customers"),
                                       .titleKey = QStringLiteral("customers"),
                                       .icon = QStringLiteral("people"),
                                       .accent = d::cyan,
                                       .tabIndex = 3};
    DashboardMenuEntry profile = d::withoutSubtitle(d::profileSettings());
    // The id and tab stay those of the shared entry; just the title and icon differ from the
    // drawer's.
    profile.titleKey = QStringLiteral("profile");
    profile.icon = QStringLiteral("person");
    return {home, d::withoutSubtitle(d::sellItems()), d::withoutSubtitle(d::products()), customers,
            profile};
}

QList<DashboardMenuGroup> DashboardMenu::sidebarGroups(UserRole role)
{
    namespace d = dashboard_menu_detail;
    // The drawer entries absent here, namely dashboard, sell, products and profile settings, are
    // the ones sidebarPrimaryTabs() shows. An entry moved between the two lists has to be changed
    // in both.
    const QList<DashboardMenuGroup> all = {
        {QStringLiteral("nav_sales_inventory"),
         {d::purchases(), d::deliveryOrders(), d::stockTransfer()}},
        {QStringLiteral("nav_finance"), {d::credit(), d::invoices()}},
        {QStringLiteral("nav_management"), {d::reports(), d::shops(), d::sellers()}},
        {QStringLiteral("nav_support"), {d::help()}},
    };
    QList<DashboardMenuGroup> groups = d::offeredTo(role, all);
    for (DashboardMenuGroup &group : groups) {
        // The reference lets the stripped copy replace the entry in place, so order and count stay
        // as filtered.
        for (DashboardMenuEntry &item : group.entries)
            item = d::withoutSubtitle(item);
    }
    return groups;
}

DashboardMenuEntry DashboardMenu::signOutEntry()
{
    // No accent and no tab are given, so hasAccent() is false and tabIndex stays -1; a view has to
    // treat this entry as an action, not as a tab to open.
    return {.id = QStringLiteral("SignOut"),
            .titleKey = QStringLiteral("nav_sign_out"),
            .subtitleKey = QStringLiteral("nav_sign_out_sub"),
            .icon = QStringLiteral("logout"),
            .danger = true};
}

QList<DashboardBottomBarItem> DashboardMenu::bottomBarItems()
{
    const auto item = [](int tab, const char *label, const char *icon, const char *activeIcon) {
        return DashboardBottomBarItem{.tabIndex = tab,
                                      .labelKey = QString::fromLatin1(label),
                                      .iconName = QString::fromLatin1(icon),
                                      .activeIconName = QString::fromLatin1(activeIcon)};
    };
    // An item's position is not its tab: the fifth item opens tab 5, not 4. Selection must
    // therefore go by tabIndex, which is also the row's key.
    return {item(0, "nav_home", "grid_view", "dashboard"),
            item(1, "nav_pos", "point_of_sale", "point_of_sale"),
            item(2, "products", "inventory", "inventory_2"),
            item(3, "customers", "people_outline", "people"),
            item(5, "profile", "person_outline", "person")};
}

QList<DashboardMenuGroupRow> DashboardMenu::groupRows(const QList<DashboardMenuGroup> &groups)
{
    QList<DashboardMenuGroupRow> rows;
    rows.reserve(groups.size());
    for (const DashboardMenuGroup &group : groups) {
        // Each call creates new lists that live as long as the menu, their parent. The constructor
        // is the one caller, once per grouped menu; role changes refill these lists instead of
        // calling this again.
        auto *entries = new ListModel<DashboardMenuEntry>(this);
        entries->setRows(group.entries);
        rows.append({.headingKey = group.headingKey, .entries = entries});
    }
    return rows;
}
