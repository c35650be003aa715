import QtQuick
import QtQuick.Templates as T
import app.core

// One printer of the picker: icon, name (bolder when selected), "paired", and a round selection
// mark; the selected tile is drawn in the accent colour with a thicker border and a shadow.
T.ItemDelegate {
    id: tile

    required property int index
    required property string name
    required property string address
    required property bool selected

    objectName: "printerTile_" + address
    implicitHeight: 64
    padding: 12

    background: Rectangle {
        radius: 14
        color: tile.selected ? Theme.primarySoft : Theme.surface
        border.width: tile.selected ? 2 : 1
        border.color: tile.selected ? Theme.primary : Theme.border

        Behavior on color {
            ColorAnimation {
                duration: 200
            }
        }

        SoftShadow {
            anchors.fill: parent
            z: -1
            visible: tile.selected
        }
    }

    contentItem: Row {
        spacing: 12

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "print"
            color: tile.selected ? Theme.primary : Theme.textSecondary
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: tile.availableWidth - 72

            AppText {
                width: parent.width
                elide: Text.ElideRight
                fontWeight: tile.selected ? 700 : 500
                text: tile.name
            }
            AppText {
                textStyle: "bodySmall"
                color: Theme.textSecondary
                text: I18n.tr("receipt_paired")
            }
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            radius: 10
            border.width: 2
            border.color: tile.selected ? Theme.primary : Theme.border
            color: "transparent"

            Rectangle {
                anchors.centerIn: parent
                width: 10
                height: 10
                radius: 5
                color: Theme.primary
                visible: tile.selected
            }
        }
    }
}
