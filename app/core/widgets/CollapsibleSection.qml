import QtQuick
import app.core

// A card whose heading (icon tile, title, subtitle, chevron) folds its body away when clicked.
// Expanded at first; sections fade in one after another by their index. The heading is named
// after the section followed by "Heading".
Rectangle {
    id: section

    property string iconName
    property string title
    property string subtitle
    property int index: 0
    property bool expanded: true
    property color accent: Theme.primary
    default property alias content: body.data

    implicitHeight: heading.height + (expanded ? body.height + 33 : 0)
    radius: 16
    color: Theme.card
    border.width: 1
    border.color: Theme.borderSubtle
    clip: true
    opacity: 0
    Component.onCompleted: appear.start()

    SequentialAnimation {
        id: appear

        PauseAnimation {
            duration: section.index * 60
        }
        NumberAnimation {
            target: section
            property: "opacity"
            to: 1
            duration: 220
        }
    }

    Behavior on implicitHeight {
        NumberAnimation {
            duration: 200
            easing.type: Easing.OutCubic
        }
    }

    Item {
        id: heading

        width: section.width
        height: 72

        Rectangle {
            id: tile

            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            radius: 12
            color: Theme.withAlpha(section.accent, 0.14)

            AppIcon {
                anchors.centerIn: parent
                name: section.iconName
                size: 22
                color: section.accent
            }
        }
        Column {
            anchors.left: tile.right
            anchors.leftMargin: 14
            anchors.right: chevron.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                width: parent.width
                text: section.title
                font: Theme.font(16, 700)
                color: Theme.textPrimary
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                text: section.subtitle
                font: Theme.font(12)
                color: Theme.textSecondary
                elide: Text.ElideRight
            }
        }
        AppIcon {
            id: chevron

            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            name: "expand_more"
            color: Theme.textSecondary
            rotation: section.expanded ? 180 : 0

            Behavior on rotation {
                NumberAnimation {
                    duration: 200
                }
            }
        }
        MouseArea {
            objectName: section.objectName + "Heading"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: section.expanded = !section.expanded
        }
    }

    Rectangle {
        y: heading.height
        width: section.width
        height: 1
        visible: section.expanded
        color: Theme.divider
    }

    Column {
        id: body

        x: 16
        y: heading.height + 17
        width: section.width - 32
        spacing: 16
        visible: section.expanded
        opacity: section.expanded ? 1 : 0

        Behavior on opacity {
            NumberAnimation {
                duration: 180
            }
        }
    }
}
