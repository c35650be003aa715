import QtQuick
import app.core

// One line of a transfer: the product's name over its SKU, the quantity with its unit at the
// right, and under them the requested, sent and received quantities the line carries.
Column {
    id: tile

    required property string productId
    required property string name
    required property string sku
    required property string quantityText
    required property string requestedText
    required property string sentText
    required property string receivedText

    objectName: "transferItem_" + productId
    spacing: 4

    Rectangle {
        width: tile.width
        height: 1
        color: Theme.divider
    }
    Item {
        width: tile.width
        height: Math.max(names.implicitHeight, quantity.implicitHeight)

        Column {
            id: names

            width: parent.width - quantity.implicitWidth - 12
            spacing: 2

            Text {
                width: parent.width
                text: tile.name
                font: Theme.font(14, 700)
                color: Theme.textPrimary
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                text: I18n.trArgs("transfer_sku", {
                    "code": tile.sku
                })
                font: Theme.font(12)
                color: Theme.textSecondary
                elide: Text.ElideRight
            }
        }
        Text {
            id: quantity

            objectName: "transferItemQuantity_" + tile.productId
            anchors.right: parent.right
            text: tile.quantityText
            font: Theme.font(14, 700)
            color: Theme.primary
        }
    }
    Row {
        spacing: 16
        visible: tile.requestedText !== "" || tile.sentText !== "" || tile.receivedText !== ""

        Text {
            visible: tile.requestedText !== ""
            text: tile.requestedText
            font: Theme.font(12)
            color: Theme.textSecondary
        }
        Text {
            visible: tile.sentText !== ""
            text: tile.sentText
            font: Theme.font(12)
            color: Theme.textSecondary
        }
        Text {
            objectName: "transferItemReceived_" + tile.productId
            visible: tile.receivedText !== ""
            text: tile.receivedText
            font: Theme.font(12)
            color: Theme.textSecondary
        }
    }
}
