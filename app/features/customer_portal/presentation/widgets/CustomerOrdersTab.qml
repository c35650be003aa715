pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.customer_portal

// The orders tab: a search over the loaded orders and their cards, newest first. A failed
// load with nothing to show is the error with Retry; pulling down loads them again.
Item {
    id: tab

    required property CustomerOrdersCubit orders
    property real sideMargin: 16

    signal orderClicked(string orderId)

    objectName: "portalOrdersTab"

    Column {
        id: top

        x: tab.sideMargin
        width: tab.width - 2 * tab.sideMargin
        topPadding: 8
        bottomPadding: 12
        spacing: 12

        PosOrderSearchBar {
            objectName: "portalOrdersSearch"
            width: parent.width
            hint: qsTr("portal_search_orders")
            onChanged: text => tab.orders.setSearchQuery(text)
        }
        ListPage {
            width: parent.width
            visible: tab.orders.body !== ListBody.Rows
            body: tab.orders.body
            namePrefix: "portalOrders"
            errorText: tab.orders.errorMessage
            emptyIcon: "receipt_long"
            emptyTitle: qsTr("portal_no_orders_yet")
            noMatchTitle: qsTr("portal_no_orders")
            onRetry: tab.orders.loadOrders()

            skeleton: CustomerListSkeleton {
                width: top.width
            }
        }
    }
    ListView {
        id: list

        objectName: "portalOrdersList"
        anchors.top: top.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        spacing: 12
        leftMargin: tab.sideMargin
        rightMargin: tab.sideMargin
        bottomMargin: GlassNavScope.scrollPadding + 16
        boundsBehavior: Flickable.DragOverBounds
        model: tab.orders.orders
        onDragEnded: {
            if (list.verticalOvershoot < -70)
                tab.orders.loadOrders();
        }

        delegate: CustomerOrderCard {
            width: list.width - 2 * tab.sideMargin
            onClicked: id => tab.orderClicked(id)
        }
    }
}
