import QtQuick
import QtQuick.Controls
import app.core
import app.features.credit

// One customer's credit ledger (the route "/credit-detail" with the id, name and phone): the
// band with the customer, "record payment", the balance as the ledger states it (unknown when it
// does not say) with the number of entries, and the entries newest first, paged as they are
// scrolled. The add button and "record payment" open the entry sheet. A failed load shows the
// error with Retry, never another customer's account.
Item {
    id: page

    property string accountId
    property string name
    property string phone
    readonly property CreditLedgerCubit ledger: pageModel.ledger
    readonly property color dueColor: Theme.error

    function openEntry(payment: bool) {
        pageModel.newEntry(payment);
        entrySheet.open();
    }

    objectName: "creditDetailPage"

    CreditDetailPageModel {
        id: pageModel

        accountId: page.accountId
        routeName: page.name
        routePhone: page.phone
    }
    SheetOnDemand {
        id: entrySheet

        // Made on first opening, the sheet reaches the page's holder by id.
        // qmllint disable unqualified
        CreditEntrySheet {
            entry: pageModel.entry
        }
        // qmllint enable unqualified
    }
    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    CreditPageHeader {
        id: header

        width: parent.width
        title: pageModel.title
        subtitle: pageModel.subtitle
        initials: page.name !== "" || pageModel.hasAccount ? pageModel.initials : ""
        badgeColor: pageModel.accentColor
        showBack: true
        onBackClicked: Router.pop()

        IconButton {
            objectName: "creditAddEntry"
            visible: pageModel.hasAccount
            iconName: "add"
            iconColor: Theme.onPrimary
            restColor: Theme.withAlpha(Theme.onPrimary, 0.2)
            tip: qsTr("add_transaction")
            onClicked: page.openEntry(false)
        }
    }
    ListView {
        id: list

        readonly property real innerWidth: Math.min(width - 32, 900)
        property bool scrolledByUser: false

        objectName: "creditLedgerList"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        leftMargin: (width - innerWidth) / 2
        rightMargin: leftMargin
        clip: true
        cacheBuffer: 400
        reuseItems: true
        boundsBehavior: Flickable.DragOverBounds
        model: page.ledger.entries
        onMovementStarted: scrolledByUser = true
        onDragEnded: {
            if (list.verticalOvershoot < -70)
                page.ledger.reload();
        }

        // qmllint disable unqualified
        header: Column {
            width: list.innerWidth
            spacing: 14
            topPadding: 16
            bottomPadding: 12

            // The payment box and the balance arrive with the first page and push the rows down:
            // until the user scrolls, the top stays in view.
            onHeightChanged: {
                if (!list.scrolledByUser)
                    list.positionViewAtBeginning();
            }

            Rectangle {
                width: parent.width
                height: 72
                radius: 16
                visible: pageModel.hasAccount
                color: Theme.withAlpha(Theme.alertRose, Theme.isDark ? 0.16 : 0.08)

                AppButton {
                    objectName: "creditRecordPayment"
                    anchors.centerIn: parent
                    width: parent.width - 24
                    iconName: "check"
                    fillColor: Theme.success
                    text: qsTr("record_payment")
                    enabled: pageModel.entry.status !== ActionStatus.Loading
                    onClicked: page.openEntry(true)
                }
            }
            Item {
                width: parent.width
                height: 28
                visible: pageModel.hasAccount

                Text {
                    id: balanceLine

                    objectName: "creditLedgerBalance"
                    anchors.verticalCenter: parent.verticalCenter
                    text: I18n.trArgs("credit_balance_line", {
                        "amount": pageModel.balanceText
                    })
                    font: Theme.font(16, 800)
                    color: pageModel.balanceRole === "due" ? page.dueColor : pageModel.balanceRole === "unknown" ? Theme.textSecondary : Theme.info
                }
                Text {
                    objectName: "creditLedgerBalanceRole"
                    anchors.left: balanceLine.right
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: pageModel.balanceRole === "due" ? qsTr("due") : pageModel.balanceRole === "advance" ? qsTr("advance_balance") : pageModel.balanceRole === "cleared" ? qsTr("cleared") : ""
                    font: Theme.font(12, 600)
                    color: Theme.textSecondary
                }
                Text {
                    objectName: "creditLedgerCount"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: pageModel.countText
                    font: Theme.font(13, 500)
                    color: Theme.textSecondary
                }
            }
            ListPage {
                width: parent.width
                visible: page.ledger.body !== ListBody.Rows
                body: page.ledger.body
                namePrefix: "creditLedger"
                errorText: page.ledger.errorMessage
                errorMessage: page.ledger.errorMessage
                failuresOverRows: page.ledger.failuresOverRows
                emptyIcon: "receipt_long"
                emptyTitle: qsTr("no_transactions_yet")
                onRetry: page.ledger.reload()

                skeleton: CreditSkeletonLoader {
                    width: list.innerWidth
                }
            }
        }
        footer: Item {
            width: list.innerWidth
            height: 64

            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 12
                width: 24
                height: 24
                padding: 0
                visible: page.ledger.loading === ListLoad.NextPage
                running: visible
            }
        }
        delegate: CreditEntryTile {
            width: list.innerWidth
        }
        // qmllint enable unqualified
    }
}
