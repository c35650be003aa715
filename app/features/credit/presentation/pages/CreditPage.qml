import QtQuick
import QtQuick.Controls
import app.core
import app.features.credit

// The credit accounts of the active shop (the Credit / Udhaar tab, and the route "/credit" with a
// back arrow): the band with the dues, the two figures, the search, and the paged account cards,
// each opening that customer's ledger. A failed load shows the error with Retry; nothing stands
// in for the service.
Item {
    id: page

    property bool standAlone: false
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property bool compact: Responsive.isCompactScreen(windowWidth)
    readonly property CreditListingCubit listing: pageModel.listing

    objectName: "creditPage"
    Component.onCompleted: pageModel.start()

    CreditPageModel {
        id: pageModel
    }
    Rectangle {
        anchors.fill: parent
        color: page.standAlone && !GlassNavScope.isActive ? Theme.background : "transparent"
    }
    CreditPageHeader {
        id: header

        width: parent.width
        title: qsTr("nav_credit")
        subtitle: pageModel.subtitle
        showBack: page.standAlone
        onBackClicked: Router.pop()
    }
    ListView {
        id: list

        readonly property real innerWidth: width - leftMargin - rightMargin

        objectName: "creditList"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        leftMargin: page.compact ? 16 : 24
        rightMargin: leftMargin
        topMargin: 16
        spacing: 10
        clip: true
        cacheBuffer: 200
        reuseItems: true
        boundsBehavior: Flickable.DragOverBounds
        model: page.listing.accounts
        onMovementStarted: (list.headerItem as CreditTop).searchBar.dropFocus()
        onDragEnded: {
            if (list.verticalOvershoot < -70)
                page.listing.reload();
        }

        // qmllint disable unqualified
        header: CreditTop {
            width: list.innerWidth
            model: pageModel
        }
        footer: Item {
            width: list.innerWidth
            height: 48 + GlassNavScope.scrollPadding

            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 12
                width: 24
                height: 24
                padding: 0
                visible: page.listing.isLoadingMore
                running: visible
            }
        }
        delegate: CreditAccountCard {
            width: list.innerWidth
            onOpened: (id, name, phone) => Router.pushNamed("creditDetail", {
                    "id": id,
                    "name": name,
                    "phone": phone
                })
        }
        // qmllint enable unqualified
    }
}
