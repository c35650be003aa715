#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// One entry of the dashboard's menu. Texts are keys of the text table; empty keys mean none.
struct DashboardMenuEntry
{
    QString id; // "Dashboard", "SellItems", ... "SignOut"
    QString titleKey;
    QString subtitleKey; // drawer only
    QString badgeKey;    // drawer only
    QString icon;        // Material icon name
    QColor accent;       // invalid: the theme's primary colour
    bool danger = false; // Sign Out
    int tabIndex = -1;   // the tab it opens; -1 for Sign Out

    bool operator==(const DashboardMenuEntry &) const = default;
};

// A heading (text key) over its entries.
struct DashboardMenuGroup
{
    QString headingKey;
    QList<DashboardMenuEntry> entries;

    bool operator==(const DashboardMenuGroup &) const = default;
};

// The menu that the drawer and the sidebar share, and the bottom bar's items. For views:
// `import app`, then `DashboardMenu.drawerGroups`; each entry is a map with the members of
// DashboardMenuEntry and "hasAccent" (false: use the theme's primary colour).
class DashboardMenu : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList drawerGroups READ drawerGroupsQml CONSTANT)
    Q_PROPERTY(QVariantList sidebarPrimaryTabs READ sidebarPrimaryTabsQml CONSTANT)
    Q_PROPERTY(QVariantList sidebarGroups READ sidebarGroupsQml CONSTANT)
    Q_PROPERTY(QVariantMap signOutEntry READ signOutEntryQml CONSTANT)
    // [{ tabIndex, labelKey, icon, activeIcon }] left to right.
    Q_PROPERTY(QVariantList bottomBarItems READ bottomBarItemsQml CONSTANT)

public:
    static constexpr int tabCount = 15;

    explicit DashboardMenu(QObject *parent = nullptr);

    // The entry id of a tab; an index outside 0..14 is clamped into that range.
    Q_INVOKABLE static QString entryIdForTab(int index);

    // The drawer's five groups (each entry with its subtitle and badge); Sign Out is apart.
    static QList<DashboardMenuGroup> drawerGroups();
    // The sidebar's primary tabs: Dashboard, SellItems, Products, Customers, ProfileSettings.
    static QList<DashboardMenuEntry> sidebarPrimaryTabs();
    // The sidebar's four groups below the primary tabs; no subtitles, no badges.
    static QList<DashboardMenuGroup> sidebarGroups();
    static DashboardMenuEntry signOutEntry();

    QVariantList drawerGroupsQml() const;
    QVariantList sidebarPrimaryTabsQml() const;
    QVariantList sidebarGroupsQml() const;
    QVariantMap signOutEntryQml() const;
    QVariantList bottomBarItemsQml() const;
};
