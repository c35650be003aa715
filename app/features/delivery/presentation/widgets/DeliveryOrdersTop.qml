pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.delivery
import app.features.pos

// The delivery orders screen above its cards: the counts, the delivery and take-away choice
// (in the owner's dashboard), the search, the status chips, and the list's skeleton, error and
// empty views while no cards are shown.
Column {
    id: ordersTop

    required property DeliveryOrdersPageModel model
    required property bool isDashboardView
    readonly property DeliveryOrdersCubit listing: model.listing
    readonly property alias searchBar: search

    spacing: 14
    bottomPadding: 14

    PosOrderSummaryCards {
        x: -16
        width: ordersTop.width + 32
        cards: [
            {
                "icon": "local_shipping",
                "color": Theme.primary,
                "value": ordersTop.model.totalText,
                "label": qsTr("total_orders")
            },
            {
                "icon": "pending_actions",
                "color": Theme.warning,
                "value": ordersTop.model.pendingText,
                "label": qsTr("pos_pending_label")
            },
            {
                "icon": "account_balance_wallet",
                "color": Theme.successAdaptive,
                "value": ordersTop.model.valueText,
                "label": qsTr("pos_order_value")
            }
        ]
    }
    Rectangle {
        width: ordersTop.width
        height: 48
        visible: ordersTop.isDashboardView
        radius: 14
        color: Theme.surfaceMuted

        Row {
            anchors.fill: parent
            anchors.margins: 4

            Repeater {
                // Made only where the choice shows.
                model: ordersTop.isDashboardView ? [
                    {
                        "type": "DELIVERY",
                        "labelKey": "delivery_type_delivery",
                        "icon": "local_shipping"
                    },
                    {
                        "type": "TAKEAWAY",
                        "labelKey": "delivery_type_takeaway",
                        "icon": "shopping_bag"
                    }
                ] : []

                Rectangle {
                    id: option

                    required property var modelData
                    readonly property bool selected: ordersTop.listing.orderType === modelData.type

                    objectName: "deliveryType_" + modelData.type
                    width: parent.width / 2
                    height: parent.height
                    radius: 10
                    color: selected ? Theme.primary : "transparent"

                    Row {
                        anchors.centerIn: parent
                        spacing: 6

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: option.modelData.icon
                            size: 18
                            color: option.selected ? Theme.onPrimary : Theme.textSecondary
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: I18n.tr(option.modelData.labelKey)
                            font: Theme.font(14, 600)
                            color: option.selected ? Theme.onPrimary : Theme.textSecondary
                        }
                    }
                    TapHandler {
                        onTapped: ordersTop.listing.setOrderType(option.modelData.type)
                    }
                }
            }
        }
    }
    SearchTextField {
        id: search

        width: ordersTop.width
        search: ordersTop.model.search
        namePrefix: "deliverySearch"
        hint: qsTr("pos_search_delivery_hint")
    }
    DeliveryChipRow {
        width: ordersTop.width
        visible: !ordersTop.isDashboardView || ordersTop.listing.orderType === "DELIVERY"
        namePrefix: "deliveryFilter_"
        labels: [qsTr("filter_all"), qsTr("delivery_status_pending"), qsTr("delivery_status_delivered"), qsTr("delivery_status_cancelled"), qsTr("delivery_status_returned")]
        current: ordersTop.listing.activeFilter
        onChosen: index => ordersTop.listing.setFilter(index)
    }
    ListPage {
        width: ordersTop.width
        visible: ordersTop.listing.body !== ListBody.Rows
        body: ordersTop.listing.body
        namePrefix: "delivery"
        errorText: ordersTop.listing.errorMessage
        errorMessage: ordersTop.listing.errorMessage
        failuresOverRows: ordersTop.listing.failuresOverRows
        emptyIcon: "local_shipping"
        emptyTitle: qsTr("pos_no_delivery_orders")
        noMatchTitle: qsTr("pos_no_delivery_orders")
        onRetry: ordersTop.listing.reload()

        skeleton: Column {
            width: ordersTop.width
            spacing: 10

            Repeater {
                model: 5

                PosOrderSkeletonLoader {
                    width: ordersTop.width
                }
            }
        }
    }
}
