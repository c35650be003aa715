import QtQuick
import QtQuick.Layouts

// The menu panel that the drawer and the sidebar host: a header, the scrolling menu and the
// footer. `layout` is "drawer" or "persistent"; the drawer form never collapses and shows no
// primary tabs.
Item {
    id: panel

    property string layout: "drawer"
    property string activeItem
    property int selectedTab: 0
    property bool collapsed: false
    readonly property bool persistent: layout === "persistent"

    signal itemSelected(string id)
    signal tabSelected(int index, string id)
    signal collapseToggled

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Loader {
            Layout.fillWidth: true
            sourceComponent: panel.persistent ? sidebarHeader : drawerHeader
        }
        Flickable {
            id: menuScroll

            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: menu.implicitHeight + 16
            boundsBehavior: Flickable.StopAtBounds

            Loader {
                id: menu

                x: panel.persistent ? (panel.collapsed ? 10 : 12) : 14
                y: 4
                width: menuScroll.width - 2 * x
                sourceComponent: panel.persistent ? sidebarMenu : drawerMenu
            }
        }
        DrawerFooter {
            Layout.fillWidth: true
            sidebar: panel.persistent
            collapsed: panel.collapsed
        }
    }

    // qmllint disable unqualified
    Component {
        id: sidebarHeader

        PersistentSidebarHeader {
            collapsed: panel.collapsed
            onCollapseToggled: panel.collapseToggled()
        }
    }
    Component {
        id: drawerHeader

        DrawerProfileHeader {
        }
    }
    Component {
        id: sidebarMenu

        PersistentMenuSection {
            activeItem: panel.activeItem
            selectedTab: panel.selectedTab
            collapsed: panel.collapsed
            onItemSelected: id => panel.itemSelected(id)
            onTabSelected: (index, id) => panel.tabSelected(index, id)
        }
    }
    Component {
        id: drawerMenu

        DrawerMenuSection {
            activeItem: panel.activeItem
            onItemSelected: id => panel.itemSelected(id)
        }
    }
    // qmllint enable unqualified
}
