pragma ComponentBehavior: Bound
import QtQuick
import app.core

// A row of count cards, each an icon in its colour over its value and label. `cards` is a list
// of {icon, color, value, label, name}; on narrow windows each card stacks its parts centred.
Row {
    id: cards

    required property var cards
    property bool compact: width < 560

    spacing: 10

    Repeater {
        model: cards.cards

        Rectangle {
            id: card

            required property var modelData

            width: (cards.width - cards.spacing * (cards.cards.length - 1)) / cards.cards.length
            height: cards.compact ? 104 : 76
            radius: 16
            color: Theme.card
            border.width: 1
            border.color: Theme.withAlpha(card.modelData.color, 0.35)

            Rectangle {
                id: tile

                x: cards.compact ? (parent.width - width) / 2 : 14
                y: cards.compact ? 12 : (parent.height - height) / 2
                width: 36
                height: 36
                radius: 10
                color: Theme.withAlpha(card.modelData.color, 0.15)

                AppIcon {
                    anchors.centerIn: parent
                    name: card.modelData.icon
                    size: 20
                    color: card.modelData.color
                }
            }
            Column {
                x: cards.compact ? 6 : tile.x + tile.width + 12
                y: cards.compact ? tile.y + tile.height + 6 : (parent.height - height) / 2
                width: cards.compact ? parent.width - 12 : parent.width - x - 10

                Text {
                    objectName: card.modelData.name
                    width: parent.width
                    horizontalAlignment: cards.compact ? Text.AlignHCenter : Text.AlignLeft
                    text: card.modelData.value
                    font: Theme.font(cards.compact ? 18 : 20, 800)
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    horizontalAlignment: cards.compact ? Text.AlignHCenter : Text.AlignLeft
                    text: card.modelData.label
                    font: Theme.font(12, 500)
                    color: Theme.textSecondary
                    wrapMode: cards.compact ? Text.Wrap : Text.NoWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }
    }
}
