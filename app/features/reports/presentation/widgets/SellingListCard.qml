import QtQuick
import app.core

// One product of the selling list: its rank (a medal for the best seller of the top list), the
// name, SKU and category, its stock, and at the right the revenue, the quantity sold and the
// orders. It shrinks a little while pressed.
CardFrame {
    id: card

    required property string productId
    required property string name
    required property string subtitle
    required property int stock
    required property string stockText
    required property string revenueText
    required property string quantityText
    required property int orderCount
    required property int rank
    property bool topList: true
    readonly property color accent: Theme.primary
    readonly property color amber: Theme.warning
    readonly property color listTone: topList ? accent : amber

    objectName: "sellingCard_" + productId
    height: 94
    border.width: rank === 1 ? 1.5 : 1
    border.color: rank === 1 ? accent : Theme.borderSubtle
    scale: press.pressed ? 0.97 : 1

    Behavior on scale {
        NumberAnimation {
            duration: 120
        }
    }

    Rectangle {
        id: badge

        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 38
        height: 38
        radius: card.rank === 1 && card.topList ? 10 : 19
        color: card.rank === 1 && card.topList ? card.accent : Theme.withAlpha(card.listTone, 0.14)

        AppIcon {
            anchors.centerIn: parent
            visible: card.rank === 1 && card.topList
            // Hidden texts are left empty: a text is laid out whether shown or not.
            name: card.rank === 1 && card.topList ? "military_tech" : ""
            size: 22
            color: Theme.onPrimary
        }
        Text {
            objectName: "sellingRank_" + card.productId
            anchors.centerIn: parent
            visible: !(card.rank === 1 && card.topList)
            text: card.rank
            font: Theme.font(13, 800)
            color: card.listTone
        }
    }
    Column {
        anchors.left: badge.right
        anchors.leftMargin: 12
        anchors.right: figures.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Text {
            width: parent.width
            text: card.name
            elide: Text.ElideRight
            maximumLineCount: 1
            font: Theme.font(14, 700)
            color: Theme.textPrimary
        }
        Text {
            width: parent.width
            text: card.subtitle
            elide: Text.ElideRight
            maximumLineCount: 1
            font: Theme.font(11, 500)
            color: Theme.textSecondary
        }
        Rectangle {
            readonly property color tone: card.stock === 0 ? Theme.danger : card.amber

            visible: card.stock !== 2
            width: chipText.implicitWidth + 12
            height: 18
            radius: 9
            color: Theme.withAlpha(tone, 0.12)

            Text {
                id: chipText

                anchors.centerIn: parent
                text: card.stock === 2 ? "" : card.stock === 0 ? qsTr("selling_out_of_stock") : I18n.trArgs("selling_low_stock", {
                    "stock": card.stockText
                })
                font: Theme.font(10, 700)
                color: parent.tone
            }
        }
        Text {
            visible: card.stock === 2
            text: card.stock === 2 ? I18n.trArgs("selling_in_stock", {
                "stock": card.stockText
            }) : ""
            font: Theme.font(11, 500)
            color: Theme.textSecondary
        }
    }
    Column {
        id: figures

        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Text {
            objectName: "sellingRevenue_" + card.productId
            anchors.right: parent.right
            text: card.revenueText
            font: Theme.font(15, 900)
            color: Theme.textPrimary
        }
        Rectangle {
            anchors.right: parent.right
            width: quantity.implicitWidth + 12
            height: 20
            radius: 10
            color: Theme.withAlpha(card.listTone, 0.12)

            Text {
                id: quantity

                objectName: "sellingQuantity_" + card.productId
                anchors.centerIn: parent
                text: card.quantityText
                font: Theme.font(11, 700)
                color: card.listTone
            }
        }
        Text {
            objectName: "sellingOrders_" + card.productId
            anchors.right: parent.right
            text: I18n.countText(card.orderCount, "selling_one_order", "selling_n_orders")
            font: Theme.font(11, 500)
            color: Theme.textSecondary
        }
    }
    TapHandler {
        id: press
    }
}
