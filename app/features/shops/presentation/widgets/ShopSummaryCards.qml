pragma ComponentBehavior: Bound
import QtQuick
import app.core

// How many shops there are, how many are active and how many are not: one row of small cards
// below 600 wide, wider cards with a round badge from 600.
Row {
    id: cards

    required property int total
    required property int active
    readonly property bool compact: width < 600
    readonly property real cardWidth: (width - 2 * spacing) / 3

    spacing: 12

    Repeater {
        model: [
            {
                "key": "total",
                "value": cards.total,
                "icon": "storefront",
                "tint": Theme.primary
            },
            {
                "key": "active",
                "value": cards.active,
                "icon": "check_circle",
                "tint": Theme.seriesEmerald
            },
            {
                "key": "inactive",
                "value": cards.total - cards.active,
                "icon": "cancel",
                "tint": Theme.onDangerContainer
            }
        ]

        Rectangle {
            id: card

            required property var modelData

            objectName: "shopSummary_" + modelData.key
            width: cards.cardWidth
            height: cards.compact ? 72 : Math.max(72, Math.min(110, width / (cards.width >= 1024 ? 2.8 : 2.0)))
            radius: 14
            color: Theme.card
            border.width: 1
            border.color: Theme.border

            Rectangle {
                id: badge

                x: 14
                anchors.verticalCenter: parent.verticalCenter
                visible: !cards.compact
                width: 44
                height: 44
                radius: 22
                color: Theme.withAlpha(card.modelData.tint, 0.15)

                AppIcon {
                    anchors.centerIn: parent
                    name: card.modelData.icon
                    size: 22
                    color: card.modelData.tint
                }
            }
            Column {
                anchors.left: cards.compact ? parent.left : badge.right
                anchors.leftMargin: cards.compact ? 12 : 12
                anchors.right: parent.right
                anchors.rightMargin: cards.compact ? 30 : 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                Text {
                    width: parent.width
                    text: qsTr(card.modelData.key)
                    font: Theme.font(12, 600)
                    color: Theme.textSecondary
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
                Text {
                    objectName: "shopSummaryValue_" + card.modelData.key
                    text: card.modelData.value
                    font: Theme.font(cards.compact ? 20 : 26, 800)
                    color: Theme.textPrimary
                    textFormat: Text.PlainText
                }
            }
            AppIcon {
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                visible: cards.compact
                name: card.modelData.icon
                size: 18
                color: Theme.withAlpha(card.modelData.tint, 0.7)
            }
        }
    }
}
