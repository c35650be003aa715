pragma ComponentBehavior: Bound
import QtQuick
import app.core

// The customer's top shops or top products in the order given, each with its rank: shops on a
// rounded square of their colour with their orders, products on an indigo circle with their
// category and how often they were bought.
CustomerPortalCard {
    id: card

    required property KeyedListModel rows
    property bool products: false
    readonly property color headerTint: products ? Theme.success : Theme.violet

    Row {
        spacing: 8

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: card.products ? "shopping_basket" : "store"
            size: 20
            color: card.headerTint
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: card.products ? qsTr("portal_top_products") : qsTr("portal_top_shops")
            font: Theme.font(15, 700)
            color: Theme.textPrimary
        }
    }
    Repeater {
        model: card.rows

        Item {
            id: entry

            required property int rank
            required property string name
            required property string category
            required property int timesBought
            required property int orderCount
            required property string spentText
            required property color color
            readonly property color badgeTint: card.products ? Theme.primary : color

            width: card.width - 32
            height: 44

            Rectangle {
                id: badge

                anchors.verticalCenter: parent.verticalCenter
                width: 36
                height: 36
                radius: card.products ? 18 : 10
                color: Theme.withAlpha(entry.badgeTint, card.products ? 0.1 : 0.15)

                Text {
                    anchors.centerIn: parent
                    text: "#" + entry.rank
                    font: Theme.font(12, 800)
                    color: entry.badgeTint
                }
            }
            Column {
                anchors.left: badge.right
                anchors.leftMargin: 12
                anchors.right: spent.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                Text {
                    width: parent.width
                    text: entry.name
                    font: Theme.font(13, 600)
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    text: card.products ? I18n.trArgs("portal_times_bought", {
                        "label": entry.category,
                        "count": String(entry.timesBought)
                    }) : entry.orderCount === 1 ? qsTr("portal_order_count_one") : I18n.trArgs("portal_order_count", {
                        "count": String(entry.orderCount)
                    })
                    font: Theme.font(11)
                    color: Theme.textTertiary
                    elide: Text.ElideRight
                }
            }
            Text {
                id: spent

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: entry.spentText
                font: Theme.font(13, 700)
                color: Theme.textPrimary
            }
        }
    }
}
