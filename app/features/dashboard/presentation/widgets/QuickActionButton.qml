import QtQuick
import app.core

// One large shortcut: the icon in a circle of its accent and the label, on a tile tinted with
// the accent. It shrinks while pressed and acts once per completed tap; a tap that slides off
// does nothing.
Rectangle {
    id: tile

    property string iconName
    property string label
    property color accent: Theme.primary

    signal activated

    radius: 16
    color: Theme.withAlpha(accent, Theme.isDark ? 0.14 : 0.08)
    border.width: 1
    border.color: Theme.withAlpha(accent, 0.18)
    scale: tap.pressed ? 0.93 : 1

    Behavior on scale {
        NumberAnimation {
            duration: 90
            easing.type: Easing.InOutCubic
        }
    }

    Row {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 10
        spacing: 10

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 38
            height: 38
            radius: 19
            color: Theme.withAlpha(tile.accent, 0.16)

            AppIcon {
                anchors.centerIn: parent
                name: tile.iconName
                size: 20
                color: tile.accent
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 38 - parent.spacing
            text: tile.label
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: Theme.font(14, 700)
            color: Theme.textPrimary
        }
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap

        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: tile.activated()
    }
}
