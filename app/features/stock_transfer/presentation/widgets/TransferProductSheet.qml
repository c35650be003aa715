pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.stock_transfer

// The product sheet of the new-transfer form: searches the source shop's catalogue, takes one
// product and adds it to the form with a quantity within the product's stock.
BottomSheet {
    id: sheet

    required property AddStockTransferCubit form

    objectName: "transferProductSheet"
    title: qsTr("transfer_pick_title")
    iconName: "add_shopping_cart"
    closable: true
    closeName: "transferProductSheetClose"

    function openFor(fromShopId: string) {
        picker.open(fromShopId);
        sheet.open();
    }

    TransferProductPicker {
        id: picker
    }
    FormTextField {
        width: parent.width
        field: picker.fields.field("search")
        namePrefix: "transferProduct"
        label: qsTr("transfer_pick_search")
        hint: qsTr("transfer_pick_search_hint")
    }
    BusySpinner {
        anchors.horizontalCenter: parent.horizontalCenter
        color: Theme.primary
        visible: picker.status === ActionStatus.Loading
    }
    Rectangle {
        width: parent.width
        height: Math.min(productList.contentHeight, 200)
        visible: picker.status !== ActionStatus.Loading && productList.count > 0
        radius: 12
        color: "transparent"
        border.width: 1
        border.color: Theme.border
        clip: true

        ListView {
            id: productList

            objectName: "transferProductList"
            anchors.fill: parent
            model: picker.products
            boundsBehavior: Flickable.StopAtBounds

            delegate: Item {
                id: row

                required property string productId
                required property string name
                required property string sku
                required property string stockText

                objectName: "transferProductRow_" + productId
                width: productList.width
                height: 52

                Column {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - stock.implicitWidth - 36
                    spacing: 2

                    Text {
                        width: parent.width
                        text: row.name
                        font: Theme.font(14, 600)
                        color: Theme.textPrimary
                        elide: Text.ElideRight
                    }
                    Text {
                        width: parent.width
                        text: I18n.trArgs("transfer_sku", {
                            "code": row.sku
                        })
                        font: Theme.font(11)
                        color: Theme.textSecondary
                        elide: Text.ElideRight
                    }
                }
                Text {
                    id: stock

                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: I18n.trArgs("transfer_pick_stock", {
                        "stock": row.stockText
                    })
                    font: Theme.font(12, 600)
                    color: Theme.textSecondary
                }
                TapHandler {
                    onTapped: picker.select(row.productId)
                }
            }
        }
    }
    Text {
        objectName: "transferProductNone"
        visible: picker.status !== ActionStatus.Loading && productList.count === 0 && !picker.hasSelection
        text: qsTr("transfer_pick_none")
        font: Theme.font(13)
        color: Theme.textSecondary
    }
    Text {
        objectName: "transferProductCurrentStock"
        visible: picker.hasSelection
        text: I18n.trArgs("transfer_pick_current_stock", {
            "stock": picker.selectedStockText
        })
        font: Theme.font(13, 600)
        color: Theme.primary
    }
    FormTextField {
        width: parent.width
        field: picker.fields.field("quantity")
        namePrefix: "transferProduct"
        label: qsTr("transfer_pick_quantity")
        hint: "0"
        inputMethodHints: Qt.ImhFormattedNumbersOnly
    }
    AppButton {
        objectName: "transferProductAdd"
        width: parent.width
        enabled: picker.hasSelection
        text: qsTr("transfer_pick_add")
        onClicked: {
            if (picker.addTo(sheet.form))
                sheet.close();
        }
    }
}
