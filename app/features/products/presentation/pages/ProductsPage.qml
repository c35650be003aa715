import QtQuick
import QtQuick.Controls
import app.core
import app.features.products

// The Products tab (and the route "/products", standAlone): header, summary, search, stock
// filter and category chips above a paged grid of product cards, one to three columns by
// window width. The grid reuses its cards and asks its list for the next page as it makes the
// last cards; pulling it down reloads. A first load shows placeholder cards, a failed one with
// nothing shown an error with Retry, an empty one "No products found".
Item {
    id: page

    property bool standAlone: false
    property string initialStockFilter: ""
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property bool compact: Responsive.isCompactScreen(windowWidth)
    readonly property bool expanded: Responsive.isExpanded(windowWidth)
    readonly property int columns: expanded ? 3 : compact ? 1 : 2
    readonly property ProductListingCubit listing: pageModel.listing
    readonly property color brand: Theme.primary

    function openPrinterPicker() {
        const picker = pickerComponent.createObject(page) as BluetoothDevicePickerDialog;
        picker.finished.connect(connected => {
            pageModel.printerPickerFinished(connected);
            picker.destroy();
        });
        picker.open();
    }

    objectName: "productsPage"
    Component.onCompleted: pageModel.start()

    ProductsPageModel {
        id: pageModel

        initialStockFilter: page.initialStockFilter
        onConnectPrinterRequested: page.openPrinterPicker()
    }
    ActionToasts {
        status: pageModel.printStatus
        errorMessage: pageModel.printErrorMessage
        successText: qsTr("label_printed_success")
    }

    Component {
        id: pickerComponent

        BluetoothDevicePickerDialog {
            cubit: BluetoothDevicePickerCubit {}
        }
    }

    // A saved stock reaches the cards through the catalogue's announcement.
    ManageStockSheet {
        id: stockSheet
    }

    ProductSortSheet {
        id: sortSheet

        filters: pageModel.filters
    }

    Rectangle {
        anchors.fill: parent
        color: page.standAlone && !GlassNavScope.isActive ? Theme.background : "transparent"
    }

    GridView {
        id: grid

        // The grid's width; each card leaves 12 free at its right.
        readonly property real innerWidth: width - leftMargin - rightMargin

        objectName: "productsGrid"
        anchors.fill: parent
        leftMargin: page.compact ? 16 : 24
        rightMargin: leftMargin - 12
        topMargin: 8
        cellWidth: Math.floor(innerWidth / page.columns)
        cellHeight: Math.round((cellWidth - 12) / 2.8) + 12
        cacheBuffer: 160
        reuseItems: true
        boundsBehavior: Flickable.DragOverBounds
        model: page.listing.products
        onMovementStarted: (grid.headerItem as ProductsTop).searchBar.dropFocus()
        onDragEnded: {
            if (grid.verticalOvershoot < -70)
                pageModel.refreshForShop();
        }

        // A header and footer of a view cannot be bound components in Qt 6.4: the page
        // leaves its components unbound, and they (and the cards) reach the page's objects by id.
        // qmllint disable unqualified
        header: ProductsTop {
            width: grid.innerWidth - 12
            model: pageModel
            standAlone: page.standAlone
            compact: page.compact
            expanded: page.expanded
            columns: page.columns
            cellWidth: grid.cellWidth
            cellHeight: grid.cellHeight
            onSortClicked: sortSheet.open()
        }
        footer: Item {
            width: grid.innerWidth - 12
            height: 48 + GlassNavScope.scrollPadding + 48

            BusyIndicator {
                objectName: "productsLoadingMore"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 12
                width: 24
                height: 24
                padding: 0
                visible: page.listing.isLoadingMore
                running: visible
            }
        }

        delegate: ProductCard {
            width: grid.cellWidth - 12
            height: grid.cellHeight - 12
            hoverFrame: !page.compact
            printing: pageModel.printingProductId === productId
            onOpened: Router.pushNamed("productDetail", {
                    "id": productId
                })
            onManageStockClicked: stockSheet.openFor(pageModel.productFor(productId))
            onEditClicked: Router.pushNamed("addProduct", {}, pageModel.productFor(productId))
            onPrintClicked: pageModel.printLabel(productId)
        }
        // qmllint enable unqualified
    }

    BusyIndicator {
        objectName: "productsRefreshIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 12
        width: 32
        height: 32
        visible: page.listing.isRefreshing || grid.verticalOvershoot < -8
        running: visible
    }
}
