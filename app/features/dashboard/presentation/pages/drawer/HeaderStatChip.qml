import QtQuick
import app.core

// A small figure pill of the drawer header: a tinted icon and a text.
Rectangle {
    id: chip

    property string icon
    property string text
    property color tint: Theme.primary

    implicitWidth: chipRow.implicitWidth + 18
    implicitHeight: Math.max(28, chipRow.implicitHeight + 8)
    radius: height / 2
    color: Theme.isDark ? Theme.withAlpha(Theme.onPrimary, 0.10) : Theme.withAlpha(Theme.onPrimary, 0.92)
    border.width: 1
    border.color: Theme.withAlpha(Theme.onPrimary, Theme.isDark ? 0.14 : 0.5)

    Row {
        id: chipRow

        anchors.centerIn: parent
        spacing: 5

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: chip.icon
            size: 15
            color: chip.tint
        }
        Text {
            objectName: "headerStatChipText"
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            font: Theme.font(12, 700)
            color: Theme.isDark ? Theme.onPrimary : Theme.textPrimary
        }
    }
}
