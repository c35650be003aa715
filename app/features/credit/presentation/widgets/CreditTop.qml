pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.credit

// The credit screen above its cards: the figures panel, the search, and the list's skeleton,
// error and empty views while no cards are shown.
Column {
    id: top

    required property CreditPageModel model
    readonly property alias searchBar: search

    spacing: 16
    bottomPadding: 16

    Rectangle {
        width: top.width
        height: 84
        radius: 18
        color: Theme.withAlpha(Theme.alertRose, Theme.isDark ? 0.16 : 0.08)
        border.width: 1
        border.color: Theme.withAlpha(Theme.alertRose, 0.25)

        Row {
            anchors.fill: parent

            Repeater {
                model: [
                    {
                        "value": top.model.totalOutstanding,
                        "key": "credit_total_outstanding",
                        "name": "creditTotalOutstanding"
                    },
                    {
                        "value": top.model.customersWithDue,
                        "key": "credit_customers_with_dues",
                        "name": "creditCustomersWithDue"
                    }
                ]

                Column {
                    id: figure

                    required property var modelData

                    width: parent.width / 2
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    Text {
                        objectName: figure.modelData.name
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: figure.modelData.value
                        font: Theme.font(20, 800)
                        color: Theme.onDangerContainer
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: I18n.tr(figure.modelData.key)
                        font: Theme.font(12, 500)
                        color: Theme.textSecondary
                        elide: Text.ElideRight
                    }
                }
            }
        }
        Rectangle {
            anchors.centerIn: parent
            width: 1
            height: parent.height - 32
            color: Theme.withAlpha(Theme.alertRose, 0.3)
        }
    }
    SearchTextField {
        id: search

        width: top.width
        search: top.model.search
        namePrefix: "creditSearch"
        hint: qsTr("credit_search_hint")
        accent: Theme.alertRose
    }
    ListPage {
        width: top.width
        visible: top.model.listing.body !== ListBody.Rows
        body: top.model.listing.body
        namePrefix: "credit"
        errorText: qsTr("error_loading_credit")
        errorMessage: top.model.listing.errorMessage
        failuresOverRows: top.model.listing.failuresOverRows
        emptyIcon: "account_balance_wallet"
        emptyTitle: qsTr("no_credit_accounts")
        onRetry: top.model.listing.reload()

        skeleton: Column {
            width: top.width
            spacing: 10

            Repeater {
                model: 5

                CreditSkeletonLoader {
                    width: top.width
                }
            }
        }
    }
}
