#pragma once

#include "platform/state/list_model.h"
#include "shared/user_role.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AuthStatusCubit;

// One entry of the dashboard's menu. Texts are keys of the text table; empty keys mean none.
// Views read it as a `dashboardMenuEntry` value; in a list model it is the one role "entry".
struct DashboardMenuEntry
{
    Q_GADGET
    QML_VALUE_TYPE(dashboardMenuEntry)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString titleKey MEMBER titleKey)
    Q_PROPERTY(QString subtitleKey MEMBER subtitleKey)
    Q_PROPERTY(QString badgeKey MEMBER badgeKey)
    Q_PROPERTY(QString icon MEMBER icon)
    // False: the view uses the theme's primary colour instead of `accent`.
    Q_PROPERTY(bool hasAccent READ hasAccent)
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(bool danger MEMBER danger)
    Q_PROPERTY(int tabIndex MEMBER tabIndex)

public:
    QString id; // "Dashboard", "SellItems", ... "SignOut"
    QString titleKey;
    QString subtitleKey; // drawer only
    QString badgeKey;    // drawer only
    QString icon;        // Material icon name
    QColor accent;       // invalid: the theme's primary colour
    bool danger = false; // Sign Out
    int tabIndex = -1;   // the tab it opens; -1 for Sign Out

    bool hasAccent() const { return accent.isValid(); }

    QString key() const { return id; }
    static QList<QByteArray> roleNames() { return {QByteArrayLiteral("entry")}; }
    QVariant roleValue(int) const { return QVariant::fromValue(*this); }

    bool operator==(const DashboardMenuEntry &) const = default;
};

// A heading (text key) over its entries.
struct DashboardMenuGroup
{
    QString headingKey;
    QList<DashboardMenuEntry> entries;

    bool operator==(const DashboardMenuGroup &) const = default;
};

// A group as the views list it: roles headingKey, entries (a list model of DashboardMenuEntry
// that the menu owns).
struct DashboardMenuGroupRow
{
    QString headingKey;
    KeyedListModel *entries = nullptr;

    QString key() const { return headingKey; }
    static QList<QByteArray> roleNames()
    {
        return {QByteArrayLiteral("headingKey"), QByteArrayLiteral("entries")};
    }
    QVariant roleValue(int role) const
    {
        return role == 0 ? QVariant(headingKey) : QVariant::fromValue(entries);
    }

    bool operator==(const DashboardMenuGroupRow &) const = default;
};

// One item of the bottom bar. Roles: tabIndex, labelKey, iconName, activeIconName.
struct DashboardBottomBarItem
{
    int tabIndex = 0;
    QString labelKey;
    QString iconName;
    QString activeIconName;

    QString key() const { return QString::number(tabIndex); }
    static QList<QByteArray> roleNames()
    {
        return {QByteArrayLiteral("tabIndex"), QByteArrayLiteral("labelKey"),
                QByteArrayLiteral("iconName"), QByteArrayLiteral("activeIconName")};
    }
    QVariant roleValue(int role) const
    {
        switch (role) {
        case 0:
            return tabIndex;
        case 1:
            return labelKey;
        case 2:
            return iconName;
        default:
            return activeIconName;
        }
    }

    bool operator==(const DashboardBottomBarItem &) const = default;
};

// The menu that the drawer and the sidebar share, and the bottom bar's items. The menus offer the
// signed-in user's role what the service lets it use, and follow the session (from the registry)
// when another user signs in. For views: `import app.features.dashboard`, then
// `DashboardMenu.drawerGroups`.
class DashboardMenu : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(
        KeyedListModel *drawerGroups READ drawerGroupsModel CONSTANT) // DashboardMenuGroupRow
    Q_PROPERTY(KeyedListModel *sidebarPrimaryTabs READ sidebarPrimaryTabsModel
                   CONSTANT) // DashboardMenuEntry
    Q_PROPERTY(
        KeyedListModel *sidebarGroups READ sidebarGroupsModel CONSTANT) // DashboardMenuGroupRow
    Q_PROPERTY(DashboardMenuEntry signOutEntry READ signOutEntry CONSTANT)
    // Left to right.
    Q_PROPERTY(
        KeyedListModel *bottomBarItems READ bottomBarItemsModel CONSTANT) // DashboardBottomBarItem

public:
    static constexpr int tabCount = 15;

    explicit DashboardMenu(QObject *parent = nullptr);
    DashboardMenu(std::shared_ptr<AuthStatusCubit> session, QObject *parent = nullptr);
    ~DashboardMenu() override;

    // The entry id of a tab; an index outside 0..14 is clamped into that range.
    Q_INVOKABLE static QString entryIdForTab(int index);

    // The drawer's five groups (each entry with its subtitle and badge) as the role sees them;
    // Sign Out is apart.
    static QList<DashboardMenuGroup> drawerGroups(UserRole role);
    // The sidebar's primary tabs: Dashboard, SellItems, Products, Customers, ProfileSettings.
    static QList<DashboardMenuEntry> sidebarPrimaryTabs();
    // The sidebar's four groups below the primary tabs as the role sees them; no subtitles, no
    // badges.
    static QList<DashboardMenuGroup> sidebarGroups(UserRole role);
    // Whether the role's menus offer the tab: the staff accounts are for owners and managers,
    // every other tab for every role of the dashboard.
    static bool offers(UserRole role, int tabIndex);
    static DashboardMenuEntry signOutEntry();

    static QList<DashboardBottomBarItem> bottomBarItems();

    ListModel<DashboardMenuGroupRow> *drawerGroupsModel() const { return m_drawerGroups; }
    ListModel<DashboardMenuEntry> *sidebarPrimaryTabsModel() const { return m_sidebarPrimaryTabs; }
    ListModel<DashboardMenuGroupRow> *sidebarGroupsModel() const { return m_sidebarGroups; }
    ListModel<DashboardBottomBarItem> *bottomBarItemsModel() const { return m_bottomBarItems; }

private:
    // The rows of `groups`, each group's entries in a list model of this menu.
    QList<DashboardMenuGroupRow> groupRows(const QList<DashboardMenuGroup> &groups);
    // The menus of the session's role (the owner's without a signed-in user).
    void followRole();

    ListModel<DashboardMenuGroupRow> *m_drawerGroups = nullptr;
    ListModel<DashboardMenuEntry> *m_sidebarPrimaryTabs = nullptr;
    ListModel<DashboardMenuGroupRow> *m_sidebarGroups = nullptr;
    ListModel<DashboardBottomBarItem> *m_bottomBarItems = nullptr;
    std::shared_ptr<AuthStatusCubit> m_session;
    UserRole m_role = UserRole::shopAdmin;
};
