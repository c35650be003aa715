import QtQuick
import app.core

// A small chip of the product form: an icon and a bold label in the accent colour on a faint
// accent tint; a tap runs clicked().
Rectangle {
    id: chip

    property string icon
    property string text
    readonly property color accent: Theme.primary

    signal clicked

    width: row.implicitWidth + 24
    height: 36
    radius: 10
    color: Theme.withAlpha(chip.accent, tap.pressed ? 0.2 : 0.1)

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 6

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: chip.icon
            size: 18
            color: chip.accent
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            font: Theme.font(13, 700)
            color: chip.accent
        }
    }
    MouseArea {
        id: tap

        anchors.fill: parent
        onClicked: chip.clicked()
    }
}
