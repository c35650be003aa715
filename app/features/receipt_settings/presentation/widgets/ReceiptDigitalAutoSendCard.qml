pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.receipt_settings

// Printing after every sale and sending receipts by WhatsApp or e-mail.
ReceiptSettingsSectionCard {
    id: card

    required property ReceiptSettingsCubit cubit

    iconName: "send"
    title: I18n.tr("receipt_digital_auto_send")

    Repeater {
        model: [
            {
                "key": "receipt_auto_print",
                "field": "autoPrintOnSale"
            },
            {
                "key": "receipt_whatsapp",
                "field": "whatsappReceipt"
            },
            {
                "key": "receipt_email",
                "field": "emailReceipt"
            }
        ]

        delegate: ReceiptSettingsToggleTile {
            required property var modelData

            objectName: "receiptToggle_" + modelData.field
            width: card.width - (card.framed ? 32 : 0)
            title: I18n.tr(modelData.key)
            subtitle: I18n.tr(modelData.key + "_sub")
            checked: card.cubit.settings[modelData.field] === true
            onToggled: on => card.cubit.setFlag(modelData.field, on)
        }
    }
}
