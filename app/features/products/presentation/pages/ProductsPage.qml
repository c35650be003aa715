import QtQuick
import app.core
import app.features.products

// The Products tab (and the route "/products", standAlone): header, summary, search, stock
// filter and category chips above a paged grid of product cards, one to three columns by
// window width. The grid reuses its cards and asks its list for the next page as it makes the
// last cards; pulling it down reloads. A first load shows placeholder cards, a failed one with
// nothing shown an error with Retry, an empty one "No products found".
GridListPage {
    id: page

    property string initialStockFilter: ""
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
    namePrefix: "products"
    rows: page.listing.products
    loading: page.listing.loading
    cellHeight: Math.round((page.cellWidth - 12) / 2.8) + 12
    cacheBuffer: 160
    onReloadPulled: pageModel.refreshForShop()
    onScrollStarted: (page.headerItem as ProductsTop).searchBar.dropFocus()
    Component.onCompleted: pageModel.start()

    // The header and the cards are components the grid makes: Qt 6.4 cannot bind them to
    // this file, and they reach the page's objects by id.
    // qmllint disable unqualified
    header: ProductsTop {
        width: page.contentWidth
        model: pageModel
        standAlone: page.standAlone
        compact: page.compact
        expanded: page.expanded
        columns: page.columns
        cellWidth: page.cellWidth
        cellHeight: page.cellHeight
        onSortClicked: sortSheet.open()
    }
    card: ProductCard {
        width: page.cellWidth - 12
        height: page.cellHeight - 12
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
}
