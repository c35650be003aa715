pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.products

// Everything of the Products tab above its grid: header, summary cards, search, stock filter,
// category chips, and the list's skeleton, error and empty views while no rows are shown (a
// thin bar while a reload runs over shown rows).
Column {
    id: top

    required property ProductsPageModel model
    property bool standAlone: false
    property bool compact: true
    property bool expanded: false
    property int columns: 1
    property real cellWidth: 0
    property real cellHeight: 0
    readonly property ProductListingCubit listing: top.model.listing
    readonly property bool empty: top.listing.products.count === 0
    readonly property alias searchBar: search

    signal sortClicked

    spacing: 16
    bottomPadding: 16

    ProductsHeader {
        width: top.width
        model: top.model
        standAlone: top.standAlone
        onBackClicked: {
            if (Router.canPop)
                Router.pop();
            else
                Router.go("/dashboard?tab=home");
        }
        onCategoriesClicked: Router.pushNamed("categories")
        onAddClicked: Router.pushNamed("addProduct")
    }
    ProductSummaryCards {
        width: top.width
        model: top.model
        compact: top.compact
        expanded: top.expanded
    }
    ProductSearchBar {
        id: search

        width: top.width
        search: top.model.search
        onSortClicked: top.sortClicked()
    }
    ProductStockFilter {
        width: top.width
        filters: top.model.filters
    }
    ProductCategoryChips {
        width: top.width
        filters: top.model.filters
        categories: top.listing.categories
    }
    Item {
        objectName: "productsReloadBar"
        width: top.width
        height: 2
        visible: (top.listing.loading === ListLoad.FirstPage || top.listing.loading === ListLoad.Refresh) && !top.empty
        clip: true

        Rectangle {
            id: runner

            width: parent.width / 3
            height: 2
            radius: 1
            color: Theme.brandIndigo

            NumberAnimation on x {
                running: runner.parent.visible
                loops: Animation.Infinite
                from: -runner.width
                to: top.width
                duration: 1000
            }
        }
    }
    ListPage {
        width: top.width
        visible: top.listing.body !== ListBody.Rows
        body: top.listing.body
        namePrefix: "products"
        errorText: I18n.tr("error_loading_products")
        errorMessage: top.listing.errorMessage
        failuresOverRows: top.listing.failuresOverRows
        emptyIcon: "inventory_2"
        emptyTitle: I18n.tr("no_products_found")
        onRetry: top.listing.reload()

        skeleton: Grid {
            columns: top.columns
            spacing: 12

            Repeater {
                model: 4

                ProductSkeletonLoader {
                    width: top.cellWidth - 12
                    height: top.cellHeight - 12
                }
            }
        }
    }
}
