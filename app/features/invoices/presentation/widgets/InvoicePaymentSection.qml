pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.invoices

// The invoice's payment: the method with its icon, then the amounts (subtotal, GST, discount,
// round-off, the payable total in a tinted box, what was paid and what is still owed).
Column {
    id: section

    required property InvoiceDetailPageModel model
    readonly property var methodIcons: ({
            "upi": "qr_code",
            "card": "credit_card",
            "credit": "account_balance_wallet",
            "split": "call_split",
            "cash": "payments"
        })

    function toneColor(tone: string): color {
        if (tone === "gst")
            return Theme[InvoiceStatusColors.text("partial")];
        if (tone === "discount" || tone === "due")
            return Theme[InvoiceStatusColors.text("unpaid")];
        if (tone === "paid")
            return Theme[InvoiceStatusColors.text("paid")];
        return tone === "total" ? Theme.primary : Theme.textPrimary;
    }

    spacing: 8

    Row {
        spacing: 8

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: section.methodIcons[section.model.method] ?? "payments"
            size: 20
            color: Theme.primary
        }
        Text {
            objectName: "invoiceDetailMethod"
            anchors.verticalCenter: parent.verticalCenter
            text: section.model.methodLabel
            font: Theme.font(15, 700)
            color: Theme.textPrimary
        }
    }
    Rectangle {
        width: parent.width
        height: 1
        color: Theme.divider
    }
    Repeater {
        model: section.model.payments

        Rectangle {
            id: line

            required property string label
            required property string value
            required property string tone
            required property bool emphasised
            required property int index
            readonly property bool boxed: tone === "total"

            objectName: "invoicePaymentRow_" + tone + "_" + index
            width: section.width
            height: amount.implicitHeight + (boxed ? 20 : 4)
            radius: 10
            color: boxed ? Theme.withAlpha(Theme.primary, 0.1) : "transparent"

            Text {
                x: line.boxed ? 10 : 0
                anchors.verticalCenter: parent.verticalCenter
                text: line.label
                font: Theme.font(line.emphasised ? 15 : 13, line.emphasised ? 700 : 500)
                color: line.emphasised ? Theme.textPrimary : Theme.textSecondary
            }
            Text {
                id: amount

                objectName: "invoicePaymentValue_" + line.tone
                anchors.right: parent.right
                anchors.rightMargin: line.boxed ? 10 : 0
                anchors.verticalCenter: parent.verticalCenter
                text: line.value
                font: Theme.font(line.emphasised ? 17 : 14, line.emphasised ? 800 : 600)
                color: section.toneColor(line.tone)
            }
        }
    }
}
