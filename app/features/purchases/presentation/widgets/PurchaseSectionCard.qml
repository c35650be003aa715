import QtQuick
import app.core

// A bordered card with a header line (an icon tile, the title in small capitals, an optional
// trailing text) above the items declared inside it.
Rectangle {
    id: section

    property string iconName
    property string title
    property string trailing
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
        width: parent.width - 32
        spacing: 12

        Row {
            width: parent.width
            spacing: 10

            Rectangle {
                width: 28
                height: 28
                radius: 8
                color: Theme.withAlpha(Theme.primary, 0.14)

                AppIcon {
                    anchors.centerIn: parent
                    name: section.iconName
                    size: 16
                    color: Theme.primary
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 38 - trailingText.width
                text: section.title.toUpperCase()
                font: Theme.font(12, 800)
                color: Theme.textSecondary
                elide: Text.ElideRight
            }
            Text {
                id: trailingText

                anchors.verticalCenter: parent.verticalCenter
                text: section.trailing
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
