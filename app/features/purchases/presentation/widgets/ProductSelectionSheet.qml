pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import app.core
import app.features.purchases

// Adds lines to a new order in two steps: find a product of the shop (name or SKU, every stock
// level), then set its quantity (fractions of a kilogram for goods sold by weight, whole units
// otherwise) and unit cost with the line's subtotal, GST and total. "Add to order" adds the line
// and closes; "Add another" adds it and goes back to the products.
BottomSheet {
    id: sheet

    required property AddPurchaseOrderCubit orderForm
    property var inOrder: []
    readonly property bool configuring: draft.hasProduct

    objectName: "productSheet"
    maxWidth: 640
    title: qsTr(configuring ? "po_step_set_quantity" : "po_add_product_title")
    subtitle: qsTr(configuring ? "po_configure_item_hint" : "po_add_product_subtitle")
    iconName: "add_shopping_cart"
    closable: true
    closeName: "productSheetClose"
    onAboutToShow: {
        draft.clear();
        products.inOrder = sheet.inOrder;
        products.search.clearSearch();
        products.start();
    }

    ProductPickListing {
        id: products
    }
    ActionToasts {
        id: lineAdded

        status: ActionStatus.Success
    }
    PurchaseLineDraft {
        id: draft
    }
    // The fields show the draft's texts after a step, a chip or a new product.
    Connections {
        target: draft

        function onChanged() {
            if (quantityField.text !== draft.quantityText)
                quantityField.text = draft.quantityText;
            if (costField.text !== draft.unitCostText)
                costField.text = draft.unitCostText;
        }
    }

    // The step indicator.
    Row {
        width: sheet.availableWidth
        spacing: 8

        Repeater {
            model: ["po_step_select_product", "po_step_set_quantity"]

            Row {
                id: step

                required property string modelData
                required property int index
                readonly property bool done: index === 0 && sheet.configuring
                readonly property bool current: (index === 1) === sheet.configuring

                spacing: 6

                Rectangle {
                    width: 22
                    height: 22
                    radius: 11
                    color: step.done || step.current ? Theme.primary : "transparent"
                    border.width: step.done || step.current ? 0 : 1
                    border.color: Theme.border

                    Text {
                        anchors.centerIn: parent
                        text: step.done ? "✓" : String(step.index + 1)
                        font: Theme.font(11, 700)
                        color: step.done || step.current ? Theme.onPrimary : Theme.textSecondary
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: I18n.tr(step.modelData)
                    font: Theme.font(12, step.current ? 700 : 500)
                    color: step.current ? Theme.textPrimary : Theme.textSecondary
                }
            }
        }
    }

    // Browse: the search and the products found.
    Column {
        width: sheet.availableWidth
        visible: !sheet.configuring
        spacing: 8

        SearchTextField {
            width: parent.width
            search: products.search
            namePrefix: "productSheetSearch"
            hint: qsTr("po_search_product_hint")
        }
        Text {
            visible: products.body === ListBody.Rows
            text: products.foundText
            font: Theme.font(12, 500)
            color: Theme.textSecondary
        }
        ListView {
            id: productList

            objectName: "productSheetList"
            width: parent.width
            height: Math.min(Math.max(contentHeight, 120), (sheet.parent ? sheet.parent.height : 800) * 0.88 - 300)
            visible: products.body === ListBody.Rows
            spacing: 8
            clip: true
            model: products.products

            delegate: Rectangle {
                id: pick

                required property string productId
                required property string name
                required property string skuLine
                required property string stockStatus
                required property string stockText
                required property string priceText
                required property bool inOrder
                readonly property color stockColor: stockStatus === "out" ? Theme.onDangerContainer : stockStatus === "low" ? Theme.seriesAmber : Theme.onSuccessContainer

                objectName: "productPick_" + name
                width: productList.width
                height: 72
                radius: 12
                color: Theme.card
                border.width: 1
                border.color: Theme.border

                Rectangle {
                    id: avatar

                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: 44
                    height: 44
                    radius: 10
                    color: Theme.withAlpha(Theme.primary, 0.12)

                    AppIcon {
                        anchors.centerIn: parent
                        name: "inventory_2"
                        size: 20
                        color: Theme.primary
                    }
                }
                Column {
                    anchors.left: avatar.right
                    anchors.leftMargin: 10
                    anchors.right: price.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 3

                    Row {
                        width: parent.width
                        spacing: 6

                        Text {
                            width: Math.min(implicitWidth, parent.width - (inOrderBadge.visible ? inOrderBadge.width + 6 : 0))
                            text: pick.name
                            font: Theme.font(14, 700)
                            color: Theme.textPrimary
                            elide: Text.ElideRight
                        }
                        Rectangle {
                            id: inOrderBadge

                            visible: pick.inOrder
                            width: inOrderText.implicitWidth + 10
                            height: 18
                            radius: 9
                            color: Theme.withAlpha(Theme.primary, 0.14)

                            Text {
                                id: inOrderText

                                anchors.centerIn: parent
                                text: qsTr("po_in_order")
                                font: Theme.font(10, 700)
                                color: Theme.primary
                            }
                        }
                    }
                    Text {
                        width: parent.width
                        text: pick.skuLine
                        font: Theme.font(11, 500)
                        color: Theme.textSecondary
                        elide: Text.ElideRight
                    }
                    Text {
                        text: qsTr(pick.stockStatus === "out" ? "po_out_of_stock" : pick.stockStatus === "low" ? "po_low_stock" : "po_in_stock") + " · " + pick.stockText
                        font: Theme.font(11, 700)
                        color: pick.stockColor
                    }
                }
                Text {
                    id: price

                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: pick.priceText
                    font: Theme.font(14, 800)
                    color: Theme.primary
                }
                TapHandler {
                    onTapped: draft.choose(products.product(pick.productId))
                }
            }
        }
        ListPage {
            width: parent.width
            visible: products.body !== ListBody.Rows
            body: products.body
            namePrefix: "productSheet"
            errorText: products.errorMessage
            retryText: qsTr("po_retry")
            emptyIcon: "inventory_2"
            emptyTitle: qsTr("po_no_products")
            emptySubtitle: qsTr("po_no_products_hint")
            noMatchTitle: qsTr("po_no_products")
            onRetry: products.reload()

            skeleton: BusyIndicator {
                x: (parent ? parent.width - width : 0) / 2
                running: true
            }
        }
    }

    // Configure: the product, its quantity and unit cost, and the line's figures.
    Column {
        width: sheet.availableWidth
        visible: sheet.configuring
        spacing: 10

        Row {
            spacing: 8

            IconButton {
                objectName: "productSheetBack"
                iconName: "arrow_back"
                tip: qsTr("po_change_product")
                onClicked: draft.clear()
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter

                Text {
                    objectName: "productSheetChosen"
                    text: draft.productName
                    font: Theme.font(15, 700)
                    color: Theme.textPrimary
                }
                Text {
                    text: draft.skuLine + "  ·  " + draft.stockText
                    font: Theme.font(12, 500)
                    color: Theme.textSecondary
                }
            }
        }
        Text {
            text: qsTr("po_quantity") + " (" + draft.unitLabel + ")"
            font: Theme.font(13, 600)
            color: Theme.textSecondary
        }
        Row {
            spacing: 8

            IconButton {
                objectName: "productSheetMinus"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "remove"
                enabled: draft.canDecrease
                onClicked: draft.stepQuantity(-1)
            }
            AppTextField {
                id: quantityField

                objectName: "productSheetQuantity"
                width: 120
                horizontalAlignment: Text.AlignHCenter
                inputMethodHints: draft.wholeUnits ? Qt.ImhDigitsOnly : Qt.ImhFormattedNumbersOnly
                onTextEdited: draft.quantityText = quantityField.text
            }
            IconButton {
                objectName: "productSheetPlus"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "add"
                iconColor: Theme.primary
                onClicked: draft.stepQuantity(1)
            }
        }
        Text {
            objectName: "productSheetQuantityError"
            visible: draft.quantityError !== ""
            text: draft.quantityError
            font: Theme.font(12, 500)
            color: Theme.alertRose
        }
        Flow {
            width: parent.width
            spacing: 8

            Repeater {
                model: [1, 5, 10, 25, 50]

                AppButton {
                    id: quick

                    required property int modelData

                    objectName: "productSheetQuick_" + modelData
                    variant: "outlined"
                    text: String(quick.modelData)
                    onClicked: draft.setQuantity(quick.modelData)
                }
            }
        }
        AppTextField {
            id: costField

            objectName: "productSheetUnitCost"
            width: parent.width
            label: qsTr("po_unit_price")
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            onTextEdited: draft.unitCostText = costField.text
        }
        Text {
            text: draft.unitCostError !== "" ? draft.unitCostError : draft.priceHint
            font: Theme.font(12, 500)
            color: draft.unitCostError !== "" ? Theme.alertRose : Theme.textSecondary
        }
        Rectangle {
            width: parent.width
            height: preview.implicitHeight + 20
            radius: 12
            color: Theme.surfaceMuted

            Column {
                id: preview

                x: 12
                y: 10
                width: parent.width - 24
                spacing: 6

                Repeater {
                    model: [
                        {
                            "label": qsTr("po_line_subtotal"),
                            "value": draft.subtotalText,
                            "shown": true,
                            "strong": false
                        },
                        {
                            "label": draft.taxLabel,
                            "value": draft.taxText,
                            "shown": draft.taxLabel !== "",
                            "strong": false
                        },
                        {
                            "label": qsTr("po_line_total"),
                            "value": draft.totalText,
                            "shown": true,
                            "strong": true
                        }
                    ]

                    Item {
                        id: figure

                        required property var modelData

                        width: preview.width
                        height: 22
                        visible: modelData.shown

                        Text {
                            text: figure.modelData.label
                            font: Theme.font(13, figure.modelData.strong ? 700 : 500)
                            color: Theme.textSecondary
                        }
                        Text {
                            objectName: figure.modelData.strong ? "productSheetLineTotal" : ""
                            anchors.right: parent.right
                            text: figure.modelData.value
                            font: Theme.font(figure.modelData.strong ? 16 : 13, figure.modelData.strong ? 800 : 600)
                            color: figure.modelData.strong ? Theme.primary : Theme.textPrimary
                        }
                    }
                }
            }
        }
        Row {
            width: parent.width
            spacing: 10

            AppButton {
                objectName: "productSheetAddAnother"
                width: (parent.width - parent.spacing) / 3
                variant: "outlined"
                text: qsTr("po_add_another")
                onClicked: {
                    if (draft.addTo(sheet.orderForm)) {
                        lineAdded.notice(qsTr("po_item_added"));
                        draft.clear();
                        products.reload();
                    }
                }
            }
            AppButton {
                objectName: "productSheetAddToOrder"
                width: (parent.width - parent.spacing) * 2 / 3
                text: qsTr("po_add_to_order")
                onClicked: {
                    if (draft.addTo(sheet.orderForm))
                        sheet.close();
                }
            }
        }
    }
}
