pragma ComponentBehavior: Bound
import QtQuick
import app.core

// A guide's steps as a numbered timeline: indigo circles joined by a line, each beside the
// step's box with its icon and text. `steps` are the state holder's step maps.
Column {
    id: timeline

    property var steps: []

    Repeater {
        model: timeline.steps

        Item {
            id: row

            required property var modelData

            width: timeline.width
            height: box.height + (modelData.last ? 0 : 12)

            Item {
                width: 32
                height: parent.height

                Rectangle {
                    id: circle

                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 28
                    height: 28
                    radius: 14
                    color: Theme.brandIndigo

                    Text {
                        anchors.centerIn: parent
                        text: row.modelData.number
                        font: Theme.font(13, 700)
                        color: Theme.onPrimary
                    }
                }

                Rectangle {
                    objectName: "guideStepLine"
                    visible: !row.modelData.last
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: circle.height + 4
                    width: 2
                    height: parent.height - circle.height - 8
                    color: Theme.withAlpha(Theme.brandIndigo, 0.25)
                }
            }

            Rectangle {
                id: box

                x: 32 + 10
                width: parent.width - x
                height: Math.max(stepIcon.height, stepText.implicitHeight) + 20
                radius: 12
                color: Theme.surfaceMuted
                border.width: 1
                border.color: Theme.borderSubtle

                HelpIconBox {
                    id: stepIcon

                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: 32
                    height: 32
                    radius: 10
                    iconName: row.modelData.icon
                    iconColor: row.modelData.color
                    iconSize: 18
                }

                Text {
                    id: stepText

                    objectName: "guideStepText"
                    anchors.left: stepIcon.right
                    anchors.leftMargin: 10
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    text: I18n.tr(row.modelData.textKey)
                    font: Theme.font(13)
                    lineHeight: 1.4
                    color: Theme.textPrimary
                    wrapMode: Text.WordWrap
                }
            }
        }
    }
}
