import QtQuick
import app.core

// The "Description" heading over a bordered box with the text; nothing when there is none.
Column {
    id: section

    property string text

    visible: text !== ""
    spacing: 12

    Text {
        text: qsTr("description_label")
        font: Theme.font(17, 800)
        color: Theme.textPrimary
    }
    Rectangle {
        width: section.width
        height: body.implicitHeight + 32
        radius: 14
        color: Theme.card
        border.width: 1
        border.color: Theme.border

        Text {
            id: body

            x: 16
            y: 16
            width: parent.width - 32
            text: section.text
            font: Theme.font(14)
            lineHeight: 1.4
            color: Theme.textSecondary
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
    }
}
