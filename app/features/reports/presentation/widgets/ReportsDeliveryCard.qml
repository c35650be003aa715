pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.reports

// The shop's delivery orders: their count and revenue with the trend, the share delivered, and
// a chip per status (a sideways-scrolling row of 88-wide chips on compact windows).
ReportsCardShell {
    id: card

    required property reportsDelivery delivery
    property bool compactWindow: false
    readonly property var chips: [
        {
            "key": "delivery_status_pending",
            "count": delivery.pending,
            "tone": Theme.warning,
            "icon": "hourglass_empty"
        },
        {
            "key": "reports_in_transit",
            "count": delivery.inTransit,
            "tone": Theme.seriesTeal,
            "icon": "local_shipping"
        },
        {
            "key": "delivery_status_delivered",
            "count": delivery.delivered,
            "tone": Theme.success,
            "icon": "check_circle"
        },
        {
            "key": "delivery_status_cancelled",
            "count": delivery.cancelled,
            "tone": Theme.alertRose,
            "icon": "cancel"
        }
    ]

    objectName: "reportsDeliveryCard"
    title: qsTr("nav_delivery_orders")
    subtitle: I18n.trArgs("reports_delivery_summary", {
        "orders": I18n.countText(delivery.totalOrders, "reports_one_order", "reports_n_orders"),
        "revenue": delivery.totalRevenue
    })
    iconName: "local_shipping"
    trend: delivery.trend
    trendDirection: delivery.trendDirection
    insight: delivery.insight
    insightIcon: "local_shipping"

    Flickable {
        width: parent.width
        height: 96
        contentWidth: chipRow.width
        interactive: card.compactWindow
        clip: card.compactWindow
        boundsBehavior: Flickable.StopAtBounds

        Row {
            id: chipRow

            spacing: 10

            Repeater {
                model: card.chips

                Rectangle {
                    id: chip

                    required property var modelData
                    required property int index

                    objectName: "reportsDeliveryChip_" + index
                    width: card.compactWindow ? 88 : (card.width - 36 - 30) / 4
                    height: 96
                    radius: 14
                    color: Theme.withAlpha(modelData.tone, 0.10)

                    Column {
                        anchors.centerIn: parent
                        width: parent.width - 12
                        spacing: 2

                        AppIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: chip.modelData.icon
                            size: 20
                            color: chip.modelData.tone
                        }
                        Text {
                            objectName: "reportsDeliveryCount_" + chip.index
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: String(chip.modelData.count)
                            font: Theme.font(20, 900)
                            color: chip.modelData.tone
                        }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: I18n.tr(chip.modelData.key)
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font: Theme.font(11, 600)
                            color: Theme.textSecondary
                        }
                    }
                }
            }
        }
    }
}
