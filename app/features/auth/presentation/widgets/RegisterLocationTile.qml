import QtQuick
import app.core

// The registration form's location row: a map icon and one line; a spinner while the address
// is being looked up, a chevron otherwise. A tap runs `activated` unless disabled.
AuthFieldBox {
    id: tile

    property string text
    property bool resolving: false

    signal activated

    activeFocusOnTab: true
    focused: activeFocus || hover.hovered
    opacity: enabled ? 1 : 0.6
    Keys.onReturnPressed: if (enabled)
        tile.activated()
    Keys.onSpacePressed: if (enabled)
        tile.activated()

    AppIcon {
        id: icon

        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        name: "map"
        size: 20
        color: Theme.primary
    }

    Text {
        anchors.left: icon.right
        anchors.leftMargin: 12
        anchors.right: trailing.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        objectName: "registerLocationText"
        text: tile.text
        font: Theme.font(15, 500)
        color: Theme.textPrimary
        elide: Text.ElideRight
        textFormat: Text.PlainText
    }

    Item {
        id: trailing

        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22

        BusySpinner {
            anchors.fill: parent
            visible: tile.resolving
            color: Theme.primary
        }

        AppIcon {
            anchors.centerIn: parent
            visible: !tile.resolving
            name: "chevron_right"
            size: 22
            color: Theme.textTertiary
        }
    }

    HoverHandler {
        id: hover
    }

    TapHandler {
        onTapped: if (tile.enabled)
            tile.activated()
    }
}
