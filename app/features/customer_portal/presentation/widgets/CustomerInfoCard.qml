pragma ComponentBehavior: Bound
import QtQuick
import app.core

// A titled card of label and value pairs: the label in a column of fixed width, the value
// wrapping beside it.
CustomerPortalCard {
    id: card

    property string title
    // [{label, value, name}]
    property var rows: []

    spacing: 10

    Text {
        width: parent.width
        text: card.title
        font: Theme.font(15, 700)
        color: Theme.textPrimary
    }
    Repeater {
        model: card.rows

        Row {
            id: pair

            required property var modelData

            width: card.width - 32
            spacing: 12

            Text {
                width: 112
                text: pair.modelData.label
                font: Theme.font(13)
                color: Theme.textTertiary
                wrapMode: Text.Wrap
            }
            Text {
                objectName: pair.modelData.name
                width: parent.width - 124
                text: pair.modelData.value
                font: Theme.font(13, 600)
                color: Theme.textPrimary
                wrapMode: Text.Wrap
            }
        }
    }
}
