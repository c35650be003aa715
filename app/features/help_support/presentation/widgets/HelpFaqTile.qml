import QtQuick
import app.core

// One question: its position badge, the question and, while open, the answer; a tap anywhere
// on the row opens or closes it.
Item {
    id: tile

    property int position: 1
    property string questionKey
    property string answerKey
    property bool expanded: false
    property bool last: false

    signal clicked

    implicitHeight: texts.implicitHeight + 28 + (last ? 0 : 1)

    Rectangle {
        anchors.fill: parent
        color: tap.pressed ? Theme.withAlpha(Theme.brandIndigo, 0.05) : "transparent"
    }

    Rectangle {
        id: badge

        x: 14
        y: 14
        width: 28
        height: 28
        radius: 14
        color: Theme.withAlpha(Theme.brandIndigo, 0.12)

        Text {
            anchors.centerIn: parent
            text: tile.position
            font: Theme.font(13, 700)
            color: Theme.brandIndigo
        }
    }

    Column {
        id: texts

        anchors.left: badge.right
        anchors.leftMargin: 12
        anchors.right: arrow.left
        anchors.rightMargin: 8
        y: 14
        spacing: 6

        Text {
            width: parent.width
            topPadding: 4
            text: I18n.tr(tile.questionKey)
            font: Theme.font(14, 600)
            color: Theme.textPrimary
            wrapMode: Text.WordWrap
        }

        // The answer folds to nothing when closed; the tile stays when it opens or closes.
        Item {
            width: parent.width
            height: tile.expanded ? answer.implicitHeight : 0
            visible: answer.opacity > 0
            clip: true

            Text {
                id: answer

                objectName: "helpFaqAnswer"
                width: parent.width
                visible: opacity > 0
                opacity: tile.expanded ? 1 : 0
                text: I18n.tr(tile.answerKey)
                font: Theme.font(13)
                lineHeight: 1.35
                color: Theme.textSecondary
                wrapMode: Text.WordWrap

                Behavior on opacity {
                    NumberAnimation {
                        duration: Theme.reducedMotion ? 0 : 200
                    }
                }
            }
        }
    }

    AppIcon {
        id: arrow

        anchors.right: parent.right
        anchors.rightMargin: 12
        y: 16
        name: "expand_more"
        size: 22
        color: Theme.textTertiary
        rotation: tile.expanded ? 180 : 0

        Behavior on rotation {
            NumberAnimation {
                duration: Theme.reducedMotion ? 0 : 200
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        visible: !tile.last
        color: Theme.divider
    }

    TapHandler {
        id: tap

        onTapped: tile.clicked()
    }
}
