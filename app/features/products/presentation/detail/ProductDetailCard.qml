import QtQuick
import app.core

// A card of the product detail screen: the card colour, a faint border and rounded corners,
// holding a column of content with 16 around it.
Rectangle {
    id: card

    default property alias content: inner.data
    property real padding: 16
    property alias spacing: inner.spacing

    implicitHeight: inner.implicitHeight + 2 * padding
    radius: 16
    color: Theme.card
    border.width: 1
    border.color: Theme.border

    Column {
        id: inner

        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
        spacing: 12
    }
}
