import QtQuick
import app.core

// A titled section of the new-transfer form: the title over its subtitle, an optional item at
// the right (`trailing`), and the items declared inside it.
Rectangle {
    id: section

    property string title
    property string subtitle
    property alias trailing: trailingSlot.data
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
        width: section.width - 32
        spacing: 14

        Item {
            width: parent.width
            height: Math.max(titles.implicitHeight, trailingSlot.childrenRect.height)

            Column {
                id: titles

                width: parent.width - trailingSlot.childrenRect.width - 8
                spacing: 2

                Text {
                    text: section.title
                    font: Theme.font(16, 700)
                    color: Theme.textPrimary
                }
                Text {
                    text: section.subtitle
                    font: Theme.font(12)
                    color: Theme.textSecondary
                }
            }
            Item {
                id: trailingSlot

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: childrenRect.width
                height: childrenRect.height
            }
        }
        Column {
            id: body

            width: parent.width
            spacing: 12
        }
    }
}
