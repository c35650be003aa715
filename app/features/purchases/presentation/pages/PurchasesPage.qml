import QtQuick
import QtQuick.Controls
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
    readonly property real contentWidth: Math.min(width - (compact ? 32 : 48), 1400)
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

        x: (page.width - page.contentWidth) / 2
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

    GridView {
        id: ordersGrid

        // Expanded windows show the orders as one table, a row per order, under its header.
        readonly property bool table: page.expanded
        readonly property int columns: table || page.compact ? 1 : 2

        objectName: "purchaseOrdersGrid"
        visible: page.ordersTab
        anchors.top: top.bottom
        anchors.topMargin: 12
        anchors.bottom: parent.bottom
        x: (page.width - page.contentWidth) / 2
        width: page.contentWidth + 12
        cellWidth: Math.floor(width / columns)
        cellHeight: table ? 64 : 136
        cacheBuffer: 200
        reuseItems: true
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        model: pageModel.orders.orders
        onDragEnded: {
            if (ordersGrid.verticalOvershoot < -70)
                pageModel.orders.reload();
        }

        // A header and footer of a view cannot be bound components in Qt 6.4: the page
        // leaves its components unbound, and they (and the cards) reach the page's objects by id.
        // qmllint disable unqualified
        header: PurchasesOrdersTop {
            width: page.contentWidth
            // It grows once the first rows arrive: keep it in view rather than the first card.
            onHeightChanged: {
                if (!ordersGrid.moving && ordersGrid.contentY - ordersGrid.originY < 160)
                    ordersGrid.positionViewAtBeginning();
            }
            listing: pageModel.orders
            compact: page.compact
            table: ordersGrid.table
            onAddClicked: page.add()
        }
        footer: Item {
            width: page.contentWidth
            height: 48 + GlassNavScope.scrollPadding + 48

            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 12
                width: 24
                height: 24
                padding: 0
                visible: pageModel.orders.isLoadingMore && !ordersGrid.table
                running: visible
            }
        }
        delegate: table ? tableRow : orderCard

        Component {
            id: orderCard

            PurchaseOrderCard {
                width: ordersGrid.cellWidth - 12
                height: ordersGrid.cellHeight - 12
                onOpened: id => page.openOrder(id)
            }
        }
        Component {
            id: tableRow

            PurchaseOrderTableRow {
                required property int index

                width: page.contentWidth
                height: ordersGrid.cellHeight
                isLast: index === ordersGrid.count - 1
                onOpened: id => page.openOrder(id)
            }
        }
        // qmllint enable unqualified
    }

    GridView {
        id: suppliersGrid

        readonly property int columns: page.expanded ? 3 : page.compact ? 1 : 2

        objectName: "suppliersGrid"
        visible: !page.ordersTab
        anchors.top: top.bottom
        anchors.topMargin: 12
        anchors.bottom: parent.bottom
        x: (page.width - page.contentWidth) / 2
        width: page.contentWidth + 12
        cellWidth: Math.floor(width / columns)
        cellHeight: 140
        cacheBuffer: 200
        reuseItems: true
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        model: page.suppliersShown ? pageModel.suppliers.suppliers : null
        onMovementStarted: (suppliersGrid.headerItem as PurchasesSuppliersTop).searchBar.dropFocus()
        onDragEnded: {
            if (suppliersGrid.verticalOvershoot < -70)
                pageModel.suppliers.reload();
        }

        // qmllint disable unqualified
        header: PurchasesSuppliersTop {
            width: page.contentWidth
            onHeightChanged: {
                if (!suppliersGrid.moving && suppliersGrid.contentY - suppliersGrid.originY < 160)
                    suppliersGrid.positionViewAtBeginning();
            }
            model: pageModel
            compact: page.compact
            onAddClicked: page.add()
        }
        footer: Item {
            width: page.contentWidth
            height: 48 + GlassNavScope.scrollPadding + 48

            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 12
                width: 24
                height: 24
                padding: 0
                visible: pageModel.suppliers.isLoadingMore
                running: visible
            }
        }
        delegate: SupplierCard {
            width: suppliersGrid.cellWidth - 12
            height: suppliersGrid.cellHeight - 12
            onOpened: id => Router.pushNamed("supplierDetails", {
                    "id": id
                })
        }
        // qmllint enable unqualified
    }
}
