pragma ComponentBehavior: Bound
import QtQuick
import app.core

// An order's status history, first event marked: each event's caption, local date and note.
Column {
    id: timeline

    property alias model: events.model

    spacing: 0

    Repeater {
        id: events

        Item {
            id: event

            required property string caption
            required property string dateText
            required property string description
            required property int index

            width: timeline.width
            height: texts.implicitHeight + 14

            Rectangle {
                x: 2
                y: 4
                width: 12
                height: 12
                radius: 6
                color: event.index === 0 ? Theme.primary : "transparent"
                border.width: 2
                border.color: event.index === 0 ? Theme.primary : Theme.textTertiary
            }
            Rectangle {
                x: 7
                y: 18
                width: 2
                height: parent.height - 16
                visible: event.index < events.count - 1
                color: Theme.border
            }
            Column {
                id: texts

                x: 26
                width: parent.width - 26
                spacing: 2

                Item {
                    width: parent.width
                    height: captionText.implicitHeight

                    Text {
                        id: captionText

                        text: event.caption
                        font: Theme.font(13, 700)
                        color: Theme.textPrimary
                    }
                    Text {
                        anchors.right: parent.right
                        text: event.dateText
                        font: Theme.font(12, 500)
                        color: Theme.textSecondary
                    }
                }
                Text {
                    width: parent.width
                    visible: event.description !== ""
                    text: event.description
                    font: Theme.font(12, 500)
                    color: Theme.textSecondary
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
