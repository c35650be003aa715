pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import app.core
import app.features.delivery

// One delivery or take-away order ("/delivery-order-detail?id="): its number, time and status,
// the customer, the lines and the payment, and, while it is open, cancelling it (after a
// question) or marking it delivered. A change that went through closes the screen, and the
// order lists read their orders again; a failed one leaves the order as shown and says why.
Item {
    id: page

    property string orderId
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property bool compact: Responsive.isCompactScreen(windowWidth)
    readonly property bool loading: detail.status === ActionStatus.Loading
    readonly property bool changing: detail.changeStatus === ActionStatus.Loading
    readonly property bool changed: detail.changeStatus === ActionStatus.Success

    objectName: "deliveryOrderDetailPage"
    Component.onCompleted: detail.load(page.orderId)
    onChangedChanged: {
        if (changed)
            Router.pop();
    }

    DeliveryOrderDetailCubit {
        id: detail
    }
    ActionToasts {
        status: detail.changeStatus
        errorMessage: detail.changeErrorMessage
        successText: detail.changeSuccessText
    }
    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    PageHeader {
        id: header

        objectName: "deliveryDetailHeader"
        x: page.compact ? 16 : 24
        width: parent.width - 2 * x
        title: detail.hasOrder ? detail.orderNumber : qsTr("pos_order_details")
        subtitle: detail.hasOrder ? detail.dateTime : page.loading ? qsTr("loading") : qsTr("pos_order_not_found")
        onBackClicked: Router.pop()

        DeliveryStatusBadge {
            objectName: "deliveryDetailStatus"
            visible: detail.hasOrder
            status: detail.orderStatus === "" ? "pending" : detail.orderStatus
            labelKey: status === "pending" ? "pos_status_pending_delivery" : "delivery_status_" + status
        }
    }
    Column {
        x: header.x
        y: header.y + header.height + 12
        width: header.width
        visible: !detail.hasOrder && page.loading
        spacing: 10

        Repeater {
            model: 5

            SharedShimmerBox {
                width: header.width
                height: 72
                radius: 16
            }
        }
    }
    Text {
        objectName: "deliveryDetailNotFound"
        anchors.centerIn: parent
        width: parent.width - 48
        visible: !detail.hasOrder && !page.loading
        horizontalAlignment: Text.AlignHCenter
        text: detail.errorMessage !== "" ? detail.errorMessage : qsTr("pos_order_not_found")
        font: Theme.font(15, 600)
        color: Theme.textSecondary
        wrapMode: Text.Wrap
    }
    Flickable {
        id: scroller

        anchors.top: header.bottom
        anchors.topMargin: 8
        anchors.bottom: actions.visible ? actions.top : parent.bottom
        width: parent.width
        visible: detail.hasOrder
        contentHeight: sections.height + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: sections

            x: header.x
            width: header.width
            spacing: 12

            DeliverySectionCard {
                width: parent.width
                title: qsTr("pos_section_customer")

                RowLayout {
                    width: parent.width
                    spacing: 12

                    Rectangle {
                        Layout.preferredWidth: 44
                        Layout.preferredHeight: 44
                        Layout.alignment: Qt.AlignTop
                        radius: 22
                        color: detail.avatarColor

                        Text {
                            anchors.centerIn: parent
                            text: detail.initials
                            font: Theme.font(15, 700)
                            color: Theme.onPrimary
                        }
                    }
                    Column {
                        Layout.fillWidth: true
                        spacing: 3

                        Text {
                            objectName: "deliveryDetailCustomer"
                            width: parent.width
                            text: detail.customerName
                            font: Theme.font(15, 700)
                            color: Theme.textPrimary
                            wrapMode: Text.Wrap
                        }
                        Text {
                            width: parent.width
                            visible: detail.customerPhone !== ""
                            text: detail.customerPhone
                            font: Theme.font(13)
                            color: Theme.textSecondary
                        }
                        Row {
                            width: parent.width
                            visible: detail.customerAddress !== ""
                            spacing: 4

                            AppIcon {
                                name: "location_on"
                                size: 16
                                color: Theme.textTertiary
                            }
                            Text {
                                width: parent.width - 20
                                text: detail.customerAddress
                                font: Theme.font(13)
                                color: Theme.textSecondary
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }
            }
            DeliverySectionCard {
                width: parent.width
                title: I18n.trArgs("pos_section_items", {
                    "count": detail.itemCount
                })

                Repeater {
                    model: detail.items

                    RowLayout {
                        id: line

                        required property string name
                        required property string priceText
                        required property string quantityText
                        required property string totalText

                        width: parent.width
                        spacing: 10

                        Rectangle {
                            Layout.preferredWidth: 8
                            Layout.preferredHeight: 8
                            radius: 4
                            color: Theme.primary
                        }
                        Column {
                            Layout.fillWidth: true

                            Text {
                                width: parent.width
                                text: line.name
                                font: Theme.font(14, 700)
                                color: Theme.textPrimary
                                wrapMode: Text.Wrap
                            }
                            Text {
                                text: line.priceText
                                font: Theme.font(12)
                                color: Theme.textSecondary
                            }
                        }
                        Text {
                            text: line.quantityText
                            font: Theme.font(13, 600)
                            color: Theme.textSecondary
                        }
                        Text {
                            Layout.preferredWidth: 80
                            horizontalAlignment: Text.AlignRight
                            text: line.totalText
                            font: Theme.font(14, 700)
                            color: Theme.textPrimary
                        }
                    }
                }
            }
            DeliverySectionCard {
                width: parent.width
                title: qsTr("pos_section_payment")

                Repeater {
                    model: [
                        {
                            "label": qsTr("pos_subtotal"),
                            "value": detail.subtotalText,
                            "tint": Theme.textPrimary,
                            "big": false
                        },
                        {
                            "label": qsTr("pos_gst"),
                            "value": detail.gstText,
                            "tint": Theme.warning,
                            "big": false
                        },
                        {
                            "label": qsTr("pos_total"),
                            "value": detail.totalText,
                            "tint": Theme.primary,
                            "big": true
                        },
                        {
                            "label": qsTr("pos_advance_paid"),
                            "value": detail.advanceText,
                            "tint": Theme.successAdaptive,
                            "big": false
                        }
                    ]

                    Item {
                        id: paymentRow

                        required property var modelData

                        width: parent.width
                        height: visible ? 24 : 0
                        visible: paymentRow.modelData.value !== ""

                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: paymentRow.modelData.label
                            font: Theme.font(paymentRow.modelData.big ? 15 : 13, paymentRow.modelData.big ? 800 : 500)
                            color: Theme.textSecondary
                        }
                        Text {
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: paymentRow.modelData.value
                            font: Theme.font(paymentRow.modelData.big ? 18 : 14, paymentRow.modelData.big ? 800 : 600)
                            color: paymentRow.modelData.tint
                        }
                    }
                }
            }
        }
    }
    Rectangle {
        id: actions

        anchors.bottom: parent.bottom
        width: parent.width
        height: 84
        visible: detail.hasOrder && detail.isOpen
        color: Theme.card

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.border
        }
        RowLayout {
            x: header.x
            width: header.width
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12

            VerticalActionButton {
                objectName: "deliveryDetailCancel"
                Layout.preferredWidth: 56
                Layout.preferredHeight: 56
                accentColor: Theme.error
                iconName: "close"
                text: qsTr("cancel")
                enabled: !page.changing
                onClicked: cancelDialog.open()
            }
            AppButton {
                objectName: "deliveryDetailDeliver"
                Layout.fillWidth: true
                Layout.preferredHeight: 56
                iconName: page.changing ? "" : "local_shipping"
                fillColor: Theme.primary
                text: page.changing ? qsTr("pos_saving") : qsTr("pos_mark_delivered")
                enabled: !page.changing
                onClicked: detail.markDelivered()
            }
        }
    }
    ConfirmDialog {
        id: cancelDialog

        namePrefix: "deliveryCancelDialog"
        title: qsTr("pos_cancel_order")
        message: qsTr("pos_cancel_order_confirm")
        declineText: qsTr("pos_no")
        confirmText: qsTr("pos_yes_cancel")
        onConfirmed: detail.cancelOrder()
    }
}
