import QtQuick
import app.core
import app.features.invoices

// The invoices of the active shop (the Invoices tab, and the route "/invoices" with a back
// arrow): header with the counts and sort; the figures; search; the payment filter; and the
// paged invoice cards, one to three columns by window width. The list asks for the next page as
// it shows the last cards; pulling it down reloads. A first load shows placeholder cards, a
// failed one with nothing shown the error with Retry, an empty one "No invoices found".
GridListPage {
    id: page

    readonly property InvoiceListingCubit listing: pageModel.listing

    objectName: "invoicesPage"
    namePrefix: "invoices"
    rows: page.listing.invoices
    loading: page.listing.loading
    onReloadPulled: page.listing.reload()
    onScrollStarted: (page.headerItem as InvoicesTop).searchBar.dropFocus()

    // The header and the cards are components the grid makes: Qt 6.4 cannot bind them to
    // this file, and they reach the page's objects by id.
    // qmllint disable unqualified
    header: InvoicesTop {
        width: page.contentWidth
        model: pageModel
        standAlone: page.standAlone
        compact: page.compact
        columns: page.columns
        cellWidth: page.cellWidth
        onSortClicked: sortSheet.open()
    }
    card: InvoiceCard {
        width: page.cellWidth - 12
        height: page.cellHeight - 12
        onOpened: id => Router.pushNamed("invoiceDetail", {
                "id": id
            })
    }
    // qmllint enable unqualified

    InvoicesPageModel {
        id: pageModel
    }
    SheetOnDemand {
        id: sortSheet

        // Made on first opening, the sheet reaches the page's holder by id.
        // qmllint disable unqualified
        InvoiceSortSheet {
            filters: pageModel.filters
        }
        // qmllint enable unqualified
    }
}
