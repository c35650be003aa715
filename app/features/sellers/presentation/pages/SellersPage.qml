pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.sellers

// The active shop's sellers: a search by name, phone or e-mail, one card per seller (one
// column below 600 wide, two from 600, three from 1024), more loaded as the list scrolls; the
// add button opens the seller form. The page stands alone on "/sellers" (with a back arrow) and
// is the shell's sellers tab.
Rectangle {
    id: page

    property bool standAlone: false
    property string pendingDeleteId
    readonly property int columns: width >= 1024 ? 3 : width >= 600 ? 2 : 1
    readonly property real cellWidth: (width - 32 - (columns - 1) * 12) / columns

    objectName: "sellersPage"
    color: Theme.background
    Component.onCompleted: list.load()
    Component.onDestruction: list.close()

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

    ListPage {
        anchors.top: search.bottom
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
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
            width: parent.width - 32
            spacing: 12

            Repeater {
                model: 6

                SharedShimmerBox {
                    width: page.cellWidth
                    height: 120
                    radius: 16
                }
            }
        }

        GridView {
            id: grid

            objectName: "sellersList"
            x: 16
            width: parent.width - 32
            height: parent.height
            bottomMargin: 48
            clip: true
            cellWidth: page.cellWidth + 12
            cellHeight: 132
            model: list.sellers
            delegate: SellerCard {
                id: card

                width: page.cellWidth
                onEditRequested: Router.push("/add-seller", {
                    "seller": list.sellerValue(card.sellerId)
                })
                onDeleteRequested: {
                    page.pendingDeleteId = card.sellerId;
                    deleteDialog.open();
                }
            }
        }
    }

    BusySpinner {
        objectName: "sellersLoadingMore"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        anchors.horizontalCenter: parent.horizontalCenter
        visible: list.isLoadingMore
        color: Theme.primary
    }
}
