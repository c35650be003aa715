pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.customer_portal

// A shop's page in the portal: its products with the quantity in the cart, and while the cart
// holds something the checkout bar (cash on delivery or online, the address, the count and the
// total with GST, Place Order). A placed order is announced with View; the page stays for the
// next order. A failed load shows its error with Retry.
Rectangle {
    id: page

    // A CustomerShop from CustomerShopsCubit.shop().
    required property var shop
    property real maxWidth: 760
    readonly property real sideX: Math.max(16, (width - maxWidth) / 2)
    readonly property color accent: Theme.primary

    signal backClicked
    signal orderPlaced
    signal viewOrder(customerOrderDetail order)

    objectName: "customerShopDetailPage"
    color: Theme.background
    focus: true
    Keys.onEscapePressed: page.backClicked()
    Component.onCompleted: detail.open(page.shop)

    CustomerShopDetailCubit {
        id: detail

        onOrderPlaced: page.orderPlaced()
    }
    PageHeader {
        id: header

        objectName: "portalShopHeader"
        x: page.sideX
        y: 8
        width: page.width - 2 * x
        title: detail.shopName
        subtitle: detail.shopAddress
        backName: "portalShopBack"
        onBackClicked: page.backClicked()
    }
    ListPage {
        anchors.top: header.bottom
        anchors.topMargin: 12
        anchors.bottom: checkout.visible ? checkout.top : placed.visible ? placed.top : parent.bottom
        width: parent.width
        centred: true
        body: detail.body
        namePrefix: "portalShop"
        errorText: detail.loadErrorMessage
        onRetry: detail.retry()

        skeleton: CustomerListSkeleton {
            x: page.sideX
            width: page.width - 2 * page.sideX
            blockHeight: 58
        }

        Text {
            id: productsHeading

            x: page.sideX
            text: qsTr("portal_products")
            font: Theme.font(15, 700)
            color: Theme.textPrimary
        }
        ListView {
            id: productList

            objectName: "portalShopProducts"
            anchors.top: productsHeading.bottom
            anchors.topMargin: 10
            anchors.bottom: parent.bottom
            width: parent.width
            leftMargin: page.sideX
            rightMargin: page.sideX
            bottomMargin: 16
            clip: true
            spacing: 10
            model: detail.products

            delegate: Rectangle {
                id: tile

                required property string productId
                required property string name
                required property string detailText
                required property bool outOfStock
                required property string quantityText

                objectName: "portalProduct_" + productId
                width: productList.width - 2 * page.sideX
                height: tileColumn.implicitHeight + 24
                radius: 14
                color: Theme.card
                border.width: 1
                border.color: Theme.border

                Column {
                    id: tileColumn

                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - (stepper.visible ? stepper.width : 0) - 36
                    spacing: 3

                    Text {
                        width: parent.width
                        text: tile.name
                        font: Theme.font(14, 700)
                        color: Theme.textPrimary
                        wrapMode: Text.Wrap
                    }
                    Text {
                        width: parent.width
                        text: tile.detailText
                        font: Theme.font(12)
                        color: Theme.textSecondary
                        elide: Text.ElideRight
                    }
                    Text {
                        visible: tile.outOfStock
                        text: qsTr("portal_out_of_stock")
                        font: Theme.font(12, 600)
                        color: Theme.alertRose
                    }
                }
                Row {
                    id: stepper

                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !tile.outOfStock
                    spacing: 8

                    IconButton {
                        objectName: "portalMinus_" + tile.productId
                        width: 32
                        height: 32
                        radius: 8
                        iconName: "remove"
                        iconSize: 18
                        iconColor: page.accent
                        restColor: Theme.withAlpha(page.accent, 0.1)
                        tip: qsTr("portal_decrease")
                        onClicked: detail.decrementProduct(tile.productId)
                    }
                    Text {
                        objectName: "portalQuantity_" + tile.productId
                        width: 28
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignHCenter
                        text: tile.quantityText
                        font: Theme.font(14, 700)
                        color: Theme.textPrimary
                    }
                    IconButton {
                        objectName: "portalPlus_" + tile.productId
                        width: 32
                        height: 32
                        radius: 8
                        iconName: "add"
                        iconSize: 18
                        iconColor: page.accent
                        restColor: Theme.withAlpha(page.accent, 0.1)
                        tip: qsTr("portal_increase")
                        onClicked: detail.incrementProduct(tile.productId)
                    }
                }
            }
        }
    }
    Rectangle {
        id: placed

        objectName: "portalOrderPlaced"
        anchors.bottom: checkout.visible ? checkout.top : parent.bottom
        anchors.bottomMargin: 12
        x: page.sideX
        width: page.width - 2 * page.sideX
        height: 52
        radius: 12
        color: Theme.success
        visible: detail.placedOrderNumber !== ""

        Text {
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.right: placedActions.left
            anchors.verticalCenter: parent.verticalCenter
            text: I18n.trArgs("portal_order_placed", {
                "number": detail.placedOrderNumber
            })
            font: Theme.font(14, 700)
            color: Theme.onPrimary
            elide: Text.ElideRight
        }
        Row {
            id: placedActions

            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter

            AppButton {
                objectName: "portalViewPlaced"
                variant: "text"
                accentColor: Theme.onPrimary
                text: qsTr("portal_view")
                onClicked: page.viewOrder(detail.placedOrder)
            }
            IconButton {
                objectName: "portalDismissPlaced"
                anchors.verticalCenter: parent.verticalCenter
                width: 36
                height: 36
                iconName: "close"
                iconSize: 18
                iconColor: Theme.onPrimary
                tip: qsTr("portal_close")
                onClicked: detail.dismissPlacedOrder()
            }
        }
    }
    Rectangle {
        id: checkout

        objectName: "portalCheckout"
        anchors.bottom: parent.bottom
        width: parent.width
        height: checkoutColumn.implicitHeight + 28
        visible: detail.hasCartItems
        color: Theme.card
        border.width: 1
        border.color: Theme.border

        Column {
            id: checkoutColumn

            x: page.sideX
            y: 14
            width: page.width - 2 * page.sideX
            spacing: 10

            Row {
                width: parent.width
                spacing: 10

                Repeater {
                    model: [false, true]

                    Rectangle {
                        id: payment

                        required property bool modelData
                        readonly property bool selected: detail.payOnline === modelData

                        objectName: modelData ? "portalPayOnline" : "portalPayCod"
                        width: (parent.width - 10) / 2
                        height: 40
                        radius: 12
                        color: selected ? Theme.withAlpha(page.accent, 0.08) : "transparent"
                        border.width: selected ? 2 : 1
                        border.color: selected ? page.accent : Theme.border

                        Text {
                            anchors.centerIn: parent
                            text: payment.modelData ? qsTr("portal_pay_online") : qsTr("portal_cod")
                            font: Theme.font(13, payment.selected ? 700 : 500)
                            color: payment.selected ? page.accent : Theme.textPrimary
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: detail.setPayOnline(payment.modelData)
                        }
                    }
                }
            }
            Text {
                width: parent.width
                visible: detail.deliveryAddress !== ""
                text: I18n.trArgs("portal_deliver_to", {
                    "label": detail.deliveryAddress
                })
                font: Theme.font(12)
                color: Theme.textSecondary
                elide: Text.ElideRight
            }
            Text {
                objectName: "portalOrderError"
                width: parent.width
                visible: text !== ""
                text: !detail.isShopOpen ? qsTr("portal_shop_closed") : detail.orderErrorMessage
                font: Theme.font(12, 600)
                color: Theme.alertRose
                wrapMode: Text.Wrap
            }
            Item {
                width: parent.width
                height: placeButton.height

                Column {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter

                    Text {
                        objectName: "portalCartCount"
                        text: detail.cartItemCount === 1 ? qsTr("portal_cart_count_one") : I18n.trArgs("portal_cart_count", {
                            "count": String(detail.cartItemCount)
                        })
                        font: Theme.font(12)
                        color: Theme.textSecondary
                    }
                    Text {
                        objectName: "portalCartTotal"
                        text: detail.cartTotalText
                        font: Theme.font(20, 800)
                        color: Theme.textPrimary
                    }
                }
                AppButton {
                    id: placeButton

                    objectName: "portalPlaceOrder"
                    anchors.right: parent.right
                    width: Math.max(implicitWidth, 150)
                    fillColor: page.accent
                    enabled: detail.canPlaceOrder
                    text: detail.orderStatus === ActionStatus.Loading ? "" : qsTr("portal_place_order")
                    onClicked: detail.placeOrder()

                    BusySpinner {
                        anchors.centerIn: parent
                        width: 18
                        height: 18
                        visible: detail.orderStatus === ActionStatus.Loading
                    }
                }
            }
        }
    }
}
