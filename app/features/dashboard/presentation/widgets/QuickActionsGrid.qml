pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.dashboard

// Four shortcuts in two columns, each cell 2.3 times as wide as high but no higher than 88 (wide
// one-column layouts would otherwise get tiles far taller than their content): new sale, add
// product, view orders and low stock.
Grid {
    id: grid

    signal newSale
    signal addProduct
    signal viewOrders
    signal lowStock

    readonly property real cellWidth: (width - columnSpacing) / 2
    readonly property real cellHeight: Math.min(cellWidth / 2.3, 88)

    columns: 2
    columnSpacing: 12
    rowSpacing: 12

    QuickActionButton {
        objectName: "quickActionNewSale"
        width: grid.cellWidth
        height: grid.cellHeight
        iconName: "point_of_sale"
        label: qsTr("dash_new_sale")
        accent: DashboardPalette.color("indigo", Theme.isDark)
        onActivated: grid.newSale()
    }
    QuickActionButton {
        objectName: "quickActionAddProduct"
        width: grid.cellWidth
        height: grid.cellHeight
        iconName: "add_box"
        label: qsTr("add_product")
        accent: DashboardPalette.color("teal", Theme.isDark)
        onActivated: grid.addProduct()
    }
    QuickActionButton {
        objectName: "quickActionViewOrders"
        width: grid.cellWidth
        height: grid.cellHeight
        iconName: "local_shipping"
        label: qsTr("dash_view_orders")
        accent: DashboardPalette.color("violet", Theme.isDark)
        onActivated: grid.viewOrders()
    }
    QuickActionButton {
        objectName: "quickActionLowStock"
        width: grid.cellWidth
        height: grid.cellHeight
        iconName: "inventory_2"
        label: qsTr("dash_low_stock_action")
        accent: DashboardPalette.color("amberDeep", Theme.isDark)
        onActivated: grid.lowStock()
    }
}
