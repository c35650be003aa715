import QtQuick
import app.core
import app.features.invoices

// The invoice's actions: print as a receipt (a spinner and "Printing..." while the printer
// takes it), share, and return the order (absent once it was returned or failed).
Column {
    id: actions

    required property InvoiceDetailPageModel model
    readonly property bool printing: actions.model.printStatus === ActionStatus.Loading

    signal returnClicked

    spacing: 12

    AppButton {
        objectName: "invoicePrintButton"
        width: parent.width
        iconName: actions.printing ? "" : "print"
        text: actions.printing ? qsTr("invoice_printing") : qsTr("invoice_print_bill")
        enabled: !actions.printing
        onClicked: actions.model.print()

        BusySpinner {
            objectName: "invoicePrintSpinner"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            visible: actions.printing
            color: Theme.primary
        }
    }
    AppButton {
        objectName: "invoiceShareButton"
        width: parent.width
        variant: "outlined"
        iconName: "share"
        text: qsTr("invoice_share")
    }
    AppButton {
        objectName: "invoiceReturnButton"
        width: parent.width
        visible: actions.model.canReturn
        variant: "outlined"
        accentColor: Theme.alertRose
        iconName: "assignment_return"
        text: qsTr("invoice_return_order")
        enabled: actions.model.returnStatus !== ActionStatus.Loading
        onClicked: actions.returnClicked()
    }
}
