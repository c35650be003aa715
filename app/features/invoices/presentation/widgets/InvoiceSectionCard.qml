import QtQuick
import app.core

// One section of the invoice detail: a card whose header row shows the section's icon and its
// title in small bold muted letters, with the section's content below.
Rectangle {
    id: section

    required property string iconName
    required property string title
    default property alias content: body.data

    implicitHeight: column.implicitHeight + 32
    radius: 18
    color: Theme.card
    border.width: 1
    border.color: Theme.border

    Column {
        id: column

        x: 16
        y: 16
        width: section.width - 32
        spacing: 12

        Row {
            spacing: 8

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: section.iconName
                size: 18
                color: Theme.textSecondary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: section.title
                font: Theme.font(12, 700)
                color: Theme.textSecondary
            }
        }
        Column {
            id: body

            width: parent.width
            spacing: 10
        }
    }
}
