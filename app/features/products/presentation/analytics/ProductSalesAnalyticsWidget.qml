pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.products

// The product's sales for the day, week or month: the metrics, a bar chart marking the peak and
// the lowest bar, and a line naming them. While loading a still placeholder, on a failure the
// error with Retry; the period switch redraws from what is loaded.
Rectangle {
    id: panel

    required property ProductAnalyticsCubit analytics
    property string productId
    property string unit
    property bool compact: true
    readonly property bool loaded: analytics.status !== ActionStatus.Loading && analytics.errorMessage === "" && analytics.hasAnalytics

    objectName: "productSalesAnalytics"
    implicitHeight: analytics.status === ActionStatus.Loading || analytics.errorMessage !== "" || analytics.hasAnalytics ? content.implicitHeight + 40 : 0
    visible: implicitHeight > 0
    radius: 16
    color: Theme.card
    border.width: 1
    border.color: Theme.border

    Column {
        id: content

        x: 20
        y: 20
        width: panel.width - 40
        spacing: 24

        AnalyticsLoadingPanel {
            objectName: "analyticsLoadingPanel"
            width: parent.width
            visible: panel.analytics.status === ActionStatus.Loading
        }

        Column {
            objectName: "analyticsErrorPanel"
            width: parent.width
            visible: panel.analytics.status !== ActionStatus.Loading && panel.analytics.errorMessage !== ""
            spacing: 12

            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "error_outline"
                size: 36
                color: DashboardPalette.color("rose", Theme.isDark)
            }
            Text {
                objectName: "analyticsErrorText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: panel.analytics.errorMessage
                font: Theme.font(13, 500)
                color: Theme.textSecondary
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
            AppButton {
                objectName: "analyticsRetryButton"
                anchors.horizontalCenter: parent.horizontalCenter
                iconName: "refresh"
                text: "Retry"
                onClicked: panel.analytics.load(panel.productId)
            }
        }

        Item {
            width: parent.width
            height: panel.compact ? title.height + 12 + periods.height : Math.max(title.height, periods.height)
            visible: panel.loaded

            Row {
                id: title

                height: 32
                spacing: 8

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "insights"
                    size: 22
                    color: DashboardPalette.color("indigo", Theme.isDark)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("sales_analytics")
                    font: Theme.font(16, 800)
                    color: Theme.textPrimary
                }
            }
            AnalyticsPeriodSwitch {
                id: periods

                anchors.right: panel.compact ? undefined : parent.right
                y: panel.compact ? title.height + 12 : 0
                activeTab: panel.analytics.activeTab
                onChosen: tab => panel.analytics.showTab(tab)
            }
        }

        Grid {
            id: metrics

            readonly property int cells: panel.analytics.hasAverage ? 4 : 3
            readonly property real cellWidth: (width - (columns - 1) * columnSpacing) / columns

            width: parent.width
            visible: panel.loaded
            columns: panel.compact ? 2 : cells
            columnSpacing: 12
            rowSpacing: 12

            AnalyticsMetricCard {
                objectName: "analyticsRevenue"
                width: metrics.cellWidth
                label: qsTr("total_revenue")
                value: "₹" + panel.analytics.revenueText
                iconName: "currency_rupee"
            }
            AnalyticsMetricCard {
                objectName: "analyticsQuantity"
                width: metrics.cellWidth
                label: qsTr("quantity_sold")
                value: panel.analytics.quantityText + " " + panel.unit
                iconName: "inventory_2"
            }
            AnalyticsMetricCard {
                objectName: "analyticsOrders"
                width: metrics.cellWidth
                label: qsTr("orders_count")
                value: panel.analytics.ordersText
                iconName: "shopping_bag"
            }
            AnalyticsMetricCard {
                objectName: "analyticsAverage"
                width: metrics.cellWidth
                visible: panel.analytics.hasAverage
                label: qsTr("avg_daily_sales")
                value: "₹" + panel.analytics.averageText
                iconName: "analytics"
            }
        }

        Column {
            objectName: "analyticsEmptyChart"
            width: parent.width
            height: 180
            visible: panel.loaded && panel.analytics.chartEmpty
            spacing: 8
            topPadding: 40

            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "bar_chart"
                size: 40
                color: Theme.textTertiary
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "No Sales Recorded Yet"
                font: Theme.font(14, 700)
                color: Theme.textPrimary
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Sales will show up here once orders are completed."
                font: Theme.font(12)
                color: Theme.textSecondary
                wrapMode: Text.Wrap
            }
        }

        Flickable {
            id: chartArea

            width: parent.width
            height: chart.height
            visible: panel.loaded && !panel.analytics.chartEmpty
            contentWidth: chart.width
            interactive: chart.scrolls
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ProductSalesChart {
                id: chart

                objectName: "productSalesChart"
                width: implicitWidth
                height: implicitHeight
                availableWidth: chartArea.width
                compact: panel.compact
                values: panel.analytics.chartValues
                labels: I18n.chartLabels(panel.analytics.chartLabels)
                dark: Theme.isDark
                animated: !Theme.reducedMotion
                accentColor: DashboardPalette.color("indigo", Theme.isDark)
                peakColor: DashboardPalette.color("green", Theme.isDark)
                lowestColor: DashboardPalette.color("rose", Theme.isDark)
                primaryTextColor: Theme.textPrimary
                secondaryTextColor: Theme.textSecondary
                mutedTextColor: Theme.textTertiary
                fontFamily: Theme.fontFamily
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            visible: chartArea.visible
            color: Theme.divider
        }

        Flow {
            objectName: "analyticsHighlight"
            width: parent.width
            visible: chartArea.visible && panel.analytics.showsHighlight
            spacing: 16

            Row {
                spacing: 6

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "trending_up"
                    size: 18
                    color: DashboardPalette.color("green", Theme.isDark)
                }
                Text {
                    objectName: "analyticsPeakText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("peak_sales") + ": " + I18n.chartLabel(panel.analytics.peakLabel) + " (₹" + panel.analytics.peakAmount + ")"
                    font: Theme.font(12, 600)
                    color: Theme.textSecondary
                }
            }
            Row {
                visible: panel.analytics.showsLowest
                spacing: 6

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "trending_down"
                    size: 18
                    color: DashboardPalette.color("rose", Theme.isDark)
                }
                Text {
                    objectName: "analyticsLowestText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("lowest_sales") + ": " + I18n.chartLabel(panel.analytics.lowestLabel) + " (₹" + panel.analytics.lowestAmount + ")"
                    font: Theme.font(12, 600)
                    color: Theme.textSecondary
                }
            }
        }
    }
}
