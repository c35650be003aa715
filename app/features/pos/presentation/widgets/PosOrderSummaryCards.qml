pragma ComponentBehavior: Bound
import QtQuick
import app.core

// Summary cards of an order list: one row of small cards on compact screens, else a grid of up
// to three columns of large ones. Each card: "color", "icon", "label", "value".
Item {
    id: block

    readonly property real textScale: TextScaleScope.factor
    property var cards: []
    readonly property bool compact: width < 600
    readonly property int columns: Math.max(1, Math.min(block.cards.length, 3))
    readonly property real cardWidth: compact ? (width - 32) / Math.max(1, cards.length) - 8 : (width - 32 - (columns - 1) * 12) / columns
    readonly property real cardHeight: compact ? 72 : Math.min(96, cardWidth / (width >= 1024 ? 2.8 : 2.0))

    implicitHeight: compact ? 72 : Math.ceil(cards.length / columns) * (cardHeight + 12) - 12

    Flow {
        x: 16
        width: block.width - 32
        spacing: block.compact ? 8 : 12

        Repeater {
            model: block.cards

            delegate: Rectangle {
                id: card

                required property var modelData
                required property int index

                objectName: "orderSummaryCard_" + index
                width: block.cardWidth
                height: block.cardHeight
                radius: 14
                color: Theme.card
                border.width: 1
                border.color: Theme.borderSubtle

                Rectangle {
                    id: badge

                    visible: !block.compact
                    anchors.left: parent.left
                    anchors.leftMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    width: 40
                    height: 40
                    radius: 20
                    color: Theme.withAlpha(card.modelData.color, Theme.isDark ? 0.25 : 0.14)

                    AppIcon {
                        anchors.centerIn: parent
                        name: card.modelData.icon
                        size: 20
                        color: card.modelData.color
                    }
                }
                Column {
                    anchors.left: block.compact ? parent.left : badge.right
                    anchors.leftMargin: 12
                    anchors.right: parent.right
                    anchors.rightMargin: block.compact ? 28 : 8
                    anchors.verticalCenter: parent.verticalCenter

                    Text {
                        width: parent.width
                        text: card.modelData.label
                        color: Theme.textSecondary
                        font: Theme.font(Math.round(12 * block.textScale), 500)
                        elide: Text.ElideRight
                    }
                    Text {
                        objectName: "orderSummaryValue_" + card.index
                        text: card.modelData.value
                        color: Theme.textPrimary
                        font: Theme.font(Math.round((block.compact ? 17 : 22) * block.textScale), 800)
                    }
                }
                AppIcon {
                    visible: block.compact
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    name: card.modelData.icon
                    size: 18
                    color: card.modelData.color
                    opacity: 0.7
                }
            }
        }
    }
}
