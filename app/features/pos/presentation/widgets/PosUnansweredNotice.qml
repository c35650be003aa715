import QtQuick
import app.core
import app.features.pos

// Shown while the last attempt to place this sale got no answer: it may have been booked. The
// confirm button (or, with no lines in the cart, the notice's own retry) then sends that attempt
// again as it was; the seller can look at the order list first, and only after saying it was not
// booked change the sale.
Rectangle {
    id: notice

    required property PosSaleScreen screen
    // Where no checkout is at hand (the cart has no lines), the notice offers the retry itself.
    property bool offersRetry: false
    readonly property real textScale: TextScaleScope.factor

    objectName: "posUnansweredNotice"
    visible: screen.checkout.orderUnanswered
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
            width: parent.width
            objectName: "posUnansweredText"
            text: qsTr(notice.screen.checkout.orderUnansweredKey)
            color: Theme.textPrimary
            wrapMode: Text.Wrap
            font: Theme.font(Math.round(13 * notice.textScale), 600)
        }
        Flow {
            width: parent.width
            spacing: 4

            AppButton {
                objectName: "posRetryUnanswered"
                visible: notice.offersRetry && notice.screen.checkout.orderResendable
                variant: "text"
                text: qsTr("pos_retry_order")
                onClicked: notice.screen.checkout.confirmCheckout()
            }
            AppButton {
                objectName: "posCheckOrderList"
                variant: "text"
                text: qsTr("pos_check_order_list")
                onClicked: Router.push("/invoices")
            }
            AppButton {
                objectName: "posNotBooked"
                variant: "text"
                text: qsTr("pos_order_not_booked")
                onClicked: notBookedDialog.open()
            }
        }
    }
    ConfirmDialog {
        id: notBookedDialog

        namePrefix: "posNotBookedDialog"
        title: qsTr("pos_order_not_booked")
        message: qsTr("pos_order_not_booked_confirm")
        declineText: qsTr("cancel")
        confirmText: qsTr("pos_order_not_booked")
        onConfirmed: notice.screen.checkout.forgetUnansweredOrder()
    }
}
