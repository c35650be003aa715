import QtQuick
import app.core

// Asks before an order is taken back, with an optional reason. Only the confirm button sends
// the reason; cancelling, Escape or a press outside send nothing.
ConfirmDialog {
    id: dialog

    property string prompt

    signal returnConfirmed(string reason)

    namePrefix: "invoiceReturnDialog"
    iconName: "assignment_return"
    title: qsTr("invoice_return_order")
    message: dialog.prompt
    declineText: qsTr("cancel")
    confirmText: qsTr("invoice_return_confirm")
    onAboutToShow: reason.clear()
    onConfirmed: dialog.returnConfirmed(reason.text)

    AppTextField {
        id: reason

        objectName: "invoiceReturnReason"
        width: parent.width
        label: qsTr("invoice_return_reason")
    }
}
