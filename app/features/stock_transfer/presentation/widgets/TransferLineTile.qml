import QtQuick
import app.core
import app.features.stock_transfer

// One line of the new-transfer form: the product's name over its SKU; for goods counted in
// whole units a stepper (down only above 1), for others a quantity field that takes a typed
// number on Return; and a delete button.
Item {
    id: tile

    required property string productId
    required property string name
    required property string sku
    required property string quantityText
    required property string countText
    required property string unit
    required property bool countable
    required property bool canDecrease
    required property AddStockTransferCubit form

    objectName: "transferLine_" + productId
    implicitHeight: 56

    // Typing that was not taken shows the line's quantity again at the form's next change.
    Connections {
        target: tile.form

        function onStateChanged() {
            quantityField.text = tile.quantityText;
        }
        function onQuantityRefused(productId: string) {
            if (productId === tile.productId)
                quantityField.text = tile.quantityText;
        }
    }

    Column {
        anchors.left: parent.left
        anchors.right: controls.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            width: parent.width
            text: tile.name
            font: Theme.font(14, 700)
            color: Theme.textPrimary
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            text: I18n.trArgs("transfer_sku", {
                "code": tile.sku
            })
            font: Theme.font(12)
            color: Theme.textSecondary
            elide: Text.ElideRight
        }
    }
    Row {
        id: controls

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        IconButton {
            objectName: "transferLineDecrease_" + tile.productId
            visible: tile.countable
            enabled: tile.canDecrease
            iconName: "remove"
            iconColor: enabled ? Theme.primary : Theme.textTertiary
            onClicked: tile.form.decrease(tile.productId)
        }
        Text {
            objectName: "transferLineCount_" + tile.productId
            anchors.verticalCenter: parent.verticalCenter
            visible: tile.countable
            text: tile.countText + " " + tile.unit
            font: Theme.font(14, 700)
            color: Theme.textPrimary
        }
        IconButton {
            objectName: "transferLineIncrease_" + tile.productId
            visible: tile.countable
            iconName: "add"
            iconColor: Theme.primary
            onClicked: tile.form.increase(tile.productId)
        }
        AppTextField {
            id: quantityField

            objectName: "transferLineQuantity_" + tile.productId
            anchors.verticalCenter: parent.verticalCenter
            visible: !tile.countable
            width: 110
            text: tile.quantityText
            rightPadding: unitText.implicitWidth + 20
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            onAccepted: tile.form.updateItemQuantityText(tile.productId, quantityField.text)

            Text {
                id: unitText

                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: tile.unit
                font: Theme.font(12, 600)
                color: Theme.textSecondary
            }
        }
        IconButton {
            objectName: "transferLineRemove_" + tile.productId
            iconName: "delete_outline"
            iconColor: Theme.danger
            onClicked: tile.form.removeItem(tile.productId)
        }
    }
}
