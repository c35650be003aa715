pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.purchases

// The Orders tab above its cards or table rows: the order figures, the status chips, the count
// line with, for the table, its header, and the list's skeleton, error and empty views while no
// orders are shown.
Column {
    id: top

    required property PurchaseOrdersListingCubit listing
    property bool compact: true
    // The orders are shown as table rows (expanded windows) rather than cards.
    property bool table: false
    readonly property bool showsRows: listing.body === ListBody.Rows

    signal addClicked

    spacing: 14
    bottomPadding: table && showsRows ? 0 : 12

    PurchaseFigureCards {
        width: top.width
        compact: top.compact
        namePrefix: "purchaseOrderFigure"
        items: [
            {
                "label": qsTr("purchases_summary_total"),
                "value": top.listing.totalOrders,
                "icon": "receipt_long",
                "accent": Theme.primary
            },
            {
                "label": qsTr("purchases_summary_received"),
                "value": top.listing.receivedOrders,
                "icon": "check_circle",
                "accent": Theme.onSuccessContainer
            },
            {
                "label": qsTr("purchases_summary_pending"),
                "value": top.listing.pendingOrders,
                "icon": "pending_actions",
                "accent": Theme.seriesAmber
            },
            {
                "label": qsTr("purchases_summary_cancelled"),
                "value": top.listing.cancelledOrders,
                "icon": "cancel",
                "accent": Theme.onDangerContainer
            }
        ]
    }
    PurchaseOrderStatusFilter {
        width: top.width
        listing: top.listing
    }
    Text {
        objectName: "purchaseOrdersShowing"
        visible: top.showsRows
        text: top.listing.showingText
        font: Theme.font(12, 500)
        color: Theme.textSecondary
    }
    ListPage {
        width: top.width
        visible: !top.showsRows
        body: top.listing.body
        namePrefix: "purchaseOrders"
        errorText: top.listing.errorMessage
        errorMessage: top.listing.errorMessage
        failuresOverRows: top.listing.failuresOverRows
        emptyIcon: "receipt_long"
        emptyTitle: qsTr("purchases_no_orders")
        emptySubtitle: qsTr("purchases_no_orders_hint")
        emptyActionText: qsTr("po_add_title")
        emptyActionIcon: "add_shopping_cart"
        retryText: qsTr("po_retry")
        onRetry: top.listing.reload()
        onEmptyAction: top.addClicked()

        skeleton: Column {
            spacing: 12

            Repeater {
                model: 6

                Rectangle {
                    width: top.width
                    height: 96
                    radius: 16
                    color: Theme.skeleton
                }
            }
        }
    }
    PurchaseOrderTableHeader {
        width: top.width
        visible: top.table && top.showsRows
    }
}
