import QtQuick
import QtQuick.Controls
import app.core
import app.features.stock_transfer

// A transfer list screen: the header with the counts, the six count cards, the status chips
// and the paged transfer cards, one to three columns by window width. The list asks for the
// next page as it shows the last cards; pulling it down reloads the list and the counts. A
// first load shows placeholder cards, a failed one with nothing shown the error with Retry.
Item {
    id: view

    required property TransferListPageModel pageModel
    required property string title
    required property var chipOptions
    required property string emptyText
    required property string errorText
    // The route a card opens, with the transfer's id as "id".
    required property string detailRoute
    property bool standAlone: false
    property bool showAdd: false
    readonly property real windowWidth: Window.width > 0 ? Window.width : view.width
    readonly property bool compact: Responsive.isCompactScreen(view.windowWidth)
    readonly property int columns: Responsive.isExpanded(view.windowWidth) ? 3 : view.compact ? 1 : 2
    readonly property StockTransferListingCubit listing: view.pageModel.listing


    Rectangle {
        anchors.fill: parent
        color: view.standAlone && !GlassNavScope.isActive ? Theme.background : "transparent"
    }

    GridView {
        id: grid

        readonly property real innerWidth: width - leftMargin - rightMargin

        objectName: "transfersGrid"
        anchors.fill: parent
        leftMargin: view.compact ? 16 : 24
        rightMargin: leftMargin - 12
        topMargin: 8
        cellWidth: Math.floor(innerWidth / view.columns)
        cellHeight: 172
        cacheBuffer: 200
        reuseItems: true
        // No current card: the list keeps its place when the first page arrives.
        currentIndex: -1
        boundsBehavior: Flickable.DragOverBounds
        model: view.listing.transfers
        onDragEnded: {
            if (grid.verticalOvershoot < -70)
                view.pageModel.refreshAll();
        }

        // A header and footer of a view cannot be bound components in Qt 6.4: the view leaves
        // its components unbound, and they (and the cards) reach the view's objects by id.
        // qmllint disable unqualified
        header: Column {
            width: grid.innerWidth - 12
            spacing: 16
            bottomPadding: 16

            PageHeader {
                objectName: "transfersHeader"
                width: parent.width
                title: view.title
                subtitle: view.pageModel.headerLine
                showBack: view.standAlone
                backName: "transfersBack"
                titleSize: 24
                titleWeight: 800
                onBackClicked: Router.pop()

                AppButton {
                    objectName: "transfersAddButton"
                    visible: view.showAdd && !view.compact
                    iconName: "add"
                    text: qsTr("transfer_add")
                    onClicked: Router.pushNamed("addStockTransfer")
                }
            }
            TransferSummaryCards {
                width: parent.width
                windowWidth: view.windowWidth
                summary: view.pageModel.summary
            }
            TransferStatusChips {
                width: parent.width
                listing: view.listing
                options: view.chipOptions
            }
            ListPage {
                width: parent.width
                visible: view.listing.body !== ListBody.Rows
                body: view.listing.body
                namePrefix: "transfers"
                errorText: view.errorText
                errorMessage: view.listing.errorMessage
                failuresOverRows: view.listing.failuresOverRows
                emptyIcon: "inventory_2"
                emptyTitle: view.emptyText
                noMatchIcon: "inventory_2"
                noMatchTitle: view.emptyText
                onRetry: view.pageModel.refreshAll()

                skeleton: Grid {
                    columns: view.columns
                    spacing: 12

                    Repeater {
                        model: 6

                        TransferSkeletonCard {
                            width: grid.cellWidth - 12
                            height: 160
                        }
                    }
                }
            }
        }
        footer: Item {
            width: grid.innerWidth - 12
            height: 48 + GlassNavScope.scrollPadding + (view.showAdd && view.compact ? 72 : 0)

            BusyIndicator {
                objectName: "transfersLoadingMore"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 12
                width: 24
                height: 24
                padding: 0
                visible: view.listing.loading === ListLoad.NextPage
                running: visible
            }
        }
        delegate: TransferCard {
            width: grid.cellWidth - 12
            height: grid.cellHeight - 12
            onOpened: id => Router.pushNamed(view.detailRoute, {
                    "id": id
                })
        }
        // qmllint enable unqualified
    }

    BusyIndicator {
        objectName: "transfersRefreshIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 12
        width: 32
        height: 32
        visible: view.listing.loading === ListLoad.Refresh || grid.verticalOvershoot < -8
        running: visible
    }
    AppButton {
        objectName: "transfersAddFab"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 72
        visible: view.showAdd && view.compact
        iconName: "add"
        text: qsTr("transfer_add")
        onClicked: Router.pushNamed("addStockTransfer")
    }
}
