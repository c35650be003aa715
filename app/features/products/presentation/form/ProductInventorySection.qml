import QtQuick
import QtQuick.Controls.Basic
import app.core
import app.features.products

// The form's pricing and stock: the current stock and the low-stock level side by side, the
// purchase-order tracking switch and, when editing, the Manage Stock chip. For a new product
// the section starts collapsed and opens by its header; when editing it is always open.
ProductFormSection {
    id: section

    required property ProductForm form

    signal manageStockClicked

    // The input of a form field of this section; null for the others.
    function fieldItem(name: string): Item {
        return name === "stock" ? stock : name === "threshold" ? threshold : null;
    }

    sectionKey: "pricing"
    icon: "inventory_2"
    title: qsTr("pricing_stock")
    subtitle: qsTr("pricing_stock_desc")
    collapsible: !section.form.editing
    initiallyExpanded: section.form.editing

    Item {
        width: parent.width
        height: Math.max(stock.height, threshold.height)

        FormTextField {
            id: stock

            width: (parent.width - 12) / 2
            field: section.form.fields.field("stock")
            namePrefix: "product"
            label: qsTr("current_stock")
            inputMethodHints: Qt.ImhFormattedNumbersOnly
        }
        FormTextField {
            id: threshold

            x: stock.width + 12
            width: parent.width - x
            field: section.form.fields.field("threshold")
            namePrefix: "product"
            label: qsTr("low_stock_threshold_label")
            inputMethodHints: Qt.ImhFormattedNumbersOnly
        }
    }
    Rectangle {
        width: parent.width
        height: Math.max(texts.height, toggle.height) + 24
        radius: 12
        color: "transparent"
        border.width: 1
        border.color: Theme.border

        Column {
            id: texts

            x: 14
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - toggle.width - 40
            spacing: 2

            Text {
                width: parent.width
                text: qsTr("manage_inventory_label")
                font: Theme.font(14, 600)
                color: Theme.textPrimary
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                text: qsTr("manage_inventory_hint")
                font: Theme.font(12)
                color: Theme.textSecondary
                wrapMode: Text.Wrap
            }
        }
        Switch {
            id: toggle

            objectName: "productManageInventory"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            checked: section.form.manageInventory
            onToggled: section.form.setManageInventory(checked)

            indicator: Rectangle {
                implicitWidth: 46
                implicitHeight: 26
                x: toggle.leftPadding
                y: (toggle.height - height) / 2
                radius: 13
                color: toggle.checked ? Theme.withAlpha(section.accent, 0.45) : Theme.surfaceMuted
                border.width: 1
                border.color: toggle.checked ? section.accent : Theme.border

                Rectangle {
                    x: toggle.checked ? parent.width - width - 3 : 3
                    y: 3
                    width: 20
                    height: 20
                    radius: 10
                    color: toggle.checked ? section.accent : Theme.textTertiary

                    Behavior on x {
                        NumberAnimation {
                            duration: 150
                        }
                    }
                }
            }
        }
    }
    ProductActionChip {
        objectName: "productManageStock"
        visible: section.form.editing
        icon: "tune"
        text: qsTr("manage_stock")
        onClicked: section.manageStockClicked()
    }
}
