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
        // The cards are made once and follow `items` (a new list each time a figure changes):
        // the list itself as the model would make every card again.
        model: cards.items.length

        Rectangle {
            id: card

            required property int index
            readonly property var entry: cards.items[index]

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
                color: Theme.withAlpha(card.entry.accent, 0.14)

                AppIcon {
                    anchors.centerIn: parent
                    name: card.entry.icon
                    size: 18
                    color: card.entry.accent
                }
            }
            Text {
                objectName: cards.namePrefix + "Value_" + card.index
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: tile.verticalCenter
                width: parent.width - tile.width - 40
                horizontalAlignment: Text.AlignRight
                text: card.entry.value
                font: Theme.font(cards.compact ? 18 : 22, 800)
                color: Theme.textPrimary
                elide: Text.ElideRight
            }
            Text {
                x: 14
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 10
                width: parent.width - 28
                text: card.entry.label
                font: Theme.font(12, 500)
                color: Theme.textSecondary
                elide: Text.ElideRight
            }
        }
    }
}
