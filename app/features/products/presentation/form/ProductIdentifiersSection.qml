import QtQuick
import app.core
import app.features.products

// The form's codes: the SKU, the barcode, and the chips that generate a local barcode or
// (where the platform could) scan one.
ProductFormSection {
    id: section

    required property ProductForm form

    signal scanClicked

    // The input of a form field of this section; null for the others.
    function fieldItem(name: string): Item {
        return name === "sku" ? sku : name === "barcode" ? barcode : null;
    }

    sectionKey: "identifiers"
    icon: "qr_code_2"
    title: qsTr("product_identifiers")
    subtitle: qsTr("product_identifiers_desc")

    FormTextField {
        id: sku

        width: parent.width
        field: section.form.fields.field("sku")
        namePrefix: "product"
        label: qsTr("sku")
        required: true
    }
    FormTextField {
        id: barcode

        width: parent.width
        field: section.form.fields.field("barcode")
        namePrefix: "product"
        label: qsTr("barcode")
        hint: qsTr("barcode_optional_hint")
    }
    Flow {
        width: parent.width
        spacing: 10

        ProductActionChip {
            objectName: "productGenerateBarcode"
            icon: "autorenew"
            text: qsTr("generate_barcode")
            onClicked: section.form.generateBarcode()
        }
        ProductActionChip {
            objectName: "productScanBarcode"
            icon: "qr_code_scanner"
            text: qsTr("scan_barcode")
            onClicked: section.scanClicked()
        }
    }
}
