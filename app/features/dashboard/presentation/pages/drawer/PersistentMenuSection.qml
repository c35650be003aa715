pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.dashboard

// The sidebar's menu: the Overview heading and the primary tabs (highlighted by the visible
// tab), then the groups (highlighted by the active id) and Sign Out. Headings are hidden while
// collapsed.
Column {
    id: section

    property string activeItem
    property int selectedTab: 0
    property bool collapsed: false

    signal itemSelected(string id)
    signal tabSelected(int index, string id)

    spacing: 0

    NavSectionHeading {
        width: parent.width
        visible: !section.collapsed
        key: "nav_overview"
    }
    Repeater {
        model: DashboardMenu.sidebarPrimaryTabs

        PersistentNavTile {
            id: primaryTile

            width: section.width
            collapsed: section.collapsed
            highlighted: primaryTile.entry.tabIndex === section.selectedTab
            onTapped: section.tabSelected(primaryTile.entry.tabIndex, primaryTile.entry.id)
        }
    }
    Repeater {
        model: DashboardMenu.sidebarGroups

        Column {
            id: group

            required property string headingKey
            required property KeyedListModel entries

            width: section.width

            NavSectionHeading {
                width: parent.width
                visible: !section.collapsed
                key: group.headingKey
            }
            // A thin rule keeps the groups apart while their headings are hidden.
            Rectangle {
                visible: section.collapsed
                x: 14
                width: parent.width - 28
                height: 1
                color: Theme.divider
            }
            Repeater {
                model: group.entries

                PersistentNavTile {
                    id: groupTile

                    width: section.width
                    collapsed: section.collapsed
                    highlighted: groupTile.entry.id === section.activeItem
                    onTapped: section.itemSelected(groupTile.entry.id)
                }
            }
        }
    }
    Item {
        width: 1
        height: 10
    }
    PersistentNavTile {
        width: section.width
        entry: DashboardMenu.signOutEntry
        collapsed: section.collapsed
        highlighted: section.activeItem === "SignOut"
        onTapped: section.itemSelected("SignOut")
    }
}
