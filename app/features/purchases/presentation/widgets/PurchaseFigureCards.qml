pragma ComponentBehavior: Bound
import QtQuick
import app.core

// Four figure cards of the purchases screen, two a row on compact windows and four otherwise:
// each `items` entry has "label", "value", "icon" and "accent".
Grid {
    id: cards

    required property var items
    property bool compact: true
    property string namePrefix: "purchaseFigure"

    columns: compact ? 2 : 4
    spacing: compact ? 8 : 12

    Repeater {
        model: cards.items

        Rectangle {
            id: card

            required property var modelData
            required property int index

            objectName: cards.namePrefix + "_" + index
            width: (cards.width - (cards.columns - 1) * cards.spacing) / cards.columns
            height: cards.compact ? 76 : 84
            radius: 16
            color: Theme.card
            border.width: 1
            border.color: Theme.border

            Rectangle {
                id: tile

                x: 14
                y: 14
                width: 32
                height: 32
                radius: 10
                color: Theme.withAlpha(card.modelData.accent, 0.14)

                AppIcon {
                    anchors.centerIn: parent
                    name: card.modelData.icon
                    size: 18
                    color: card.modelData.accent
                }
            }
            Text {
                objectName: cards.namePrefix + "Value_" + card.index
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: tile.verticalCenter
                width: parent.width - tile.width - 40
                horizontalAlignment: Text.AlignRight
                text: card.modelData.value
                font: Theme.font(cards.compact ? 18 : 22, 800)
                color: Theme.textPrimary
                elide: Text.ElideRight
            }
            Text {
                x: 14
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 10
                width: parent.width - 28
                text: card.modelData.label
                font: Theme.font(12, 500)
                color: Theme.textSecondary
                elide: Text.ElideRight
            }
        }
    }
}
