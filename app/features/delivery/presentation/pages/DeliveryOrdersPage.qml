import QtQuick
import QtQuick.Controls
import app.core
import app.features.delivery

// The active shop's delivery orders (the route "/delivery-orders" from the sale screen, with a
// back arrow) or, in the owner's dashboard, its delivery and take-away orders: the counts, the
// search, the status chips and the paged cards, each opening its detail or marking the order
// delivered. A failed load shows the error with Retry; nothing stands in for the service.
Item {
    id: page

    property bool standAlone: false
    property bool isDashboardView: false
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property bool compact: Responsive.isCompactScreen(windowWidth)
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

    DeliveryOrdersPageModel {
        id: pageModel

        onPrinterPickerRequested: page.openPrinterPicker()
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
    Rectangle {
        anchors.fill: parent
        color: page.standAlone && !GlassNavScope.isActive ? Theme.background : "transparent"
    }
    PageHeader {
        id: header

        objectName: "deliveryOrdersHeader"
        x: page.compact ? 16 : 24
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
    ListView {
        id: list

        readonly property real innerWidth: width - leftMargin - rightMargin

        objectName: "deliveryOrdersList"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        leftMargin: page.compact ? 16 : 24
        rightMargin: leftMargin
        topMargin: 8
        spacing: 10
        clip: true
        cacheBuffer: 400
        reuseItems: true
        boundsBehavior: Flickable.DragOverBounds
        model: page.listing.orders
        onMovementStarted: (list.headerItem as DeliveryOrdersTop).searchBar.dropFocus()
        onDragEnded: {
            if (list.verticalOvershoot < -70)
                page.listing.reload();
        }

        // qmllint disable unqualified
        header: DeliveryOrdersTop {
            width: list.innerWidth
            model: pageModel
            isDashboardView: page.isDashboardView
        }
        footer: Item {
            width: list.innerWidth
            height: 48 + GlassNavScope.scrollPadding

            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 12
                width: 24
                height: 24
                padding: 0
                visible: page.listing.isLoadingMore
                running: visible
            }
        }
        delegate: DeliveryOrderCard {
            width: list.innerWidth
            mode: page.listing.orderType === "TAKEAWAY" ? "takeaway" : "delivery"
            actionsEnabled: page.listing.deliverStatus !== ActionStatus.Loading
            printEnabled: pageModel.printStatus !== ActionStatus.Loading
            onPrintClicked: id => pageModel.printOrder(id)
            onViewClicked: id => Router.push("/delivery-order-detail?id=" + encodeURIComponent(id))
            onDeliverClicked: id => page.listing.markDelivered(id)
        }
        // qmllint enable unqualified
    }
}
