pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.customers

// The customer's money: the balance with its status and what it means (amber when the customer
// owes, green otherwise), purchases, paid and orders, and, once the customer has bought
// anything, how much of it is paid.
Rectangle {
    id: card

    required property CustomerDetailPageModel model
    readonly property color balanceColor: card.model.owes ? Theme.onWarningContainer : Theme.onSuccessContainer

    implicitHeight: column.implicitHeight + 32
    radius: 18
    color: Theme.card
    border.width: 1
    border.color: Theme.border

    Column {
        id: column

        x: 16
        y: 16
        width: card.width - 32
        spacing: 14

        Text {
            text: qsTr("financial_summary")
            font: Theme.font(16, 700)
            color: Theme.textPrimary
        }
        Rectangle {
            width: parent.width
            height: balance.implicitHeight + 24
            radius: 14
            color: Theme.withAlpha(card.balanceColor, 0.1)

            Column {
                id: balance

                x: 14
                y: 12
                width: parent.width - 28
                spacing: 4

                Text {
                    text: qsTr("account_balance")
                    font: Theme.font(12, 500)
                    color: Theme.textSecondary
                }
                Row {
                    spacing: 8

                    Text {
                        objectName: "customerDetailBalance"
                        text: card.model.balanceText
                        font: Theme.font(26, 800)
                        color: card.balanceColor
                    }
                    Text {
                        objectName: "customerDetailBalanceStatus"
                        anchors.baseline: parent.children[0].baseline
                        text: card.model.balanceStatus
                        font: Theme.font(13, 700)
                        color: card.balanceColor
                    }
                }
                Text {
                    width: parent.width
                    text: card.model.balanceHint
                    font: Theme.font(12)
                    color: Theme.textSecondary
                    wrapMode: Text.Wrap
                }
            }
        }
        Row {
            width: parent.width

            Repeater {
                model: [
                    {
                        "key": "total_purchases",
                        "value": card.model.totalPurchases
                    },
                    {
                        "key": "amount_paid",
                        "value": card.model.amountPaid
                    },
                    {
                        "key": "total_orders",
                        "value": card.model.totalOrders
                    }
                ]

                Item {
                    id: cell

                    required property var modelData
                    required property int index

                    width: parent.width / 3
                    height: 52

                    Rectangle {
                        visible: cell.index > 0
                        width: 1
                        height: parent.height
                        color: Theme.divider
                    }
                    Column {
                        x: 10
                        width: parent.width - 20
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2

                        Text {
                            width: parent.width
                            text: I18n.tr(cell.modelData.key)
                            font: Theme.font(11, 500)
                            color: Theme.textSecondary
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                        Text {
                            width: parent.width
                            text: cell.modelData.value
                            font: Theme.font(15, 800)
                            color: Theme.textPrimary
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
        Column {
            width: parent.width
            visible: card.model.showProgress
            spacing: 6

            Item {
                width: parent.width
                height: 18

                Text {
                    text: qsTr("payment_progress")
                    font: Theme.font(12, 500)
                    color: Theme.textSecondary
                }
                Text {
                    anchors.right: parent.right
                    text: Math.round(card.model.progress * 100) + "%"
                    font: Theme.font(12, 700)
                    color: Theme.textPrimary
                }
            }
            Rectangle {
                width: parent.width
                height: 8
                radius: 4
                color: Theme.surfaceMuted

                Rectangle {
                    width: parent.width * card.model.progress
                    height: parent.height
                    radius: 4
                    color: card.model.owes ? Theme.warning : Theme.success
                }
            }
        }
    }
}
