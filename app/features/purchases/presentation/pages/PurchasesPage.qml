import QtQuick
import app.core
import app.features.purchases

// The purchase orders and suppliers of the active shop (the Purchases tab, and the route
// "/purchases" with a back arrow): the header with the add button of the tab shown, the two
// tabs, and each tab's figures, filter or search and paged cards; on expanded windows the orders
// are rows of a table instead. Lists ask for their next page as they show their last cards or
// rows; pulling a list down reloads it.
Item {
    id: page

    property bool standAlone: false
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property bool compact: Responsive.isCompactScreen(windowWidth)
    readonly property bool expanded: Responsive.isExpanded(windowWidth)
    // The lists and the header are at most 1400 wide, centred on wider windows.
    readonly property real sideMargin: Math.max(compact ? 16 : 24, (width - 1400) / 2)
    readonly property real contentWidth: width - 2 * sideMargin
    readonly property bool ordersTab: pageModel.currentTab === 0
    // Whether the suppliers' tab has shown: its grid takes its cards from then on, so they are
    // not made out of sight while the orders' first cards are.
    property bool suppliersShown: !ordersTab

    function openOrder(id: string) {
        Router.pushNamed("purchaseOrderDetails", {
            "id": id
        });
    }

    function add() {
        if (page.ordersTab)
            Router.pushNamed("addPurchaseOrder");
        else
            Router.pushNamed("addSupplier");
    }

    objectName: "purchasesPage"
    onOrdersTabChanged: {
        if (!ordersTab)
            suppliersShown = true;
    }

    PurchasesPageModel {
        id: pageModel
    }
    Rectangle {
        anchors.fill: parent
        color: page.standAlone && !GlassNavScope.isActive ? Theme.background : "transparent"
    }
    Column {
        id: top

        x: page.sideMargin
        width: page.contentWidth
        topPadding: 8
        spacing: 12

        PageHeader {
            objectName: "purchasesHeader"
            width: top.width
            title: qsTr("purchases_title")
            subtitle: page.ordersTab ? pageModel.orders.headerLine : qsTr("purchases_subtitle")
            showBack: page.standAlone
            backName: "purchasesBack"
            titleSize: 24
            titleWeight: 800
            onBackClicked: Router.pop()

            AppButton {
                objectName: "purchasesAddButton"
                iconName: page.ordersTab ? "add_shopping_cart" : "person_add"
                text: page.compact ? "" : qsTr(page.ordersTab ? "po_add_title" : "po_add_supplier")
                onClicked: page.add()
            }
        }
        PurchasesTabBar {
            width: top.width
            model: pageModel
        }
    }

    // Each tab's list under the header and tabs, which stay; a list clips its cards at its top.
    GridListPage {
        id: orders

        // Expanded windows show the orders as one table, a row per order, under its header.
        readonly property bool table: page.expanded

        visible: page.ordersTab
        anchors.top: top.bottom
        anchors.topMargin: 4
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        namePrefix: "purchaseOrders"
        rows: pageModel.orders.orders
        loading: pageModel.orders.loading
        loadingMore: pageModel.orders.loading === ListLoad.NextPage && !orders.table
        columns: orders.table || orders.compact ? 1 : 2
        sideMargin: page.sideMargin
        cellHeight: orders.table ? 64 : 136
        keepsHeaderInView: true
        onReloadPulled: pageModel.orders.reload()

        // The header and the rows are components the list makes: Qt 6.4 cannot bind them to
        // this file, and they reach the page's objects by id.
        // qmllint disable unqualified
        header: PurchasesOrdersTop {
            width: orders.contentWidth
            listing: pageModel.orders
            compact: orders.compact
            table: orders.table
            onAddClicked: page.add()
        }
        card: orders.table ? tableRow : orderCard

        Component {
            id: orderCard

            PurchaseOrderCard {
                width: orders.cellWidth - 12
                height: orders.cellHeight - 12
                onOpened: id => page.openOrder(id)
            }
        }
        Component {
            id: tableRow

            PurchaseOrderTableRow {
                required property int index

                width: orders.contentWidth
                height: orders.cellHeight
                isLast: index === pageModel.orders.orders.count - 1
                onOpened: id => page.openOrder(id)
            }
        }
        // qmllint enable unqualified
    }

    GridListPage {
        id: suppliers

        visible: !page.ordersTab
        anchors.top: top.bottom
        anchors.topMargin: 4
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        namePrefix: "suppliers"
        rows: page.suppliersShown ? pageModel.suppliers.suppliers : null
        loading: pageModel.suppliers.loading
        sideMargin: page.sideMargin
        cellHeight: 140
        keepsHeaderInView: true
        onReloadPulled: pageModel.suppliers.reload()
        onScrollStarted: (suppliers.headerItem as PurchasesSuppliersTop).searchBar.dropFocus()

        // The header too is made once the tab has shown, not out of sight with the orders.
        header: page.suppliersShown ? suppliersTop : null

        // qmllint disable unqualified
        Component {
            id: suppliersTop

            PurchasesSuppliersTop {
                width: suppliers.contentWidth
                model: pageModel
                compact: suppliers.compact
                onAddClicked: page.add()
            }
        }
        card: SupplierCard {
            width: suppliers.cellWidth - 12
            height: suppliers.cellHeight - 12
            onOpened: id => Router.pushNamed("supplierDetails", {
                    "id": id
                })
        }
        // qmllint enable unqualified
    }
}
