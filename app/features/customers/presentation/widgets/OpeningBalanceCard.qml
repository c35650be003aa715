pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.customers

// The new customer's opening balance: the amount, and in words which way it goes, "customer
// owes" (a due) or "advance paid", with what that means under the choice.
FormSectionCard {
    id: card

    required property AddCustomerCubit form

    title: qsTr("balance_account")
    description: qsTr("balance_account_desc")

    FormTextField {
        width: parent.width
        field: card.form.fields.field("openingBalance")
        namePrefix: "customerForm"
        label: qsTr("opening_balance")
        hint: "0"
        inputMethodHints: Qt.ImhFormattedNumbersOnly
    }
    Row {
        width: parent.width
        spacing: 10

        Repeater {
            model: [
                {
                    "owed": true,
                    "key": "opening_balance_owes",
                    "icon": "north_east",
                    "accent": Theme.alertRose
                },
                {
                    "owed": false,
                    "key": "opening_balance_advance",
                    "icon": "south_west",
                    "accent": Theme.success
                }
            ]

            Rectangle {
                id: choice

                required property var modelData
                readonly property bool selected: card.form.balanceOwed === modelData.owed

                objectName: modelData.owed ? "customerBalanceOwes" : "customerBalanceAdvance"
                width: (parent.width - 10) / 2
                height: 48
                radius: 12
                color: selected ? Theme.withAlpha(modelData.accent, 0.12) : Theme.surfaceMuted
                border.width: selected ? 2 : 1
                border.color: selected ? modelData.accent : Theme.border

                Row {
                    anchors.centerIn: parent
                    spacing: 6

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: choice.modelData.icon
                        size: 18
                        color: choice.selected ? choice.modelData.accent : Theme.textSecondary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: I18n.tr(choice.modelData.key)
                        font: Theme.font(13, choice.selected ? 700 : 500)
                        color: choice.selected ? choice.modelData.accent : Theme.textSecondary
                    }
                }
                TapHandler {
                    onTapped: card.form.balanceOwed = choice.modelData.owed
                }
            }
        }
    }
    Text {
        objectName: "customerBalanceMeaning"
        width: parent.width
        text: card.form.balanceOwed ? qsTr("account_balance_due_hint") : qsTr("account_balance_advance_hint")
        font: Theme.font(12, 500)
        color: Theme.textSecondary
        wrapMode: Text.Wrap
    }
}
