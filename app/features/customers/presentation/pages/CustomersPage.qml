import QtQuick
import app.core
import app.features.customers

// The customer book of the active shop (the Customers tab, and the route "/customers" with a
// back arrow): header with the counts, sort and add; the figures; search; the balance filter;
// and the paged customer cards, one to three columns by window width. The list asks for the
// next page as it shows the last cards; pulling it down reloads. A first load shows placeholder
// cards, a failed one with nothing shown the error with Retry, an empty one "No customers found".
GridListPage {
    id: page

    readonly property CustomerListingCubit listing: pageModel.listing

    objectName: "customersPage"
    namePrefix: "customers"
    rows: page.listing.customers
    loading: page.listing.loading
    onReloadPulled: page.listing.reload()
    onScrollStarted: (page.headerItem as CustomersTop).searchBar.dropFocus()

    // The header and the cards are components the grid makes: Qt 6.4 cannot bind them to
    // this file, and they reach the page's objects by id.
    // qmllint disable unqualified
    header: CustomersTop {
        width: page.contentWidth
        model: pageModel
        standAlone: page.standAlone
        compact: page.compact
        columns: page.columns
        cellWidth: page.cellWidth
        onSortClicked: sortSheet.open()
    }
    card: CustomerCard {
        width: page.cellWidth - 12
        height: page.cellHeight - 12
        onOpened: id => Router.pushNamed("customerDetail", {
                "id": id
            }, pageModel.detailExtra(id))
    }
    // qmllint enable unqualified

    CustomersPageModel {
        id: pageModel
    }
    SheetOnDemand {
        id: sortSheet

        // Made on first opening, the sheet reaches the page's holder by id.
        // qmllint disable unqualified
        CustomerSortSheet {
            filters: pageModel.filters
        }
        // qmllint enable unqualified
    }
}
