pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.products

// One product of the shop: its pictures, name, price and stock level, its sales at a glance
// and by period, a stock summary, its details and description, and the edit, manage-stock and
// delete actions. One column below 600 wide, two columns from there.
Rectangle {
    id: page

    property string productId
    readonly property bool compact: width < 600
    readonly property color accent: Theme.primary
    // The service confirmed the delete: the page closes, its toast told as it goes.
    readonly property bool deleted: details.deleteStatus === ActionStatus.Success

    function editProduct() {
        Router.pushNamed("addProduct", {}, details.product);
    }

    function manageStock() {
        stockSheet.openFor(details.product);
    }

    function confirmDelete() {
        deleteDialog.open();
    }

    objectName: "productDetailPage"
    color: Theme.background
    Component.onCompleted: {
        details.load(page.productId);
        analytics.load(page.productId);
    }
    onDeletedChanged: {
        if (page.deleted)
            Router.pop();
    }
    // The lists that show the product follow its edit, stock change and delete through the
    // catalogue's announcements.
    Component.onDestruction: {
        details.close();
        analytics.close();
    }

    ProductDetailsCubit {
        id: details

    }
    ActionToasts {
        status: details.status
        errorMessage: details.errorMessage
    }
    ActionToasts {
        status: details.deleteStatus
        errorMessage: details.deleteErrorMessage
        successText: qsTr("toast_delete_success")
    }
    ProductAnalyticsCubit {
        id: analytics
    }
    // The page's product follows the saved stock through the catalogue's announcement.
    ManageStockSheet {
        id: stockSheet
    }
    DeleteConfirmationDialog {
        id: deleteDialog

        titleKey: "delete_confirm_title"
        messageKey: "delete_confirm_desc"
        onAnswered: confirmed => {
            if (confirmed)
                details.remove();
        }
    }

    PageHeader {
        id: topBar

        x: 8
        width: parent.width - 16
        title: qsTr("details")
        titleSize: 17
        centredTitle: true
        backName: "detailBackButton"
        onBackClicked: Router.pop()

        IconButton {
            objectName: "detailDeleteButton"
            visible: details.hasProduct && details.status !== ActionStatus.Loading && details.deleteStatus !== ActionStatus.Loading
            iconName: "delete_outline"
            iconColor: Theme.alertRose
            onClicked: page.confirmDelete()
        }
        // In the delete button's place while the product is deleted.
        Item {
            width: 40
            height: 40
            visible: details.deleteStatus === ActionStatus.Loading

            BusySpinner {
                objectName: "detailDeleting"
                anchors.centerIn: parent
                color: Theme.alertRose
            }
        }
    }

    BusySpinner {
        objectName: "detailLoading"
        anchors.centerIn: parent
        width: 36
        height: 36
        visible: details.status === ActionStatus.Loading
        color: page.accent
    }
    Text {
        objectName: "detailNotFound"
        anchors.centerIn: parent
        visible: details.status !== ActionStatus.Loading && details.status !== ActionStatus.Failure && !details.hasProduct
        text: qsTr("no_products_found")
        font: Theme.font(15, 500)
        color: Theme.textSecondary
    }
    // A load that failed says why and offers another try, never "nothing found".
    ErrorRetryView {
        objectName: "detailLoadError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 360)
        visible: details.status === ActionStatus.Failure && !details.hasProduct
        message: details.errorMessage
        onRetryClicked: details.load(page.productId)
    }

    Flickable {
        id: scroll

        objectName: "detailScroll"
        anchors.fill: parent
        anchors.topMargin: topBar.height
        visible: details.status !== ActionStatus.Loading && details.hasProduct
        contentWidth: width
        contentHeight: (page.compact ? compactLayout.height : wideLayout.height) + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: compactLayout

            x: 16
            y: 8
            width: scroll.width - 32
            visible: page.compact
            spacing: 16

            ProductDetailCard {
                width: parent.width

                ProductImageGallery {
                    width: parent.width
                    images: details.images
                    mainHeight: 220
                }
                ProductHeroMeta {
                    width: parent.width
                    details: details
                }
            }
            Text {
                text: qsTr("analytics")
                font: Theme.font(17, 800)
                color: Theme.textPrimary
            }
            AnalyticsGlanceTiles {
                width: parent.width
                details: details
                compact: true
            }
            StockSummaryCard {
                width: parent.width
                details: details
                onManageStock: page.manageStock()
            }
            ProductSalesAnalyticsWidget {
                width: parent.width
                analytics: analytics
                productId: page.productId
                unit: details.unit
                compact: true
            }
            Text {
                text: qsTr("details")
                font: Theme.font(17, 800)
                color: Theme.textPrimary
            }
            ProductDetailsList {
                width: parent.width
                details: details
            }
            ProductDescription {
                width: parent.width
                text: details.description
            }
            AppButton {
                objectName: "detailEditButton"
                width: parent.width
                iconName: "edit"
                text: qsTr("edit_product")
                onClicked: page.editProduct()
            }
        }

        Row {
            id: wideLayout

            readonly property real columnWidth: (width - spacing) / 2

            x: Math.max(24, (scroll.width - 1200) / 2)
            y: 8
            width: Math.min(1200, scroll.width - 48)
            visible: !page.compact
            spacing: 24

            Column {
                width: wideLayout.columnWidth
                spacing: 16

                ProductDetailCard {
                    width: parent.width

                    ProductImageGallery {
                        width: parent.width
                        images: details.images
                        mainHeight: 320
                    }
                }
                ProductSalesAnalyticsWidget {
                    width: parent.width
                    analytics: analytics
                    productId: page.productId
                    unit: details.unit
                    compact: false
                }
                ProductDescription {
                    width: parent.width
                    text: details.description
                }
            }
            Column {
                width: wideLayout.columnWidth
                spacing: 16

                ProductDetailCard {
                    width: parent.width

                    ProductHeroMeta {
                        width: parent.width
                        details: details
                    }
                }
                Text {
                    text: qsTr("analytics")
                    font: Theme.font(17, 800)
                    color: Theme.textPrimary
                }
                AnalyticsGlanceTiles {
                    width: parent.width
                    details: details
                    compact: false
                }
                StockSummaryCard {
                    width: parent.width
                    details: details
                    onManageStock: page.manageStock()
                }
                Text {
                    text: qsTr("details")
                    font: Theme.font(17, 800)
                    color: Theme.textPrimary
                }
                ProductDetailsList {
                    width: parent.width
                    details: details
                }
                AppButton {
                    objectName: "detailEditButton"
                    width: parent.width
                    iconName: "edit"
                    text: qsTr("edit_product")
                    onClicked: page.editProduct()
                }
            }
        }
    }
}
