pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.customers

// Everything of the customers screen above its cards: header, figures, search, balance
// filter, and the list's skeleton, error and empty views while no cards are shown.
Column {
    id: top

    required property CustomersPageModel model
    property bool standAlone: false
    property bool compact: true
    property int columns: 1
    property real cellWidth: 0
    readonly property CustomerListingCubit listing: top.model.listing
    readonly property alias searchBar: search

    signal sortClicked

    spacing: 16
    bottomPadding: 16

    PageHeader {
        objectName: "customersHeader"
        width: top.width
        title: qsTr("customers")
        subtitle: top.model.headerLine
        showBack: top.standAlone
        backName: "customersBack"
        titleSize: 24
        titleWeight: 800
        onBackClicked: Router.pop()

        IconButton {
            objectName: "customersSortButton"
            iconName: "sort"
            iconColor: Theme.primary
            tip: qsTr("sort_by")
            onClicked: {
                search.dropFocus();
                top.sortClicked();
            }
        }
        IconButton {
            objectName: "customersAddButton"
            iconName: "person_add"
            iconColor: Theme.onPrimary
            restColor: Theme.primary
            pressedColor: Theme.deepIndigo
            tip: qsTr("add_customer")
            onClicked: Router.pushNamed("addCustomer")
        }
    }
    CustomerSummaryCards {
        width: top.width
        model: top.model
        compact: top.compact
    }
    SearchTextField {
        id: search

        width: top.width
        search: top.model.search
        namePrefix: "customerSearch"
        hint: qsTr("customers_search_hint")
    }
    CustomerBalanceFilter {
        width: top.width
        filters: top.model.filters
    }
    ListPage {
        width: top.width
        visible: top.listing.body !== ListBody.Rows
        body: top.listing.body
        namePrefix: "customers"
        errorText: qsTr("error_loading_customers")
        errorMessage: top.listing.errorMessage
        failuresOverRows: top.listing.failuresOverRows
        emptyIcon: "people_outline"
        emptyTitle: qsTr("no_customers_found")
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
