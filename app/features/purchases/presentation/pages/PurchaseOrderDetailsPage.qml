pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.purchases

// One purchase order ("/purchase-order-details?id="): its grand total and status, how far it has
// arrived, the supplier, the lines with what each has received, the money and the status
// history; Receive opens the receive sheet while units are pending, Cancel asks first. A failed
// load shows the reason with Retry; a reload keeps the order shown until the new one arrives.
Item {
    id: page

    property string id
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property bool wide: !Responsive.isCompactScreen(windowWidth)
    readonly property real contentWidth: Math.min(width - (wide ? 48 : 32), 1200)

    objectName: "purchaseOrderDetailsPage"
    Component.onCompleted: details.load(page.id)

    PurchaseOrderDetailsCubit {
        id: details
    }
    ActionToasts {
        status: details.cancelStatus
        errorMessage: details.cancelErrorMessage
        successText: qsTr("po_cancel_success")
    }
    ConfirmDialog {
        id: cancelDialog

        namePrefix: "cancelOrderDialog"
        title: qsTr("po_cancel_confirm_title")
        message: qsTr("po_cancel_confirm_body")
        declineText: qsTr("cancel")
        confirmText: qsTr("po_cancel_order")
        confirmColor: Theme.alertRose
        onConfirmed: details.cancel()
    }
    ReceivePurchaseOrderSheet {
        id: receiveSheet

        order: details
        onReceived: details.refresh()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    PageHeader {
        id: header

        objectName: "purchaseOrderHeader"
        x: (page.width - page.contentWidth) / 2
        y: 8
        width: page.contentWidth
        title: details.poNumber
        subtitle: details.dateText
        backName: "purchaseOrderBack"
        onBackClicked: Router.pop()
    }
    Flickable {
        id: scroll

        objectName: "purchaseOrderScroll"
        anchors.top: header.bottom
        anchors.topMargin: 8
        anchors.bottom: actionBar.top
        width: page.width
        contentHeight: body.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: {
            if (scroll.verticalOvershoot < -70)
                details.refresh();
        }

        Column {
            id: body

            x: (page.width - page.contentWidth) / 2
            width: page.contentWidth
            spacing: 16

            PurchaseOrderDetailSkeleton {
                objectName: "purchaseOrderSkeleton"
                width: parent.width
                visible: details.loadStatus === ActionStatus.Loading && !details.hasOrder
                wide: page.wide
            }
            PurchaseLoadError {
                objectName: "purchaseOrderLoadError"
                width: parent.width
                visible: details.loadStatus !== ActionStatus.Loading && !details.hasOrder
                title: qsTr("po_load_failed")
                message: details.loadErrorMessage
                onRetry: details.load(page.id)
            }
            // The hero: grand total, status, fulfilment and the order's facts.
            Rectangle {
                width: parent.width
                visible: details.hasOrder
                height: hero.implicitHeight + 32
                radius: 18
                color: Theme.card
                border.width: 1
                border.color: Theme.border

                Column {
                    id: hero

                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 12

                    Item {
                        width: parent.width
                        height: Math.max(totalColumn.implicitHeight, statusBadge.height)

                        Column {
                            id: totalColumn

                            spacing: 2

                            Text {
                                text: qsTr("po_grand_total")
                                font: Theme.font(12, 600)
                                color: Theme.textSecondary
                            }
                            Text {
                                objectName: "purchaseOrderGrandTotal"
                                text: details.grandTotalText
                                font: Theme.font(page.wide ? 30 : 26, 800)
                                color: Theme.primary
                            }
                        }
                        PurchaseStatusBadge {
                            id: statusBadge

                            objectName: "purchaseOrderStatusBadge"
                            anchors.right: parent.right
                            status: details.status
                            text: details.statusText
                        }
                    }
                    Rectangle {
                        width: parent.width
                        visible: details.status !== "cancelled"
                        height: fulfilment.implicitHeight + 24
                        radius: 12
                        color: Theme.surfaceMuted

                        Column {
                            id: fulfilment

                            x: 12
                            y: 12
                            width: parent.width - 24
                            spacing: 6

                            Item {
                                width: parent.width
                                height: 20

                                Text {
                                    text: qsTr("po_fulfillment")
                                    font: Theme.font(13, 700)
                                    color: Theme.textPrimary
                                }
                                Text {
                                    objectName: "purchaseOrderPercent"
                                    anchors.right: parent.right
                                    text: details.percentText
                                    font: Theme.font(13, 800)
                                    color: details.complete ? Theme.onSuccessContainer : Theme.primary
                                }
                            }
                            Rectangle {
                                width: parent.width
                                height: 6
                                radius: 3
                                color: Theme.withAlpha(Theme.textTertiary, 0.25)

                                Rectangle {
                                    width: parent.width * details.progress
                                    height: parent.height
                                    radius: 3
                                    color: details.complete ? Theme.onSuccessContainer : Theme.primary
                                }
                            }
                            Text {
                                text: details.itemsReceivedText
                                font: Theme.font(12, 500)
                                color: Theme.textSecondary
                            }
                            Text {
                                objectName: "purchaseOrderUnitsPending"
                                visible: text !== ""
                                text: details.unitsPendingText
                                font: Theme.font(12, 500)
                                color: Theme.textSecondary
                            }
                        }
                    }
                    Flow {
                        width: parent.width
                        spacing: 8

                        Repeater {
                            model: [
                                {
                                    "icon": "calendar_today",
                                    "text": details.dateText
                                },
                                {
                                    "icon": "storefront",
                                    "text": details.supplierName
                                },
                                {
                                    "icon": "inventory_2",
                                    "text": details.itemCountText
                                }
                            ]

                            Rectangle {
                                id: chip

                                required property var modelData

                                width: chipRow.implicitWidth + 20
                                height: 30
                                radius: 15
                                color: Theme.surfaceMuted

                                Row {
                                    id: chipRow

                                    anchors.centerIn: parent
                                    spacing: 6

                                    AppIcon {
                                        anchors.verticalCenter: parent.verticalCenter
                                        name: chip.modelData.icon
                                        size: 14
                                        color: Theme.primary
                                    }
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: chip.modelData.text
                                        font: Theme.font(12, 600)
                                        color: Theme.textPrimary
                                    }
                                }
                            }
                        }
                    }
                }
            }
            Grid {
                width: parent.width
                visible: details.hasOrder
                columns: page.wide ? 2 : 1
                columnSpacing: 16
                rowSpacing: 16

                Column {
                    width: page.wide ? (parent.width - 16) * 0.6 : parent.width
                    spacing: 16

                    PurchaseSectionCard {
                        width: parent.width
                        iconName: "storefront"
                        title: qsTr("po_supplier_info")

                        Text {
                            text: details.supplierName
                            font: Theme.font(15, 700)
                            color: Theme.textPrimary
                        }
                        Text {
                            text: qsTr("po_supplier_id") + ": " + details.supplierId
                            font: Theme.font(12, 500)
                            color: Theme.textSecondary
                        }
                    }
                    PurchaseSectionCard {
                        width: parent.width
                        iconName: "inventory_2"
                        title: details.itemCountText
                        trailing: details.status === "cancelled" ? "" : details.receivedCounterText

                        Repeater {
                            model: details.lines

                            PurchaseLineTile {
                                width: parent ? parent.width : 0
                                fulfilment: true
                            }
                        }
                    }
                    PurchaseSectionCard {
                        width: parent.width
                        visible: page.wide && details.timeline.count > 0
                        iconName: "timeline"
                        title: qsTr("po_timeline")

                        PurchaseTimeline {
                            width: parent ? parent.width : 0
                            model: details.timeline
                        }
                    }
                }
                Column {
                    width: page.wide ? (parent.width - 16) * 0.4 : parent.width
                    spacing: 16

                    PurchaseSummaryPanel {
                        width: parent.width
                        compact: !page.wide
                        subtotalText: details.subtotalText
                        taxText: details.taxText
                        discountText: details.discountText
                        grandTotalText: details.grandTotalText
                    }
                    PurchaseSectionCard {
                        width: parent.width
                        visible: !page.wide && details.timeline.count > 0
                        iconName: "timeline"
                        title: qsTr("po_timeline")

                        PurchaseTimeline {
                            width: parent ? parent.width : 0
                            model: details.timeline
                        }
                    }
                }
            }
        }
    }
    Rectangle {
        id: actionBar

        readonly property bool shown: details.canReceive || details.canCancel

        anchors.bottom: parent.bottom
        width: page.width
        height: shown ? 76 : 0
        visible: shown
        color: Theme.card
        border.width: 1
        border.color: Theme.border

        Row {
            x: (page.width - page.contentWidth) / 2
            width: page.contentWidth
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12

            readonly property real buttonWidth: details.canReceive && details.canCancel ? (width - spacing) / 2 : width

            AppButton {
                objectName: "purchaseOrderCancel"
                width: parent.buttonWidth
                visible: details.canCancel
                enabled: details.cancelStatus !== ActionStatus.Loading
                variant: "outlined"
                accentColor: Theme.alertRose
                iconName: "cancel"
                text: qsTr("po_cancel_order")
                onClicked: cancelDialog.open()
            }
            AppButton {
                objectName: "purchaseOrderReceive"
                width: parent.buttonWidth
                visible: details.canReceive
                // The sheet starts from the pending units shown: not before a refresh has brought
                // the order's new state.
                enabled: details.loadStatus !== ActionStatus.Loading
                iconName: "inventory_2"
                text: qsTr("po_receive_order")
                onClicked: receiveSheet.open()
            }
        }
    }
}
