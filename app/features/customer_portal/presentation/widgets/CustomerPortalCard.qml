import QtQuick
import app.core

// A bordered card of the portal: its items in a column with 16 around them.
Rectangle {
    id: card

    default property alias content: column.data
    property alias spacing: column.spacing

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
    }
}
