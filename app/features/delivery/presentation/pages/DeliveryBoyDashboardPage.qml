pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import app.core
import app.features.delivery
import app.features.pos

// The home of the delivery staff ("/delivery-dashboard"): a greeting with their shop, the three
// counts, a search over the orders waiting for pick-up, and the sections of their orders in
// progress, the orders waiting at the shop and their newest delivered ones. A pick-up or a
// delivery is confirmed first and sent once; a failure is told and the lists stay as they were.
Rectangle {
    id: page

    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property bool compact: Responsive.isCompactScreen(windowWidth)
    readonly property real margin: compact ? 16 : 24
    readonly property string shopLabel: dashboard.shopName !== "" ? dashboard.shopName : qsTr("delivery_your_shop")
    property string pendingOrderId
    property string pendingOrderNumber

    objectName: "deliveryDashboardPage"
    color: Theme.background
    Component.onCompleted: dashboard.loadDashboard()

    DeliveryBoyDashboardCubit {
        id: dashboard
    }
    // A failed load over the orders on show is told; without them the page shows the error.
    ActionToasts {
        status: dashboard.hasStats ? dashboard.status : ActionStatus.Initial
        errorMessage: dashboard.errorMessage
    }
    ActionToasts {
        status: dashboard.actionStatus
        errorMessage: dashboard.actionErrorMessage
        successText: dashboard.actionSuccessText
    }
    component OrderSection: Column {
        id: section

        required property KeyedListModel orders
        required property string mode

        width: parent ? parent.width : 0
        spacing: 10

        Repeater {
            model: section.orders

            DeliveryOrderCard {
                width: section.width
                mode: section.mode
                actionsEnabled: dashboard.actionStatus !== ActionStatus.Loading
                onViewClicked: id => Router.push("/delivery-order-detail?id=" + encodeURIComponent(id))
                onPickClicked: (id, number) => {
                    page.pendingOrderId = id;
                    page.pendingOrderNumber = number;
                    pickDialog.open();
                }
                onDeliverClicked: (id, number, customer) => {
                    page.pendingOrderId = id;
                    page.pendingOrderNumber = number;
                    deliverDialog.message = I18n.trArgs("delivery_deliver_confirm", {
                        "order": number,
                        "customer": customer
                    });
                    deliverDialog.open();
                }
            }
        }
    }

    Flickable {
        id: scroller

        anchors.fill: parent
        contentHeight: content.height + 48
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: {
            if (scroller.verticalOvershoot < -70)
                dashboard.refresh();
        }

        Column {
            id: content

            x: page.margin
            y: 16
            width: page.width - 2 * page.margin
            spacing: 16

            Item {
                width: parent.width
                height: Math.max(greeting.height, 48)

                Column {
                    id: greeting

                    anchors.left: parent.left
                    anchors.right: actions.left
                    anchors.rightMargin: 8
                    spacing: 4

                    Text {
                        objectName: "deliveryGreeting"
                        width: parent.width
                        text: I18n.trArgs("delivery_hello", {
                            "name": dashboard.userName.split(" ")[0]
                        })
                        font: Theme.font(22, 800)
                        color: Theme.textPrimary
                        elide: Text.ElideRight
                    }
                    Row {
                        spacing: 6

                        AppIcon {
                            name: "storefront"
                            size: 16
                            color: Theme.textSecondary
                        }
                        Text {
                            text: page.shopLabel
                            font: Theme.font(13, 600)
                            color: Theme.textSecondary
                        }
                    }
                    Text {
                        width: parent.width
                        text: qsTr("delivery_summary_subtitle")
                        font: Theme.font(13)
                        color: Theme.textTertiary
                        wrapMode: Text.Wrap
                    }
                }
                Row {
                    id: actions

                    anchors.right: parent.right
                    spacing: 8

                    AppButton {
                        objectName: "deliveryLanguage"
                        variant: "outlined"
                        iconName: "language"
                        text: qsTr("language_name")
                        leftPadding: 12
                        rightPadding: 12
                        onClicked: I18n.toggleLanguage()
                    }
                    Rectangle {
                        objectName: "deliveryAvatar"
                        width: 44
                        height: 44
                        radius: 22
                        color: Theme.primary

                        Text {
                            anchors.centerIn: parent
                            text: dashboard.userName !== "" ? dashboard.userName.charAt(0).toUpperCase() : "D"
                            font: Theme.font(18, 800)
                            color: Theme.onPrimary
                        }
                        TapHandler {
                            onTapped: Router.push("/profile")
                        }
                    }
                }
            }
            DeliverySummaryCards {
                width: parent.width
                compact: page.compact
                cards: [
                    {
                        "icon": "pending_actions",
                        "color": Theme.warning,
                        "value": dashboard.pendingPickupText,
                        "label": qsTr("delivery_pending_pickup"),
                        "name": "deliveryPickupCount"
                    },
                    {
                        "icon": "delivery_dining",
                        "color": Theme.primary,
                        "value": dashboard.activeText,
                        "label": qsTr("delivery_my_active"),
                        "name": "deliveryActiveCount"
                    },
                    {
                        "icon": "check_circle",
                        "color": Theme.successAdaptive,
                        "value": dashboard.completedText,
                        "label": qsTr("delivery_my_completed"),
                        "name": "deliveryCompletedCount"
                    }
                ]
            }
            PosOrderSearchBar {
                objectName: "deliveryPickupSearch"
                width: parent.width
                hint: qsTr("delivery_search_pending_hint")
                onChanged: text => dashboard.setSearch(text)
            }
            Column {
                width: parent.width
                visible: dashboard.status === ActionStatus.Loading && !dashboard.hasStats
                spacing: 10

                Repeater {
                    model: 4

                    PosOrderSkeletonLoader {
                        width: content.width
                    }
                }
            }
            ErrorRetryView {
                objectName: "deliveryDashboardError"
                width: parent.width
                height: 280
                visible: dashboard.status === ActionStatus.Failure && !dashboard.hasStats
                message: dashboard.errorMessage
                onRetryClicked: dashboard.loadDashboard()
            }
            Column {
                width: parent.width
                visible: dashboard.hasStats
                spacing: 16

                DeliverySectionHeader {
                    objectName: "deliveryActiveSection"
                    visible: dashboard.activeCount > 0
                    iconName: "delivery_dining"
                    title: qsTr("delivery_active_section")
                    subtitle: I18n.trArgs("delivery_active_in_progress", {
                        "count": dashboard.activeCount
                    })
                }
                OrderSection {
                    visible: dashboard.activeCount > 0
                    orders: dashboard.activeOrders
                    mode: "staff"
                }
                DeliverySectionHeader {
                    objectName: "deliveryPickupSection"
                    iconName: "storefront"
                    title: qsTr("delivery_pending_section")
                    subtitle: I18n.trArgs("delivery_pending_at_shop", {
                        "count": dashboard.pickupOrders.count,
                        "shop": page.shopLabel
                    })
                }
                OrderSection {
                    orders: dashboard.pickupOrders
                    mode: "staff"
                }
                Column {
                    objectName: "deliveryNoPickups"
                    width: parent.width
                    visible: dashboard.pickupOrders.count === 0
                    topPadding: 12
                    bottomPadding: 12
                    spacing: 8

                    AppIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "inbox"
                        size: 40
                        color: Theme.textTertiary
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("delivery_no_pending_orders")
                        font: Theme.font(14, 600)
                        color: Theme.textSecondary
                        wrapMode: Text.Wrap
                    }
                }
                DeliverySectionHeader {
                    objectName: "deliveryRecentSection"
                    visible: dashboard.completedCount > 0
                    iconName: "check_circle"
                    title: qsTr("delivery_recent_section")
                    subtitle: I18n.trArgs("delivery_completed_total", {
                        "count": dashboard.completedCount
                    })
                }
                OrderSection {
                    visible: dashboard.completedCount > 0
                    orders: dashboard.recentOrders
                    mode: "staff"
                }
            }
        }
    }
    BusyIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        width: 28
        height: 28
        visible: dashboard.refreshStatus === ActionStatus.Loading
        running: visible
    }
    ConfirmDialog {
        id: pickDialog

        namePrefix: "deliveryPickDialog"
        title: qsTr("delivery_pick_title")
        message: I18n.trArgs("delivery_pick_confirm", {
            "order": page.pendingOrderNumber
        })
        declineText: qsTr("cancel")
        confirmText: qsTr("delivery_pick_order")
        confirmColor: Theme.warning
        onConfirmed: dashboard.pickOrder(page.pendingOrderId, page.pendingOrderNumber)
    }
    ConfirmDialog {
        id: deliverDialog

        namePrefix: "deliveryDeliverDialog"
        title: qsTr("delivery_deliver_title")
        declineText: qsTr("cancel")
        confirmText: qsTr("delivery_delivered")
        confirmColor: Theme.primary
        onConfirmed: dashboard.deliverOrder(page.pendingOrderId, page.pendingOrderNumber)
    }
}
