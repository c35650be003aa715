import QtQuick
import app.core
import app.features.dashboard

// The menu of wide layouts: a column beside the content, 76 wide while collapsed and 300 while
// expanded. Its active entry follows the visible tab and the entry last tapped.
Item {
    id: sidebar

    property int selectedTab: 0
    property bool collapsed: false
    property string activeItem: DashboardMenu.entryIdForTab(selectedTab)

    signal menuSelected(string id)
    signal tabSelected(int index)
    signal collapseToggled

    width: collapsed ? 76 : 300
    onSelectedTabChanged: activeItem = DashboardMenu.entryIdForTab(selectedTab)

    Behavior on width  {
        enabled: !Theme.reducedMotion

        NumberAnimation {
            duration: 220
            easing.type: Easing.OutCubic
        }
    }

    SoftShadow {
        anchors.fill: parent
        visible: !Theme.isDark
        offsetX: 4
        blur: 18
        color: Theme.withAlpha(Theme.scrim, 0.06)
    }
    Rectangle {
        anchors.fill: parent
        color: Theme.surface
    }
    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: Theme.border
    }

    DashboardNavigationPanel {
        objectName: "sidebarPanel"
        anchors.fill: parent
        anchors.rightMargin: 1
        clip: true
        layout: "persistent"
        activeItem: sidebar.activeItem
        selectedTab: sidebar.selectedTab
        collapsed: sidebar.collapsed
        onCollapseToggled: sidebar.collapseToggled()
        onTabSelected: (index, id) => {
            sidebar.activeItem = id;
            sidebar.tabSelected(index);
        }
        onItemSelected: id => {
            sidebar.activeItem = id;
            sidebar.menuSelected(id);
        }
    }
}
