import QtQuick
import QtQuick.Controls.Basic
import app.core
import app.features.dashboard

// The menu of narrow layouts: a drawer 82 % as wide as the window over the dashboard. Each
// opening highlights the visible tab's entry; a tap closes the drawer, then emits the entry id.
Drawer {
    id: drawer

    property int selectedTab: 0
    property string activeItem: DashboardMenu.entryIdForTab(selectedTab)

    signal menuSelected(string id)

    width: Math.round((parent ? parent.width : 0) * 0.82)
    height: parent ? parent.height : 0
    edge: Qt.LeftEdge
    padding: 0
    onAboutToShow: activeItem = DashboardMenu.entryIdForTab(selectedTab)

    background: Rectangle {
        color: Theme.background
    }
    contentItem: DashboardNavigationPanel {
        objectName: "drawerPanel"
        layout: "drawer"
        activeItem: drawer.activeItem
        selectedTab: drawer.selectedTab
        onItemSelected: id => {
            drawer.activeItem = id;
            drawer.close();
            drawer.menuSelected(id);
        }
    }
}
