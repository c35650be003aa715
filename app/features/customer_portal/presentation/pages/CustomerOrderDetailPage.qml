pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.customer_portal

// One order of the customer as it was opened: the shop with the status, the items, the money,
// the payment, the date and the delivery address.
Rectangle {
    id: page

    required property customerOrderDetail order
    property real maxWidth: 760

    signal backClicked

    objectName: "customerOrderDetailPage"
    color: Theme.background
    focus: true
    Keys.onEscapePressed: page.backClicked()

    PageHeader {
        id: header

        objectName: "portalOrderHeader"
        x: Math.max(16, (page.width - page.maxWidth) / 2)
        y: 8
        width: page.width - 2 * x
        title: page.order.orderNumber
        backName: "portalOrderBack"
        onBackClicked: page.backClicked()
    }
    Flickable {
        anchors.top: header.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentHeight: content.height + 32

        Column {
            id: content

            x: header.x
            width: header.width
            spacing: 14

            CustomerPortalCard {
                width: parent.width

                Row {
                    width: parent.width
                    spacing: 12

                    CustomerShopTile {
                        id: tile

                        shopColor: page.order.shopColor
                    }
                    Column {
                        width: parent.width - tile.width - pill.width - 24
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2

                        Text {
                            width: parent.width
                            text: page.order.shopName
                            font: Theme.font(15, 700)
                            color: Theme.textPrimary
                            elide: Text.ElideRight
                        }
                        Text {
                            width: parent.width
                            text: page.order.shopAddress
                            font: Theme.font(12)
                            color: Theme.textTertiary
                            wrapMode: Text.Wrap
                        }
                    }
                    CustomerStatusPill {
                        id: pill

                        objectName: "portalOrderStatus"
                        anchors.verticalCenter: parent.verticalCenter
                        statusName: page.order.statusName
                        statusKey: page.order.statusKey
                    }
                }
            }
            Text {
                text: qsTr("portal_items")
                font: Theme.font(15, 700)
                color: Theme.textPrimary
            }
            Repeater {
                model: page.order.itemNames

                Rectangle {
                    id: line

                    required property string modelData
                    required property int index

                    width: content.width
                    height: lineColumn.implicitHeight + 24
                    radius: 12
                    color: Theme.card
                    border.width: 1
                    border.color: Theme.border

                    Column {
                        id: lineColumn

                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - lineTotal.width - 36
                        spacing: 2

                        Text {
                            width: parent.width
                            text: line.modelData
                            font: Theme.font(14, 600)
                            color: Theme.textPrimary
                            wrapMode: Text.Wrap
                        }
                        Text {
                            objectName: "portalOrderLineQuantity_" + line.index
                            text: page.order.itemQuantityTexts[line.index]
                            font: Theme.font(12)
                            color: Theme.textTertiary
                        }
                    }
                    Text {
                        id: lineTotal

                        objectName: "portalOrderLineTotal_" + line.index
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: page.order.itemLineTotalTexts[line.index]
                        font: Theme.font(14, 700)
                        color: Theme.textPrimary
                    }
                }
            }
            CustomerPortalCard {
                width: parent.width
                spacing: 4

                CustomerSummaryRow {
                    width: parent.width
                    label: qsTr("portal_subtotal")
                    value: page.order.subtotalText
                }
                CustomerSummaryRow {
                    width: parent.width
                    label: qsTr("portal_gst")
                    value: page.order.gstText
                }
                CustomerSummaryRow {
                    objectName: "portalOrderTotal"
                    width: parent.width
                    label: qsTr("portal_total")
                    value: page.order.totalText
                    emphasised: true
                }
                Rectangle {
                    width: parent.width
                    height: 1
                    color: Theme.divider
                }
                CustomerSummaryRow {
                    width: parent.width
                    label: qsTr("portal_payment")
                    value: I18n.tr(page.order.paymentKey)
                }
                CustomerSummaryRow {
                    width: parent.width
                    label: qsTr("portal_ordered_on")
                    value: page.order.dateText
                }
                CustomerSummaryRow {
                    width: parent.width
                    label: qsTr("portal_delivery")
                    value: page.order.deliveryAddress
                }
            }
        }
    }
}
