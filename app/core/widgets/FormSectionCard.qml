import QtQuick
import app.core

// A card of a form (a customer's, a supplier's): a short accent bar, the title and its
// description, then the fields declared inside it in a column.
Rectangle {
    id: card

    property string title
    property string description
    default property alias fields: column.data

    implicitHeight: column.implicitHeight + 40
    radius: 18
    color: Theme.card
    border.width: 1
    border.color: Theme.border

    Column {
        id: column

        x: 20
        y: 20
        width: card.width - 40
        spacing: 14

        Row {
            width: parent.width
            spacing: 10

            Rectangle {
                width: 4
                height: titles.implicitHeight
                radius: 2
                color: Theme.primary
            }
            Column {
                id: titles

                width: parent.width - 14

                Text {
                    width: parent.width
                    text: card.title
                    font: Theme.font(16, 700)
                    color: Theme.textPrimary
                    wrapMode: Text.Wrap
                }
                Text {
                    width: parent.width
                    text: card.description
                    font: Theme.font(12)
                    color: Theme.textSecondary
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
