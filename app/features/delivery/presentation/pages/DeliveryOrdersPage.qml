import QtQuick
import app.core
import app.features.delivery

// The active shop's delivery orders (the route "/delivery-orders" from the sale screen, with a
// back arrow) or, in the owner's dashboard, its delivery and take-away orders: the counts, the
// search, the status chips and the paged cards, each opening its detail or marking the order
// delivered. A failed load shows the error with Retry; nothing stands in for the service.
GridListPage {
    id: page

    property bool isDashboardView: false
    readonly property DeliveryOrdersCubit listing: pageModel.listing

    function openPrinterPicker() {
        const picker = pickerComponent.createObject(page) as BluetoothDevicePickerDialog;
        picker.finished.connect(connected => {
            pageModel.printerPickerFinished(connected);
            picker.destroy();
        });
        picker.open();
    }

    objectName: "deliveryOrdersPage"
    namePrefix: "delivery"
    gridName: "deliveryOrdersList"
    rows: page.listing.orders
    loading: page.listing.loading
    cardHeights: true
    cacheBuffer: 400
    onReloadPulled: page.listing.reload()
    onScrollStarted: (page.headerItem as DeliveryOrdersTop).searchBar.dropFocus()

    // The header, the counts and the cards are components the frame makes: Qt 6.4 cannot bind
    // them to this file, and they reach the page's objects by id.
    // qmllint disable unqualified
    fixedHeader: Item {
        implicitHeight: header.height

        PageHeader {
            id: header

            objectName: "deliveryOrdersHeader"
            x: page.sideMargin
            width: parent.width - 2 * x
            title: qsTr(page.isDashboardView ? "delivery_dashboard_title" : "pos_delivery_orders")
            subtitle: pageModel.subtitle
            showBack: page.standAlone
            onBackClicked: Router.pop()

            AppButton {
                objectName: "deliveryOrdersToSale"
                visible: !page.isDashboardView
                variant: "outlined"
                iconName: "point_of_sale"
                text: qsTr("nav_pos")
                onClicked: Router.goNamed("dashboard", {
                    "tab": "pos"
                })
            }
        }
    }
    header: DeliveryOrdersTop {
        width: page.contentWidth
        model: pageModel
        isDashboardView: page.isDashboardView
    }
    card: DeliveryOrderCard {
        width: page.cellWidth - 12
        mode: page.listing.orderType === "TAKEAWAY" ? "takeaway" : "delivery"
        actionsEnabled: page.listing.deliverStatus !== ActionStatus.Loading
        printEnabled: pageModel.printStatus !== ActionStatus.Loading
        onPrintClicked: id => pageModel.printOrder(id)
        onViewClicked: id => Router.push("/delivery-order-detail?id=" + encodeURIComponent(id))
        onDeliverClicked: id => page.listing.markDelivered(id)
    }
    // qmllint enable unqualified

    DeliveryOrdersPageModel {
        id: pageModel

        onPrinterPickerRequested: page.openPrinterPicker()
    }
    ActionToasts {
        status: pageModel.printStatus
        errorMessage: pageModel.printErrorMessage
        successText: qsTr("receipt_print_success")
    }
    ActionToasts {
        status: page.listing.deliverStatus
        errorMessage: page.listing.deliverErrorMessage
        successText: qsTr("pos_order_delivered_toast")
    }
    Component {
        id: pickerComponent

        BluetoothDevicePickerDialog {
            cubit: BluetoothDevicePickerCubit {}
        }
    }
}
