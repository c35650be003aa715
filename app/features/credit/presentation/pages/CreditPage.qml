import QtQuick
import app.core
import app.features.credit

// The credit accounts of the active shop (the Credit / Udhaar tab, and the route "/credit" with a
// back arrow): the band with the dues, the two figures, the search, and the paged account cards
// in one column, each opening that customer's ledger. A failed load shows the error with Retry;
// nothing stands in for the service.
GridListPage {
    id: page

    readonly property CreditListingCubit listing: pageModel.listing

    objectName: "creditPage"
    namePrefix: "credit"
    gridName: "creditList"
    rows: page.listing.accounts
    loading: page.listing.loading
    columns: 1
    cellHeight: 76 + 12
    onReloadPulled: page.listing.reload()
    onScrollStarted: (page.headerItem as CreditTop).searchBar.dropFocus()
    Component.onCompleted: pageModel.start()

    // The header, the figures and the cards are components the frame makes: Qt 6.4 cannot bind
    // them to this file, and they reach the page's objects by id.
    // qmllint disable unqualified
    fixedHeader: CreditPageHeader {
        title: qsTr("nav_credit")
        subtitle: pageModel.subtitle
        showBack: page.standAlone
        onBackClicked: Router.pop()
    }
    header: CreditTop {
        width: page.contentWidth
        model: pageModel
    }
    card: CreditAccountCard {
        width: page.cellWidth - 12
        height: page.cellHeight - 12
        onOpened: (id, name, phone) => Router.pushNamed("creditDetail", {
                "id": id,
                "name": name,
                "phone": phone
            })
    }
    // qmllint enable unqualified

    CreditPageModel {
        id: pageModel
    }
}
