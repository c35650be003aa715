import QtQuick
import app.core
import app.features.dashboard

// Today's sales, orders, customers and low stock, in four columns when the window leaves room
// for them (more than 800 in 0.6 of an expanded window, any medium window), else two.
Grid {
    id: grid

    required property DashboardFigures figures
    property real windowWidth: width

    signal salesClicked
    signal ordersClicked
    signal customersClicked
    signal lowStockClicked

    readonly property bool compact: windowWidth < 600
    readonly property int columnCount: figures.statCardColumns(windowWidth)
    readonly property real cellWidth: (width - (columnCount - 1) * columnSpacing) / columnCount
    readonly property real cellHeight: compact ? 134 : 155

    objectName: "statCardsGrid"
    columns: columnCount
    columnSpacing: 12
    rowSpacing: 12

    StatCard {
        objectName: "statCardSales"
        width: grid.cellWidth
        height: grid.cellHeight
        iconName: "payments"
        accent: DashboardPalette.color("indigo", Theme.isDark)
        value: grid.figures.salesValue
        title: qsTr("today_sales")
        subtitle: qsTr("dash_vs_yesterday")
        showTrend: true
        trend: grid.figures.salesTrend
        trendText: grid.figures.salesTrendText
        onActivated: grid.salesClicked()
    }
    StatCard {
        objectName: "statCardOrders"
        width: grid.cellWidth
        height: grid.cellHeight
        iconName: "receipt_long"
        accent: DashboardPalette.color("teal", Theme.isDark)
        value: grid.figures.ordersValue
        title: qsTr("reports_orders")
        subtitle: grid.figures.ordersSubtitle
        onActivated: grid.ordersClicked()
    }
    StatCard {
        objectName: "statCardCustomers"
        width: grid.cellWidth
        height: grid.cellHeight
        iconName: "people"
        accent: DashboardPalette.color("violet", Theme.isDark)
        value: grid.figures.customersValue
        title: qsTr("customers")
        subtitle: qsTr("dash_growth_base")
        showTrend: true
        trend: grid.figures.customersTrend
        trendText: grid.figures.customersTrendText
        onActivated: grid.customersClicked()
    }
    StatCard {
        objectName: "statCardLowStock"
        width: grid.cellWidth
        height: grid.cellHeight
        iconName: "warning_amber"
        accent: DashboardPalette.color("rose", Theme.isDark)
        value: grid.figures.lowStockValue
        title: qsTr("low_stock_alert")
        subtitle: grid.figures.lowStockSubtitle
        onActivated: grid.lowStockClicked()
    }
}
