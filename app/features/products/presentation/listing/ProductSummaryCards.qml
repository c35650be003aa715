pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.products

// The three figures of the Products tab: total products, low stock and inventory value ("--"
// until the summary is loaded). One row of short cards on compact windows; larger cards, 2.0
// (medium) or 2.8 (expanded) times as wide as high, on wider ones.
Item {
    id: cards

    required property ProductsPageModel model
    property bool compact: true
    property bool expanded: false
    readonly property real cardWidth: (width - 24) / 3
    readonly property real cardHeight: compact ? 72 : cardWidth / (expanded ? 2.8 : 2.0)
    readonly property var figures: [
        {
            "key": "total_products",
            "value": cards.model.totalProducts,
            "icon": "inventory_2",
            "tone": Theme.primary
        },
        {
            "key": "low_stock_alert",
            "value": cards.model.lowStockCount,
            "icon": "warning_amber",
            "tone": Theme.seriesAmber
        },
        {
            "key": "inventory_value",
            "value": cards.model.inventoryAmount === "--" ? "--" : I18n.tr("currency_symbol") + cards.model.inventoryAmount + (cards.model.inventoryInThousands ? I18n.tr("currency_suffix_k") : ""),
            "icon": "account_balance_wallet",
            "tone": Theme.seriesTeal
        }
    ]

    height: cardHeight

    Row {
        spacing: 12

        Repeater {
            model: cards.figures

            Rectangle {
                id: figure

                required property var modelData
                required property int index
                readonly property color tint: modelData.tone

                objectName: "productSummaryCard_" + index
                width: cards.cardWidth
                height: cards.cardHeight
                radius: cards.compact ? 14 : 18
                antialiasing: false
                color: Theme.card
                border.width: 1
                border.color: Theme.border

                AppIcon {
                    id: icon

                    x: cards.compact ? 10 : 16
                    y: cards.compact ? 10 : 16
                    name: figure.modelData.icon
                    size: cards.compact ? 18 : 24
                    color: figure.tint
                }
                Text {
                    anchors.left: icon.right
                    anchors.leftMargin: 6
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: icon.verticalCenter
                    text: I18n.tr(figure.modelData.key)
                    elide: Text.ElideRight
                    font: Theme.font(cards.compact ? 11 : 13, 500)
                    color: Theme.textSecondary
                }
                Text {
                    objectName: "productSummaryValue"
                    x: icon.x
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: cards.compact ? 8 : 14
                    width: parent.width - 2 * x
                    text: figure.modelData.value
                    elide: Text.ElideRight
                    font: Theme.font(cards.compact ? 17 : 24, 700)
                    color: Theme.textPrimary
                }
            }
        }
    }
}
