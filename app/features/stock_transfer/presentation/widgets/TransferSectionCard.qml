import QtQuick
import app.core

// A card of a transfer detail: an optional title with an optional text at its right, and the
// items declared inside it in a column.
Rectangle {
    id: card

    property string title
    property string trailing
    property string trailingName
    default property alias content: body.data

    implicitHeight: column.implicitHeight + 32
    radius: 16
    color: Theme.card
    border.width: 1
    border.color: Theme.border

    Column {
        id: column

        x: 16
        y: 16
        width: card.width - 32
        spacing: 12

        Item {
            width: parent.width
            height: titleText.implicitHeight
            visible: card.title !== ""

            Text {
                id: titleText

                text: card.title
                font: Theme.font(16, 700)
                color: Theme.textPrimary
            }
            Text {
                objectName: card.trailingName
                anchors.right: parent.right
                anchors.verticalCenter: titleText.verticalCenter
                text: card.trailing
                font: Theme.font(13, 600)
                color: Theme.primary
            }
        }
        Column {
            id: body

            width: parent.width
            spacing: 10
        }
    }
}
