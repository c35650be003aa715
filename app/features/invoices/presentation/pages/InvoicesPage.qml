import QtQuick
import QtQuick.Controls
import app.core
import app.features.invoices

// The invoices of the active shop (the Invoices tab, and the route "/invoices" with a back
// arrow): header with the counts and sort; the figures; search; the payment filter; and the
// paged invoice cards, one to three columns by window width. The list asks for the next page as
// it shows the last cards; pulling it down reloads. A first load shows placeholder cards, a
// failed one with nothing shown the error with Retry, an empty one "No invoices found".
Item {
    id: page

    property bool standAlone: false
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property bool compact: Responsive.isCompactScreen(windowWidth)
    readonly property bool expanded: Responsive.isExpanded(windowWidth)
    readonly property int columns: expanded ? 3 : compact ? 1 : 2
    readonly property InvoiceListingCubit listing: pageModel.listing

    objectName: "invoicesPage"

    InvoicesPageModel {
        id: pageModel
    }
    InvoiceSortSheet {
        id: sortSheet

        filters: pageModel.filters
    }
    Rectangle {
        anchors.fill: parent
        color: page.standAlone && !GlassNavScope.isActive ? Theme.background : "transparent"
    }

    GridView {
        id: grid

        readonly property real innerWidth: width - leftMargin - rightMargin

        objectName: "invoicesGrid"
        anchors.fill: parent
        leftMargin: page.compact ? 16 : 24
        rightMargin: leftMargin - 12
        topMargin: 8
        cellWidth: Math.floor(innerWidth / page.columns)
        cellHeight: 120
        cacheBuffer: 200
        reuseItems: true
        boundsBehavior: Flickable.DragOverBounds
        model: page.listing.invoices
        onMovementStarted: (grid.headerItem as InvoicesTop).searchBar.dropFocus()
        onDragEnded: {
            if (grid.verticalOvershoot < -70)
                page.listing.reload();
        }

        // A header and footer of a view cannot be bound components in Qt 6.4: the page
        // leaves its components unbound, and they (and the cards) reach the page's objects by id.
        // qmllint disable unqualified
        header: InvoicesTop {
            width: grid.innerWidth - 12
            model: pageModel
            standAlone: page.standAlone
            compact: page.compact
            columns: page.columns
            cellWidth: grid.cellWidth
            onSortClicked: sortSheet.open()
        }
        footer: Item {
            width: grid.innerWidth - 12
            height: 48 + GlassNavScope.scrollPadding + 48

            BusyIndicator {
                objectName: "invoicesLoadingMore"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 12
                width: 24
                height: 24
                padding: 0
                visible: page.listing.isLoadingMore
                running: visible
            }
        }
        delegate: InvoiceCard {
            width: grid.cellWidth - 12
            height: grid.cellHeight - 12
            onOpened: id => Router.pushNamed("invoiceDetail", {
                    "id": id
                })
        }
        // qmllint enable unqualified
    }

    BusyIndicator {
        objectName: "invoicesRefreshIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 12
        width: 32
        height: 32
        visible: page.listing.isRefreshing || grid.verticalOvershoot < -8
        running: visible
    }
}
