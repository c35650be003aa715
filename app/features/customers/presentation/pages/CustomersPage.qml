import QtQuick
import QtQuick.Controls
import app.core
import app.features.customers

// The customer book of the active shop (the Customers tab, and the route "/customers" with a
// back arrow): header with the counts, sort and add; the figures; search; the balance filter;
// and the paged customer cards, one to three columns by window width. The list asks for the
// next page as it shows the last cards; pulling it down reloads. A first load shows placeholder
// cards, a failed one with nothing shown the error with Retry, an empty one "No customers found".
Item {
    id: page

    property bool standAlone: false
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property bool compact: Responsive.isCompactScreen(windowWidth)
    readonly property bool expanded: Responsive.isExpanded(windowWidth)
    readonly property int columns: expanded ? 3 : compact ? 1 : 2
    readonly property CustomerListingCubit listing: pageModel.listing

    objectName: "customersPage"

    CustomersPageModel {
        id: pageModel
    }
    CustomerSortSheet {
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

        objectName: "customersGrid"
        anchors.fill: parent
        leftMargin: page.compact ? 16 : 24
        rightMargin: leftMargin - 12
        topMargin: 8
        cellWidth: Math.floor(innerWidth / page.columns)
        cellHeight: 120
        cacheBuffer: 200
        reuseItems: true
        boundsBehavior: Flickable.DragOverBounds
        model: page.listing.customers
        onMovementStarted: (grid.headerItem as CustomersTop).searchBar.dropFocus()
        onDragEnded: {
            if (grid.verticalOvershoot < -70)
                page.listing.reload();
        }

        // A header and footer of a view cannot be bound components in Qt 6.4: the page
        // leaves its components unbound, and they (and the cards) reach the page's objects by id.
        // qmllint disable unqualified
        header: CustomersTop {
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
                objectName: "customersLoadingMore"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 12
                width: 24
                height: 24
                padding: 0
                visible: page.listing.isLoadingMore
                running: visible
            }
        }
        delegate: CustomerCard {
            width: grid.cellWidth - 12
            height: grid.cellHeight - 12
            onOpened: id => Router.pushNamed("customerDetail", {
                    "id": id
                }, pageModel.detailExtra(id))
        }
        // qmllint enable unqualified
    }

    BusyIndicator {
        objectName: "customersRefreshIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 12
        width: 32
        height: 32
        visible: page.listing.isRefreshing || grid.verticalOvershoot < -8
        running: visible
    }
}
