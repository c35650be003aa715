import QtQuick
import app.core

// A row that starts a PIN action: an icon tile, a title over a subtitle and a chevron. A
// destructive tile is drawn in the error colour. Tinted while pressed.
Rectangle {
    id: tile

    property string title
    property string subtitle
    property string icon
    property bool destructive: false
    property color accentColor: Theme.primary
    readonly property color tone: destructive ? Theme.error : accentColor

    signal clicked

    implicitHeight: 72
    radius: 14
    color: tap.pressed ? Theme.withAlpha(tone, Theme.isDark ? 0.10 : 0.06) : "transparent"

    Behavior on color {
        ColorAnimation {
            duration: 150
        }
    }

    Row {
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 8
        spacing: 14

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 42
            height: 42
            radius: 12
            color: Theme.withAlpha(tile.tone, 0.12)

            AppIcon {
                anchors.centerIn: parent
                name: tile.icon
                size: 22
                color: tile.tone
            }
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 42 - 24 - 2 * parent.spacing
            spacing: 3

            Text {
                width: parent.width
                text: tile.title
                font: Theme.font(15, 700)
                color: tile.destructive ? tile.tone : Theme.textPrimary
                elide: Text.ElideRight
            }

            Text {
                width: parent.width
                text: tile.subtitle
                font: Theme.font(13)
                color: Theme.textSecondary
                wrapMode: Text.WordWrap
            }
        }

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron_right"
            size: 24
            color: Theme.textTertiary
        }
    }

    TapHandler {
        id: tap

        onTapped: tile.clicked()
    }
}
