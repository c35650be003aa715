pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.dashboard

// One drawer group: its heading over a rounded card of its entries, thin dividers between them.
Column {
    id: groupView

    // A row of DashboardMenu.drawerGroups.
    required property string headingKey
    required property KeyedListModel entries
    property string activeItem

    signal itemSelected(string id)

    NavSectionHeading {
        width: parent.width
        key: groupView.headingKey
    }
    Rectangle {
        width: parent.width
        height: entries.implicitHeight + 8
        radius: 16
        color: Theme.card
        border.width: 1
        border.color: Theme.borderSubtle

        Column {
            id: entries

            x: 4
            y: 4
            width: parent.width - 8

            Repeater {
                model: groupView.entries

                Column {
                    id: row

                    required property dashboardMenuEntry entry
                    required property int index

                    width: entries.width

                    Rectangle {
                        visible: row.index > 0
                        x: 66
                        width: parent.width - 78
                        height: 1
                        color: Theme.divider
                    }
                    DrawerMenuTile {
                        width: parent.width
                        entry: row.entry
                        highlighted: row.entry.id === groupView.activeItem
                        onTapped: groupView.itemSelected(row.entry.id)
                    }
                }
            }
        }
    }
}
