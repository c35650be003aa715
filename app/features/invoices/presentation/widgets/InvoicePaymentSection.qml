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
        model: section.model.paymentRows

        Rectangle {
            id: line

            required property var modelData
            required property int index
            readonly property bool boxed: modelData.tone === "total"

            objectName: "invoicePaymentRow_" + modelData.tone + "_" + index
            width: section.width
            height: value.implicitHeight + (boxed ? 20 : 4)
            radius: 10
            color: boxed ? Theme.withAlpha(Theme.primary, 0.1) : "transparent"

            Text {
                x: line.boxed ? 10 : 0
                anchors.verticalCenter: parent.verticalCenter
                text: line.modelData.label
                font: Theme.font(line.modelData.emphasised ? 15 : 13, line.modelData.emphasised ? 700 : 500)
                color: line.modelData.emphasised ? Theme.textPrimary : Theme.textSecondary
            }
            Text {
                id: value

                objectName: "invoicePaymentValue_" + line.modelData.tone
                anchors.right: parent.right
                anchors.rightMargin: line.boxed ? 10 : 0
                anchors.verticalCenter: parent.verticalCenter
                text: line.modelData.value
                font: Theme.font(line.modelData.emphasised ? 17 : 14, line.modelData.emphasised ? 800 : 600)
                color: section.toneColor(line.modelData.tone)
            }
        }
    }
}
