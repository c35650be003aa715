import QtQuick
import app.core

// The navigation panel's footer. Sidebar: the version line (a small gap while collapsed).
// Drawer: a bar with the brand and the online pill.
Item {
    id: footer

    property bool sidebar: false
    property bool collapsed: false

    implicitHeight: sidebar ? (collapsed ? 12 : versionText.implicitHeight + 20) : Math.max(52, drawerBar.implicitHeight + 20)

    Text {
        id: versionText

        anchors.centerIn: parent
        visible: footer.sidebar && !footer.collapsed
        text: "QUILLO v1.0.0"
        font: Theme.font(11, 600, 0.6)
        color: Theme.textTertiary
    }
    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 1
        visible: !footer.sidebar
        color: Theme.divider
    }
    Row {
        id: drawerBar

        anchors.verticalCenter: parent.verticalCenter
        x: 18
        width: parent.width - 36
        visible: !footer.sidebar
        spacing: 8

        AppIcon {
            id: badgeIcon

            anchors.verticalCenter: parent.verticalCenter
            name: "verified"
            size: 18
            color: Theme.primary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - badgeIcon.width - (onlinePill.visible ? onlinePill.width + parent.spacing : 0) - parent.spacing
            text: "QUILLO"
            font: Theme.font(14, 900, 1.2)
            color: Theme.textPrimary
        }
        NavOnlinePill {
            id: onlinePill

            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
