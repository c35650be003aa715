import QtQuick
import app.core

// A row of the resources card: the icon, the title over the subtitle and a trailing icon, with
// an optional divider under it past the icon.
Item {
    id: tile

    property string title
    property string subtitle
    property string iconName
    property color iconColor: Theme.brandIndigo
    property color trailingColor: Theme.textTertiary
    property string trailingIcon: "chevron_right"
    property bool showDivider: false

    signal clicked

    implicitHeight: Math.max(box.height, texts.implicitHeight) + 28

    Rectangle {
        anchors.fill: parent
        color: tap.pressed ? Theme.withAlpha(tile.iconColor, 0.06) : "transparent"
    }

    HelpIconBox {
        id: box

        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        iconName: tile.iconName
        iconColor: tile.iconColor
    }

    Column {
        id: texts

        anchors.left: box.right
        anchors.leftMargin: 12
        anchors.right: trailing.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            width: parent.width
            text: tile.title
            font: Theme.font(15, 600)
            color: Theme.textPrimary
            wrapMode: Text.WordWrap
        }

        Text {
            width: parent.width
            text: tile.subtitle
            font: Theme.font(12)
            color: Theme.textTertiary
            wrapMode: Text.WordWrap
        }
    }

    AppIcon {
        id: trailing

        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        name: tile.trailingIcon
        size: 20
        color: tile.trailingColor
    }

    Rectangle {
        anchors.bottom: parent.bottom
        x: box.x + box.width + 12
        width: parent.width - x
        height: 1
        visible: tile.showDivider
        color: Theme.divider
    }

    TapHandler {
        id: tap

        onTapped: tile.clicked()
    }
}
