import QtQuick
import app.core

// A bordered row with an icon, a label (and an optional description) and a round mark at the
// right; the selected row takes the accent colour. A tap anywhere selects it.
Rectangle {
    id: tile

    property string iconName
    property string label
    property string description
    property bool selected
    property color iconTint: selected ? accent : Theme.textSecondary
    readonly property color accent: Theme.primary

    signal tapped

    implicitHeight: Math.max(texts.implicitHeight + 20, 52)
    radius: 12
    color: selected ? Theme.withAlpha(accent, 0.08) : "transparent"
    border.width: selected ? 2 : 1
    border.color: selected ? accent : Theme.borderSubtle

    Behavior on border.color {
        ColorAnimation {
            duration: 150
        }
    }

    Rectangle {
        id: iconTile

        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        radius: 9
        color: Theme.withAlpha(tile.iconTint, 0.14)

        AppIcon {
            anchors.centerIn: parent
            name: tile.iconName
            size: 18
            color: tile.iconTint
        }
    }

    Column {
        id: texts

        anchors.left: iconTile.right
        anchors.leftMargin: 12
        anchors.right: mark.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            width: parent.width
            text: tile.label
            font: Theme.font(14, 600)
            color: Theme.textPrimary
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            visible: tile.description !== ""
            text: tile.description
            font: Theme.font(12)
            color: Theme.textSecondary
            wrapMode: Text.WordWrap
        }
    }

    Rectangle {
        id: mark

        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        radius: 10
        color: "transparent"
        border.width: 2
        border.color: tile.selected ? tile.accent : Theme.border

        Rectangle {
            anchors.centerIn: parent
            width: 10
            height: 10
            radius: 5
            visible: tile.selected
            color: tile.accent
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: tile.tapped()
    }
}
