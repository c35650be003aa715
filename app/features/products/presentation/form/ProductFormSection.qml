import QtQuick
import app.core

// A titled card of the product form: an icon in a tinted box, the title and subtitle, and the
// section's views below a divider. A collapsible section toggles by its header (the arrow
// turns while open); the cards fade in and rise one after another by their entrance index.
Rectangle {
    id: section

    property string sectionKey
    property string icon
    property color accent: Theme.primary
    property string title
    property string subtitle
    property bool initiallyExpanded: true
    property bool collapsible: false
    property int entranceIndex: 0
    property bool expanded: initiallyExpanded
    default property alias content: body.data

    implicitHeight: column.height + 32
    radius: 18
    color: Theme.card
    border.width: 1
    border.color: Theme.borderSubtle
    opacity: 0

    Component.onCompleted: entrance.start()

    transform: Translate {
        id: lift
    }

    SequentialAnimation {
        id: entrance

        PauseAnimation {
            duration: section.entranceIndex * 60
        }
        ParallelAnimation {
            NumberAnimation {
                target: section
                property: "opacity"
                to: 1
                duration: 280
                easing.type: Easing.OutQuad
            }
            NumberAnimation {
                target: lift
                property: "y"
                from: section.height * 0.04
                to: 0
                duration: 320
                easing.type: Easing.OutCubic
            }
        }
    }

    Column {
        id: column

        x: 16
        y: 16
        width: section.width - 32
        spacing: 14

        Item {
            objectName: "productSectionHeader_" + section.sectionKey
            width: parent.width
            height: Math.max(40, titles.height)

            Rectangle {
                id: iconBox

                width: 40
                height: 40
                radius: 12
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.withAlpha(section.accent, Theme.isDark ? 0.22 : 0.12)

                AppIcon {
                    anchors.centerIn: parent
                    name: section.icon
                    size: 22
                    color: section.accent
                }
            }
            Column {
                id: titles

                anchors.left: iconBox.right
                anchors.leftMargin: 12
                anchors.right: arrow.left
                anchors.rightMargin: 8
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
                    wrapMode: Text.Wrap
                }
            }
            AppIcon {
                id: arrow

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: section.collapsible ? 24 : 0
                visible: section.collapsible
                name: "expand_more"
                color: Theme.textSecondary
                rotation: section.expanded ? 180 : 0

                Behavior on rotation {
                    NumberAnimation {
                        duration: 220
                        easing.type: Easing.OutCubic
                    }
                }
            }
            MouseArea {
                anchors.fill: parent
                enabled: section.collapsible
                onClicked: section.expanded = !section.expanded
            }
        }
        Rectangle {
            visible: body.visible
            width: parent.width
            height: 1
            color: Theme.divider
        }
        Column {
            id: body

            objectName: "productSectionBody_" + section.sectionKey
            width: parent.width
            spacing: 14
            visible: !section.collapsible || section.expanded
        }
    }
}
