pragma ComponentBehavior: Bound
import QtQuick
import app.core

// Spending by payment method: a tile each, two to a row, with the amount, the orders and the
// share.
CustomerPortalCard {
    id: card

    required property KeyedListModel payments

    Text {
        text: qsTr("portal_payment_methods")
        font: Theme.font(15, 700)
        color: Theme.textPrimary
    }
    Flow {
        width: card.width - 32
        spacing: 10

        Repeater {
            model: card.payments

            Rectangle {
                id: tile

                required property string methodKey
                required property string amountText
                required property int orderCount
                required property string percentText

                width: (card.width - 32 - 10) / 2
                height: tileColumn.implicitHeight + 24
                radius: 12
                color: Theme.withAlpha(Theme.primary, 0.06)
                border.width: 1
                border.color: Theme.border

                Column {
                    id: tileColumn

                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 4

                    Text {
                        width: parent.width
                        text: I18n.tr(tile.methodKey)
                        font: Theme.font(12, 500)
                        color: Theme.textSecondary
                        elide: Text.ElideRight
                    }
                    Text {
                        width: parent.width
                        text: tile.amountText
                        font: Theme.font(16, 800)
                        color: Theme.textPrimary
                        elide: Text.ElideRight
                    }
                    Text {
                        width: parent.width
                        text: I18n.trArgs("portal_payment_share", {
                            "orders": tile.orderCount === 1 ? qsTr("portal_order_count_one") : I18n.trArgs("portal_order_count", {
                                "count": String(tile.orderCount)
                            }),
                            "percent": tile.percentText
                        })
                        font: Theme.font(11)
                        color: Theme.textTertiary
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
