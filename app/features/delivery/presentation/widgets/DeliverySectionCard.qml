import QtQuick
import app.core

// A titled card of the order detail: a small bold title above the items declared inside it.
Rectangle {
    id: section

    property string title
    default property alias content: body.data

    implicitHeight: body.implicitHeight + titleText.implicitHeight + 40
    radius: 16
    color: Theme.card
    border.width: 1
    border.color: Theme.border

    Text {
        id: titleText

        x: 16
        y: 14
        width: parent.width - 32
        text: section.title
        font: Theme.font(13, 700)
        color: Theme.textSecondary
    }
    Column {
        id: body

        x: 16
        y: titleText.y + titleText.height + 10
        width: parent.width - 32
        spacing: 10
    }
}
