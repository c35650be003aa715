pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.dashboard

// The drawer's menu: each group under its upper-cased heading in a rounded card, then a divider
// and Sign Out. Entries are highlighted by the active id.
Column {
    id: section

    property string activeItem

    signal itemSelected(string id)

    spacing: 4

    Repeater {
        model: DashboardMenu.drawerGroups

        DrawerSectionGroup {
            width: section.width
            activeItem: section.activeItem
            onItemSelected: id => section.itemSelected(id)
        }
    }
    Item {
        width: parent.width
        height: 17

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 1
            color: Theme.divider
        }
    }
    DrawerMenuTile {
        width: section.width
        entry: DashboardMenu.signOutEntry
        highlighted: section.activeItem === "SignOut"
        onTapped: section.itemSelected("SignOut")
    }
}
