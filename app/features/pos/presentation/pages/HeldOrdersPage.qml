pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.pos

// The held orders: summary, search by customer, phone or order number, and one card per order
// to resume into the cart or delete; the list's body is a ListPage.
PosResponsiveWrapper {
    id: page

    readonly property HeldOrdersScreen screen: HeldOrdersScreen {}

    objectName: "heldOrdersPage"
    Component.onCompleted: search.forceActiveFocus()
    Keys.onEscapePressed: Router.pop()

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    // A resume or delete that failed says why; the order stays as it was.
    ActionToasts {
        status: page.screen.actionStatus
        errorMessage: page.screen.actionErrorMessage
    }
    Connections {
        target: page.screen

        function onReplaceCartAsked(orderId: string) {
            replaceDialog.orderId = orderId;
            replaceDialog.open();
        }
    }

    Column {
        id: top

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 12
        spacing: 12

        PageHeader {
            objectName: "orderList"
            x: 16
            width: parent.width - 32
            title: qsTr("pos_held_orders")
            subtitle: I18n.trArgs("pos_orders_subtitle", {
                "orders": page.screen.orderCount === 1 ? qsTr("pos_one_order") : I18n.trArgs("pos_n_orders", {
                    "count": String(page.screen.orderCount)
                }),
                "items": page.screen.itemCount === 1 ? qsTr("pos_one_item") : I18n.trArgs("pos_n_items", {
                    "count": String(page.screen.itemCount)
                })
            })
            backName: "orderListBack"
            backTip: qsTr("pos_back_to_cart")
            titleSize: 22
            titleWeight: 800
            onBackClicked: Router.pop()
        }
        PosOrderSummaryCards {
            width: parent.width
            cards: [
                {
                    "color": Theme.primary,
                    "icon": "pause_circle",
                    "label": qsTr("pos_held_orders"),
                    "value": page.screen.hasSummary ? String(page.screen.orderCount) : "--"
                },
                {
                    "color": Theme.warning,
                    "icon": "shopping_bag",
                    "label": qsTr("pos_total_items"),
                    "value": page.screen.hasSummary ? String(page.screen.itemCount) : "--"
                },
                {
                    "color": Theme.seriesTeal,
                    "icon": "account_balance_wallet",
                    "label": qsTr("pos_held_value"),
                    "value": page.screen.valueText
                }
            ]
        }
        PosOrderSearchBar {
            id: search

            objectName: "heldOrdersSearch"
            x: 16
            width: parent.width - 32
            hint: qsTr("pos_search_held_hint")
            onChanged: text => page.screen.setSearchQuery(text)
        }
    }
    ListPage {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: top.bottom
        anchors.topMargin: 12
        anchors.bottom: parent.bottom
        body: page.screen.body
        centred: true
        namePrefix: "heldOrders"
        errorText: qsTr("pos_error_load_held")
        errorMessage: page.screen.errorMessage
        failuresOverRows: page.screen.failuresOverRows
        emptyIcon: "pause_circle"
        emptyTitle: qsTr("pos_no_held_orders")
        emptySubtitle: qsTr("pos_no_held_orders_hint")
        noMatchIcon: "pause_circle"
        noMatchTitle: qsTr("pos_no_held_orders")
        onRetry: page.screen.refresh()

        skeleton: Column {
            x: 16
            width: parent.width - 32
            spacing: 12

            Repeater {
                model: 5

                delegate: PosOrderSkeletonLoader {
                    width: parent ? parent.width : 0
                }
            }
        }

        ListView {
            id: list

            objectName: "heldOrdersList"
            anchors.fill: parent
            leftMargin: 16
            rightMargin: 16
            spacing: 12
            clip: true
            model: page.screen.orders
            bottomMargin: 48

            delegate: HeldOrderCard {
                width: list.width - 32
                processing: page.screen.actionStatus === ActionStatus.Loading
                onResumeRequested: id => page.screen.resume(id)
                onDeleteRequested: id => {
                    deleteDialog.orderId = id;
                    deleteDialog.open();
                }
            }
        }
    }
    ConfirmDialog {
        id: replaceDialog

        property string orderId

        namePrefix: "heldReplaceCartDialog"
        title: qsTr("pos_replace_cart_title")
        message: qsTr("pos_replace_cart_desc")
        declineText: qsTr("cancel")
        confirmText: qsTr("pos_replace_cart")
        onConfirmed: page.screen.replaceCart(replaceDialog.orderId)
    }
    ConfirmDialog {
        id: deleteDialog

        property string orderId

        namePrefix: "heldDeleteDialog"
        title: qsTr("pos_delete_held_title")
        message: qsTr("pos_delete_held_desc")
        declineText: qsTr("cancel")
        confirmText: qsTr("delete")
        onConfirmed: page.screen.deleteOrder(deleteDialog.orderId)
    }
}
