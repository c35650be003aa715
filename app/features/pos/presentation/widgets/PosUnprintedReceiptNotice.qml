import QtQuick
import app.core
import app.features.pos

// Shown while a booked sale's receipt did not print (also after a restart): the seller prints it
// now or says it is not wanted.
Rectangle {
    id: notice

    required property PosSaleScreen screen
    readonly property real textScale: TextScaleScope.factor

    objectName: "posUnprintedReceiptNotice"
    visible: screen.receipts.unprintedReceiptTotalText !== ""
    implicitHeight: visible ? content.implicitHeight + 20 : 0
    radius: 12
    color: Theme.withAlpha(PosRules.amber, 0.14)
    border.width: 1
    border.color: PosRules.amber

    Column {
        id: content

        anchors.fill: parent
        anchors.margins: 10
        spacing: 8

        Text {
            objectName: "posUnprintedReceiptText"
            width: parent.width
            text: I18n.trArgs("pos_receipt_unprinted", {
                "number": notice.screen.receipts.unprintedReceiptNumber,
                "amount": notice.screen.receipts.unprintedReceiptTotalText
            })
            color: Theme.textPrimary
            wrapMode: Text.Wrap
            font: Theme.font(Math.round(13 * notice.textScale), 600)
        }
        Flow {
            width: parent.width
            spacing: 4

            AppButton {
                objectName: "posPrintUnprintedReceipt"
                variant: "text"
                text: qsTr("pos_receipt_print_now")
                onClicked: notice.screen.receipts.printUnprintedReceipt()
            }
            AppButton {
                objectName: "posDismissUnprintedReceipt"
                variant: "text"
                text: qsTr("pos_receipt_not_wanted")
                onClicked: notice.screen.receipts.dismissUnprintedReceipt()
            }
        }
    }
}
