import QtQuick
import app.core

// The accent-coloured header of the help pages with rounded lower corners. The page sets
// `height` between 56 (collapsed) and its expanded height as it scrolls: up to 92 the title
// shows alone, above that with the subtitle under it.
Item {
    id: header

    property string title
    property string subtitle
    property color accent: Theme.brandIndigo
    property string iconName: "help"
    property bool showBackButton: true
    readonly property bool showsSubtitle: height > 92

    signal backClicked

    clip: true

    Rectangle {
        anchors.fill: parent
        color: header.accent
        radius: 24

        Rectangle {
            width: parent.width
            height: 24
            color: header.accent
        }
    }

    Item {
        id: row

        x: 4
        y: 4
        width: parent.width - 8 - 12
        height: 48

        Item {
            id: backSlot

            width: 48
            height: 48

            BackButton {
                objectName: "helpHeaderBackButton"
                anchors.fill: parent
                visible: header.showBackButton
                overColour: true
                pressedColor: Theme.withAlpha(Theme.onPrimary, 0.18)
                onClicked: header.backClicked()
            }
        }

        Rectangle {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            radius: 12
            color: Theme.withAlpha(Theme.onPrimary, 0.15)

            AppIcon {
                anchors.centerIn: parent
                name: header.iconName
                size: 22
                color: Theme.onPrimary
            }
        }
    }

    Column {
        x: 4 + backSlot.width + 8
        width: parent.width - x - 64
        anchors.bottom: parent.bottom
        anchors.bottomMargin: header.showsSubtitle ? 14 : 16
        spacing: 2

        Text {
            objectName: "helpHeaderTitle"
            width: parent.width
            text: header.title
            font: Theme.font(header.showsSubtitle ? 18 : 16, 700)
            color: Theme.onPrimary
            elide: Text.ElideRight
        }

        Text {
            objectName: "helpHeaderSubtitle"
            width: parent.width
            visible: header.showsSubtitle
            text: header.subtitle
            font: Theme.font(12)
            color: Theme.withAlpha(Theme.onPrimary, 0.75)
            elide: Text.ElideRight
        }
    }
}
