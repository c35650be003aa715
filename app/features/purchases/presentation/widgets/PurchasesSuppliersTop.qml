pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.purchases

// The Suppliers tab above its cards: the supplier figures, the search, the count line, and the
// list's skeleton, error and empty views while no cards are shown.
Column {
    id: top

    required property PurchasesPageModel model
    property bool compact: true
    readonly property SuppliersListingCubit listing: top.model.suppliers
    readonly property alias searchBar: search

    signal addClicked

    spacing: 14
    bottomPadding: 12

    PurchaseFigureCards {
        width: top.width
        compact: top.compact
        namePrefix: "supplierFigure"
        items: [
            {
                "label": qsTr("supplier_summary_total"),
                "value": top.listing.totalText,
                "icon": "groups",
                "accent": Theme.primary
            },
            {
                "label": qsTr("supplier_summary_active"),
                "value": top.listing.activeText,
                "icon": "storefront",
                "accent": Theme.onSuccessContainer
            },
            {
                "label": qsTr("supplier_summary_pending"),
                "value": top.listing.pendingText,
                "icon": "pending_actions",
                "accent": Theme.warning
            },
            {
                "label": qsTr("supplier_total_billed"),
                "value": top.listing.billedText,
                "icon": "payments",
                "accent": Theme.primary
            }
        ]
    }
    SearchTextField {
        id: search

        width: top.width
        search: top.model.supplierSearch
        namePrefix: "supplierSearch"
        hint: qsTr("po_search_supplier")
    }
    Text {
        objectName: "suppliersShowing"
        visible: top.listing.body === ListBody.Rows
        text: top.listing.showingText
        font: Theme.font(12, 500)
        color: Theme.textSecondary
    }
    ListPage {
        width: top.width
        visible: top.listing.body !== ListBody.Rows
        body: top.listing.body
        namePrefix: "suppliers"
        errorText: top.listing.errorMessage
        errorMessage: top.listing.errorMessage
        failuresOverRows: top.listing.failuresOverRows
        emptyIcon: "groups"
        emptyTitle: qsTr("supplier_no_results")
        emptySubtitle: qsTr("supplier_no_results_hint")
        emptyActionText: qsTr("po_add_supplier")
        emptyActionIcon: "person_add"
        noMatchTitle: qsTr("supplier_no_results")
        retryText: qsTr("po_retry")
        onRetry: top.listing.reload()
        onEmptyAction: top.addClicked()

        skeleton: Column {
            spacing: 12

            Repeater {
                model: 6

                Rectangle {
                    width: top.width
                    height: 88
                    radius: 16
                    color: Theme.skeleton
                }
            }
        }
    }
}
