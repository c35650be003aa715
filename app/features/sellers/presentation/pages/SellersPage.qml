import QtQuick
import app.core
import app.features.sellers

// The active shop's sellers: a search by name, phone or e-mail, one card per seller (one
// column below 600 wide, two from 600, three from 1024), more loaded as the list scrolls; the
// add button opens the seller form. The page stands alone on "/sellers" (with a back arrow) and
// is the shell's sellers tab.
GridListPage {
    id: page

    property string pendingDeleteId

    objectName: "sellersPage"
    namePrefix: "sellers"
    gridName: "sellersList"
    rows: list.sellers
    loading: list.loading
    refreshing: false
    pullToReload: false
    columns: Responsive.isExpanded(page.width) ? 3 : Responsive.isCompactScreen(page.width) ? 1 : 2
    sideMargin: 16
    cellHeight: 132
    Component.onCompleted: list.load()
    Component.onDestruction: list.close()

    // The header, the list's views and the cards are components the frame makes: Qt 6.4
    // cannot bind them to this file, and they reach the page's objects by id.
    // qmllint disable unqualified
    fixedHeader: Item {
        implicitHeight: search.y + search.height + 4

        PageHeader {
            id: header

            objectName: "sellersHeader"
            x: 16
            y: 8
            width: parent.width - 32
            title: qsTr("nav_sellers")
            showBack: page.standAlone
            backName: "sellersBackButton"
            onBackClicked: Router.pop()

            IconButton {
                objectName: "sellersAddButton"
                restColor: Theme.primary
                pressedColor: Theme.lowerLightness(Theme.primary, 0.08)
                radius: 12
                iconName: "person_add"
                iconColor: Theme.onPrimary
                tip: qsTr("add_seller")
                onClicked: Router.push("/add-seller")
            }
        }
        SearchTextField {
            id: search

            anchors.top: header.bottom
            anchors.topMargin: 8
            x: 16
            width: parent.width - 32
            search: list.search
            namePrefix: "sellersSearch"
            hint: qsTr("sellers_search_hint")
        }
    }
    listViews: ListPage {
        centred: true
        body: list.body
        namePrefix: "sellers"
        errorText: list.errorMessage
        errorMessage: list.errorMessage
        failuresOverRows: list.failuresOverRows
        emptyIcon: "badge"
        emptyTitle: qsTr("sellers_empty")
        noMatchTitle: qsTr("sellers_empty")
        onRetry: list.load()

        skeleton: Flow {
            x: 16
            width: page.width - 32
            spacing: 12

            Repeater {
                model: 6

                SharedShimmerBox {
                    width: page.cellWidth - 12
                    height: 120
                    radius: 16
                }
            }
        }
    }
    card: SellerCard {
        id: card

        width: page.cellWidth - 12
        onEditRequested: Router.push("/add-seller", {
            "seller": list.sellerValue(card.sellerId)
        })
        onDeleteRequested: {
            page.pendingDeleteId = card.sellerId;
            deleteDialog.open();
        }
    }
    // qmllint enable unqualified

    SellerListingCubit {
        id: list
    }
    ActionToasts {
        status: list.deleteStatus
        errorMessage: list.deleteErrorMessage
        successText: qsTr("seller_deleted")
    }
    ConfirmDialog {
        id: deleteDialog

        namePrefix: "sellerDeleteDialog"
        iconName: "delete_outline"
        title: qsTr("delete_seller_title")
        message: qsTr("delete_seller_desc")
        declineText: qsTr("cancel")
        confirmText: qsTr("delete")
        onConfirmed: list.remove(page.pendingDeleteId)
    }
}
