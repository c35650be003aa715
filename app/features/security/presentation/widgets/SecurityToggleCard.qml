import QtQuick
import app.core

// A card with an icon tile and a switch row in the accent colour.
Rectangle {
    id: card

    property string title
    property string subtitle
    property string icon
    property bool checked: false
    property color accentColor: Theme.warning
    // Names the row; its switch is named the same followed by "Switch".
    property alias tileName: tile.objectName

    // The user moved the switch; the card shows `checked` again until its owner changes it.
    signal toggled(bool value)

    implicitHeight: row.implicitHeight + 36
    radius: 22
    color: Theme.isDark ? Theme.card : Theme.surface
    border.width: 1
    border.color: Theme.borderSubtle

    Row {
        id: row

        x: 18
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 36
        spacing: 14

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 46
            height: 46
            radius: 14
            color: Theme.withAlpha(card.accentColor, 0.14)

            AppIcon {
                anchors.centerIn: parent
                name: card.icon
                size: 24
                color: card.accentColor
            }
        }

        ToggleTile {
            id: tile

            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 46 - parent.spacing
            title: card.title
            subtitle: card.subtitle
            checked: card.checked
            accent: card.accentColor
            onToggled: wanted => card.toggled(wanted)
        }
    }
}
