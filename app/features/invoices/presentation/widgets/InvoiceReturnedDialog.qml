pragma ComponentBehavior: Bound
import QtQuick
import app.core

// What the service confirmed it did for a return: its message, the invoice's number and each
// figure it stated (refund, items back in stock, credit taken off, the customer's balance).
ConfirmDialog {
    id: dialog

    property var summary: ({})

    namePrefix: "invoiceReturnedDialog"
    iconName: "check_circle"
    iconColor: Theme.successAdaptive
    confirmColor: Theme.primary
    dismissible: false
    title: dialog.summary.title ?? ""
    message: dialog.summary.invoiceNumber ?? ""
    confirmText: qsTr("done")

    Repeater {
        model: dialog.summary.rows ?? []

        Item {
            id: row

            required property var modelData
            required property int index

            objectName: "invoiceReturnedRow_" + index
            width: parent.width
            height: 28

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: row.modelData.label
                font: Theme.font(13, 500)
                color: Theme.textSecondary
            }
            Text {
                objectName: "invoiceReturnedValue_" + row.index
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: row.modelData.value
                font: Theme.font(14, 700)
                color: Theme.textPrimary
            }
        }
    }
}
