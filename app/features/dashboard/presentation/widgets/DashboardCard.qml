import QtQuick
import app.core

// The frame of the home tab's cards: the palette's card colour, a subtle border, rounded corners
// and 16 of padding around `content` (the children).
Rectangle {
    id: card

    default property alias content: inner.data
    property real padding: 16

    implicitHeight: inner.childrenRect.height + 2 * padding
    radius: 18
    color: Theme.card
    border.width: 1
    border.color: Theme.borderSubtle

    Item {
        id: inner

        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
        height: childrenRect.height
    }
}
