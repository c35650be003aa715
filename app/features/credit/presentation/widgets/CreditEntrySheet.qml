pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.credit

// Records a ledger entry: a credit sale or a payment, the amount in rupees and an optional note.
// Save checks the amount; the sheet stays open with what was typed when the save fails, and
// closes once the entry is recorded.
BottomSheet {
    id: sheet

    required property CreditEntryCubit entry
    readonly property bool saving: entry.status === ActionStatus.Loading
    readonly property bool saved: entry.status === ActionStatus.Success

    objectName: "creditEntrySheet"
    title: qsTr("add_transaction")
    iconName: "receipt_long"
    iconColor: Theme.alertRose
    closable: true
    closeName: "creditEntryClose"
    closeEnabled: !sheet.saving
    closePolicy: sheet.saving ? BottomSheet.NoAutoClose : BottomSheet.CloseOnEscape | BottomSheet.CloseOnPressOutside
    onSavedChanged: {
        if (saved)
            sheet.close();
    }

    ActionToasts {
        status: sheet.entry.status
        errorMessage: sheet.entry.errorMessage
        successText: qsTr("credit_entry_saved")
    }

    Row {
        width: sheet.availableWidth
        spacing: 10

        Repeater {
            model: [
                {
                    "payment": false,
                    "key": "credit_sale",
                    "icon": "north_east",
                    "accent": Theme.alertRose,
                    "name": "creditEntryCharge"
                },
                {
                    "payment": true,
                    "key": "record_payment",
                    "icon": "south_west",
                    "accent": Theme.success,
                    "name": "creditEntryPayment"
                }
            ]

            Rectangle {
                id: choice

                required property var modelData
                readonly property bool selected: sheet.entry.isPayment === modelData.payment

                objectName: modelData.name
                width: (parent.width - 10) / 2
                height: 64
                radius: 14
                color: selected ? Theme.withAlpha(modelData.accent, 0.12) : Theme.surfaceMuted
                border.width: selected ? 2 : 1
                border.color: selected ? modelData.accent : Theme.border

                Behavior on color {
                    ColorAnimation {
                        duration: 180
                    }
                }

                Column {
                    anchors.centerIn: parent
                    width: parent.width - 16
                    spacing: 2

                    AppIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: choice.modelData.icon
                        size: 20
                        color: choice.selected ? choice.modelData.accent : Theme.textSecondary
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: I18n.tr(choice.modelData.key)
                        font: Theme.font(13, choice.selected ? 700 : 500)
                        color: choice.selected ? choice.modelData.accent : Theme.textSecondary
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                    }
                }
                TapHandler {
                    onTapped: sheet.entry.isPayment = choice.modelData.payment
                }
            }
        }
    }
    FormTextField {
        width: sheet.availableWidth
        field: sheet.entry.fields.field("amount")
        namePrefix: "creditEntry"
        label: qsTr("amount_label") + " (₹)"
        hint: qsTr("enter_amount")
        required: true
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        onAccepted: sheet.entry.save()
    }
    FormTextField {
        width: sheet.availableWidth
        field: sheet.entry.fields.field("note")
        namePrefix: "creditEntry"
        label: qsTr("note_optional")
        hint: qsTr("transaction_note_hint")
        lines: 2
    }
    Row {
        width: sheet.availableWidth
        spacing: 10

        AppButton {
            objectName: "creditEntryCancel"
            width: (parent.width - 10) / 3
            variant: "outlined"
            enabled: !sheet.saving
            text: qsTr("cancel")
            onClicked: sheet.close()
        }
        AppButton {
            objectName: "creditEntrySave"
            width: (parent.width - 10) * 2 / 3
            enabled: !sheet.saving && sheet.entry.fields.field("amount").text.trim() !== ""
            text: sheet.saving ? qsTr("saving") : qsTr("save")
            onClicked: sheet.entry.save()
        }
    }
}
