pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.invoices

// Everything of the invoices screen above its cards: header, figures, search, payment filter,
// and the list's skeleton, error and empty views while no cards are shown.
Column {
    id: top

    required property InvoicesPageModel model
    property bool standAlone: false
    property bool compact: true
    property int columns: 1
    property real cellWidth: 0
    readonly property InvoiceListingCubit listing: top.model.listing
    readonly property alias searchBar: search

    signal sortClicked

    spacing: 16
    bottomPadding: 16

    PageHeader {
        objectName: "invoicesHeader"
        width: top.width
        title: qsTr("invoices")
        subtitle: top.model.headerLine
        showBack: top.standAlone
        backName: "invoicesBack"
        titleSize: 24
        titleWeight: 800
        onBackClicked: Router.pop()

        IconButton {
            objectName: "invoicesSortButton"
            iconName: "sort"
            iconColor: Theme.primary
            tip: qsTr("sort_by")
            onClicked: {
                search.dropFocus();
                top.sortClicked();
            }
        }
        // Sharing the list is not defined yet: the button stays without an action.
        IconButton {
            objectName: "invoicesShareButton"
            iconName: "share"
            iconColor: Theme.primary
            tip: qsTr("invoice_share")
        }
    }
    InvoiceSummaryCards {
        width: top.width
        model: top.model
        compact: top.compact
    }
    SearchTextField {
        id: search

        width: top.width
        search: top.model.search
        namePrefix: "invoiceSearch"
        hint: qsTr("invoice_search_hint")
    }
    InvoicePaymentFilter {
        width: top.width
        filters: top.model.filters
    }
    ListPage {
        width: top.width
        visible: top.listing.body !== ListBody.Rows
        body: top.listing.body
        namePrefix: "invoices"
        errorText: qsTr("error_loading_invoices")
        errorMessage: top.listing.errorMessage
        failuresOverRows: top.listing.failuresOverRows
        emptyIcon: "receipt_long"
        emptyTitle: qsTr("no_invoices_found")
        onRetry: top.listing.reload()

        skeleton: Grid {
            columns: top.columns
            spacing: 12

            Repeater {
                model: 6

                AvatarCardSkeleton {
                    width: top.cellWidth - 12
                    height: 92
                }
            }
        }
    }
}
