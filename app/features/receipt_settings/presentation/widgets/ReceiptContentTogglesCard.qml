pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.receipt_settings

// Which lines the receipt prints: logo (compact layout only), GST number, cashier, customer and
// barcode. The GST switch says so when the shop's business details hold no GST number.
ReceiptSettingsSectionCard {
    id: card

    required property ReceiptSettingsCubit cubit
    property bool showLogoSwitch: true

    iconName: "checklist"
    title: I18n.tr("receipt_content")

    Repeater {
        model: [
            {
                "key": "receipt_store_logo",
                "field": "showStoreLogo"
            },
            {
                "key": "receipt_gst_number",
                "field": "showGstNumber"
            },
            {
                "key": "receipt_cashier_name",
                "field": "showCashierName"
            },
            {
                "key": "receipt_customer_details",
                "field": "showCustomerDetails"
            },
            {
                "key": "receipt_barcode",
                "field": "showBarcode"
            }
        ]

        delegate: ReceiptSettingsToggleTile {
            required property var modelData

            objectName: "receiptToggle_" + modelData.field
            visible: card.showLogoSwitch || modelData.field !== "showStoreLogo"
            width: card.width - (card.framed ? 32 : 0)
            title: I18n.tr(modelData.key)
            // Without the shop's GST number there is no row to print: say where to add it.
            subtitle: modelData.field === "showGstNumber" && card.cubit.settings.gstin === "" ? I18n.tr("receipt_gst_number_missing") : I18n.tr(modelData.key + "_sub")
            checked: card.cubit.settings[modelData.field] === true
            onToggled: on => card.cubit.setFlag(modelData.field, on)
        }
    }
}
