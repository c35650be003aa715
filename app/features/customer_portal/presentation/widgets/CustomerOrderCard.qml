import QtQuick
import app.core

// One order of the orders tab, tappable as a whole: the shop and number with the status, the
// items, and the date with the payment and the total.
Rectangle {
    id: card

    required property string orderId
    required property string orderNumber
    required property string shopName
    required property color shopColor
    required property string statusName
    required property string statusKey
    required property string firstItem
    required property int moreItems
    required property string dateText
    required property string paymentKey
    required property string totalText

    signal clicked(string orderId)

    objectName: "portalOrder_" + orderNumber
    implicitHeight: column.implicitHeight + 28
    radius: 16
    color: tap.pressed ? Theme.surfaceMuted : Theme.card
    border.width: 1
    border.color: Theme.border

    Column {
        id: column

        x: 14
        y: 14
        width: card.width - 28
        spacing: 10

        Row {
            width: parent.width
            spacing: 12

            CustomerShopTile {
                id: tile

                shopColor: card.shopColor
            }
            Column {
                width: parent.width - tile.width - pill.width - 24
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                Text {
                    width: parent.width
                    text: card.shopName
                    font: Theme.font(15, 700)
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    text: card.orderNumber
                    font: Theme.font(12, 500)
                    color: Theme.textTertiary
                    elide: Text.ElideRight
                }
            }
            CustomerStatusPill {
                id: pill

                anchors.verticalCenter: parent.verticalCenter
                statusName: card.statusName
                statusKey: card.statusKey
            }
        }
        Text {
            width: parent.width
            text: card.firstItem === "" ? qsTr("portal_no_items") : card.moreItems === 0 ? card.firstItem : I18n.trArgs("portal_items_more", {
                "name": card.firstItem,
                "count": String(card.moreItems)
            })
            font: Theme.font(13)
            color: Theme.textSecondary
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Item {
            width: parent.width
            height: total.implicitHeight

            Text {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: card.dateText
                font: Theme.font(12)
                color: Theme.textTertiary
            }
            Row {
                anchors.right: parent.right
                spacing: 10

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: I18n.tr(card.paymentKey)
                    font: Theme.font(12, 500)
                    color: Theme.textSecondary
                }
                Text {
                    id: total

                    text: card.totalText
                    font: Theme.font(15, 800)
                    color: Theme.textPrimary
                }
            }
        }
    }
    MouseArea {
        id: tap

        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: card.clicked(card.orderId)
    }
}
