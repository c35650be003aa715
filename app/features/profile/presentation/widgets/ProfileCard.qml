import QtQuick
import app.core

// A titled card of the profile screens: an icon in a tinted box, the title, an optional
// subtitle and an optional item at the end of the header; the content goes below.
Rectangle {
    id: card

    property string title
    property string subtitle
    property string iconName
    property color accent: Theme.primary
    property alias headerEnd: endSlot.data
    default property alias content: body.data
    readonly property real innerWidth: width - 2 * padding
    readonly property real padding: 18

    implicitHeight: header.height + body.implicitHeight + 3 * padding
    radius: 20
    color: Theme.card
    border.width: 1
    border.color: Theme.borderSubtle

    Row {
        id: header

        x: card.padding
        y: card.padding
        width: card.innerWidth
        spacing: 12

        Rectangle {
            width: 40
            height: 40
            radius: 12
            color: Theme.withAlpha(card.accent, 0.12)

            AppIcon {
                anchors.centerIn: parent
                name: card.iconName
                size: 22
                color: card.accent
            }
        }
        Column {
            width: header.width - 52 - endSlot.width - (endSlot.width > 0 ? 12 : 0)
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                width: parent.width
                text: card.title
                font: Theme.font(16, 700)
                color: Theme.textPrimary
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                visible: card.subtitle !== ""
                text: card.subtitle
                font: Theme.font(12)
                color: Theme.textSecondary
                elide: Text.ElideRight
            }
        }
        Item {
            id: endSlot

            anchors.verticalCenter: parent.verticalCenter
            width: childrenRect.width
            height: childrenRect.height
        }
    }

    Column {
        id: body

        x: card.padding
        y: header.y + header.height + card.padding
        width: card.innerWidth
        spacing: 8
    }
}
