pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.products

// The stock adjustment sheet: sets a product's stock, adds to it or removes from it, shows the
// stock that will result and saves it. Open it with openFor(product) (a
// Product in a variant); it closes once a save succeeded, and the screens that show the stock
// follow the catalogue's announcement of it. Dismissed (Escape, a press outside) it tells
// nothing, even when a save was still running.
BottomSheet {
    id: sheet

    readonly property color accent: Theme.primary
    readonly property bool saving: cubit.status === ActionStatus.Loading
    readonly property var modes: [
        {
            mode: StockMode.Set,
            key: "stock_set",
            label: "new_stock_qty",
            icon: "edit"
        },
        {
            mode: StockMode.Add,
            key: "stock_add",
            label: "add_stock_qty",
            icon: "add_circle_outline"
        },
        {
            mode: StockMode.Remove,
            key: "stock_remove",
            label: "remove_stock_qty",
            icon: "remove_circle_outline"
        }
    ]
    readonly property var currentMode: modes[cubit.mode]

    function openFor(product: var) {
        cubit.open(product);
        open();
        quantity.forceActiveFocus();
    }

    objectName: "manageStockSheet"
    maxWidth: 560
    fill: Theme.surface
    bordered: true
    topPadding: 10
    title: qsTr("manage_stock")
    subtitle: cubit.productName
    subtitleName: "manageStockProductName"
    iconName: "inventory_2"
    iconColor: sheet.accent
    onClosed: cubit.dismiss()
    Component.onDestruction: cubit.close()

    ManageStockCubit {
        id: cubit
    }
    ActionToasts {
        status: cubit.status
        errorMessage: cubit.errorMessage
        successText: qsTr("toast_stock_update_success")
        onSucceeded: sheet.close()
    }

    enter: Transition {
        enabled: !Theme.reducedMotion

        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: 180
            easing.type: Easing.OutCubic
        }
    }

    Rectangle {
        width: parent.width
        height: 48
        radius: 12
        color: Theme.surfaceMuted

        Text {
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("current_stock")
            font: Theme.font(14)
            color: Theme.textSecondary
        }
        Text {
            objectName: "manageStockCurrent"
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            text: cubit.currentStockText + " " + qsTr("unit_" + cubit.unit)
            font: Theme.font(15, 700)
            color: Theme.textPrimary
        }
    }
    Text {
        objectName: "manageStockMoved"
        width: parent.width
        visible: cubit.stockMoved
        text: I18n.trArgs("stock_moved_notice", {
            "stock": cubit.currentStockText,
            "unit": qsTr("unit_" + cubit.unit)
        })
        font: Theme.font(13, 600)
        color: Theme.onWarningContainer
        wrapMode: Text.Wrap
    }
    Text {
        text: qsTr("stock_action")
        font: Theme.font(13, 600)
        color: Theme.textSecondary
    }
    Row {
        width: parent.width
        spacing: 8

        Repeater {
            model: sheet.modes

            delegate: Rectangle {
                id: chip

                required property var modelData
                readonly property bool selected: cubit.mode === chip.modelData.mode

                objectName: "manageStockMode_" + chip.modelData.key
                width: (parent.width - 16) / 3
                height: 42
                radius: 12
                color: chip.selected ? Theme.withAlpha(sheet.accent, Theme.isDark ? 0.25 : 0.12) : Theme.surfaceMuted
                border.width: chip.selected ? 1.5 : 1
                border.color: chip.selected ? sheet.accent : Theme.border

                Behavior on color {
                    ColorAnimation {
                        duration: 160
                    }
                }

                Text {
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 8)
                    text: qsTr(chip.modelData.key)
                    font: Theme.font(14, chip.selected ? 700 : 500)
                    color: chip.selected ? sheet.accent : Theme.textPrimary
                    elide: Text.ElideRight
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: !sheet.saving
                    onClicked: {
                        cubit.setMode(chip.modelData.mode);
                        quantity.forceActiveFocus();
                    }
                }
            }
        }
    }
    Column {
        width: parent.width
        spacing: 6

        Text {
            text: qsTr(sheet.currentMode.label)
            font: Theme.font(13, 600)
            color: Theme.textPrimary
        }
        Rectangle {
            width: parent.width
            height: 52
            radius: 12
            color: Theme.surfaceMuted
            border.width: quantity.activeFocus || cubit.fieldError !== "" ? 2 : 1
            border.color: cubit.fieldError !== "" ? Theme.error : quantity.activeFocus ? sheet.accent : Theme.border

            AppIcon {
                id: modeIcon

                x: 12
                anchors.verticalCenter: parent.verticalCenter
                name: sheet.currentMode.icon
                size: 22
                color: sheet.accent
            }
            TextInput {
                id: quantity

                objectName: "manageStockQuantity"
                anchors.left: modeIcon.right
                anchors.leftMargin: 10
                anchors.right: unitSuffix.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: cubit.quantityText
                clip: true
                font: Theme.font(17, 700)
                color: Theme.textPrimary
                selectByMouse: true
                selectionColor: Theme.withAlpha(sheet.accent, 0.3)
                selectedTextColor: Theme.textPrimary
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                validator: RegularExpressionValidator {
                    regularExpression: /[0-9.]*/
                }
                onTextEdited: cubit.setQuantityText(text)
                Keys.onReturnPressed: cubit.save()
                Keys.onEnterPressed: cubit.save()
            }
            Text {
                id: unitSuffix

                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("unit_" + cubit.unit)
                font: Theme.font(14, 600)
                color: Theme.textSecondary
            }
        }
        Text {
            objectName: "manageStockError"
            width: parent.width
            visible: cubit.fieldError !== ""
            text: cubit.fieldError !== "" ? qsTr(cubit.fieldError) : ""
            font: Theme.font(12)
            color: Theme.error
            wrapMode: Text.Wrap
        }
    }
    Text {
        objectName: "manageStockPreview"
        width: parent.width
        visible: cubit.hasPreview
        horizontalAlignment: Text.AlignHCenter
        text: qsTr("stock_after_update") + ": " + cubit.previewText + " " + qsTr("unit_" + cubit.unit)
        font: Theme.font(14, 600)
        color: cubit.previewNegative ? Theme.error : Theme.textSecondary
        wrapMode: Text.Wrap
    }
    ProductSaveButton {
        objectName: "manageStockUpdate"
        width: parent.width
        busy: sheet.saving
        text: qsTr("update_stock")
        onClicked: cubit.save()
    }
}
