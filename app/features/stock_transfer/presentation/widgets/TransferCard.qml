import QtQuick
import app.core

// One transfer of a transfer list: its number with the status badge, "From" and "To" with the
// two shops, and the lines, quantity and date. The whole card opens the transfer.
CardFrame {
    id: card

    required property string transferId
    required property string number
    required property string status
    required property string fromShopName
    required property string toShopName
    required property string itemsText
    required property string dateText

    signal opened(string transferId)

    objectName: "transferCard_" + transferId
    border.color: hover.hovered ? Theme.primary : Theme.border
    scale: tap.pressed ? 0.98 : 1

    Behavior on scale {
        NumberAnimation {
            duration: 90
        }
    }

    Column {
        anchors.fill: parent
        anchors.margins: 14
        spacing: 10

        Item {
            width: parent.width
            height: Math.max(numberText.implicitHeight, badge.implicitHeight)

            Text {
                id: numberText

                objectName: "transferCardNumber"
                anchors.left: parent.left
                anchors.right: badge.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: card.number
                font: Theme.font(15, 800)
                color: Theme.primary
                elide: Text.ElideRight
            }
            TransferStatusBadge {
                id: badge

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                status: card.status
            }
        }
        Row {
            width: parent.width
            spacing: 8

            TransferShopName {
                width: (parent.width - arrow.width - 16) / 2
                caption: qsTr("transfer_from")
                name: card.fromShopName
            }
            AppIcon {
                id: arrow

                anchors.verticalCenter: parent.verticalCenter
                name: "arrow_forward"
                size: 18
                color: Theme.textTertiary
            }
            TransferShopName {
                width: (parent.width - arrow.width - 16) / 2
                caption: qsTr("transfer_to")
                name: card.toShopName
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.divider
        }
        Item {
            width: parent.width
            height: itemsRow.height

            Row {
                id: itemsRow

                spacing: 6

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "inventory_2"
                    size: 16
                    color: Theme.textSecondary
                }
                Text {
                    objectName: "transferCardItems"
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.itemsText
                    font: Theme.font(13, 600)
                    color: Theme.textSecondary
                }
            }
            Text {
                anchors.right: parent.right
                anchors.verticalCenter: itemsRow.verticalCenter
                text: card.dateText
                font: Theme.font(12, 500)
                color: Theme.textTertiary
            }
        }
    }
    HoverHandler {
        id: hover
    }
    TapHandler {
        id: tap

        onTapped: card.opened(card.transferId)
    }
}
