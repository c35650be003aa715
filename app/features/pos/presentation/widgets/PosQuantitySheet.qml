pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import app.core
import app.features.pos

// The quantity of a weighed or measured product: typed, stepped, built from quick weights or
// taken from the scale until the first manual change. Enter confirms, Escape closes.
BottomSheet {
    id: sheet

    readonly property real textScale: TextScaleScope.factor
    required property PosQuantityEntry entry

    objectName: "posQuantitySheet"
    title: sheet.entry.productName
    titleName: "posQuantityProduct"
    subtitle: sheet.entry.managesStock ? I18n.trArgs("pos_stock_price", {
            "price": sheet.entry.priceText.split("/")[0],
            "unit": sheet.entry.unit,
            "stock": sheet.entry.availableStockText
        }) : sheet.entry.priceText
    subtitleColor: sheet.entry.stockOut ? PosRules.red : PosRules.amber
    iconName: "scale"
    iconColor: PosRules.amber
    closable: true
    closeName: "posQuantityClose"
    onOpened: field.forceActiveFocus()
    // A key the field refuses changes nothing and says why below the field.
    function keyRefused(event: KeyEvent): bool {
        if (event.text.length !== 1 || event.text < " ")
            return false;
        const next = field.text.slice(0, field.selectionStart) + event.text + field.text.slice(field.selectionEnd);
        return !sheet.entry.accepts(next);
    }

    onClosed: {
        sheet.entry.cancel();
        sheet.destroy();
    }
    // The entry goes after the sheet: until then every part of the sheet reads it.
    Component.onDestruction: sheet.entry?.deleteLater()

    ActionToasts {
        status: sheet.entry.scaleStatus
        errorMessage: sheet.entry.scaleErrorMessage
        refusals: sheet.entry.scaleFailures
    }

    Connections {
        target: sheet.entry

        function onFinished() {
            sheet.close();
        }
        function onFieldTextChanged() {
            if (field.text !== sheet.entry.fieldText) {
                field.text = sheet.entry.fieldText;
                field.cursorPosition = field.text.length;
            }
        }
    }

    Rectangle {
        objectName: "posScaleUnavailable"
        visible: sheet.entry.showScaleUnavailable
        width: parent.width
        height: 40
        radius: 10
        color: Theme.withAlpha(PosRules.amber, 0.18)

        Row {
            anchors.centerIn: parent
            spacing: 8

            AppIcon {
                name: "bluetooth_disabled"
                size: 18
                color: PosRules.amber
            }
            Text {
                text: qsTr("printer_scale_unavailable")
                color: Theme.textPrimary
                font: Theme.font(Math.round(13 * sheet.textScale), 600)
            }
        }
    }
    Text {
        width: parent.width
        text: I18n.trArgs(sheet.entry.isEdit ? "pos_edit_weight" : "pos_enter_quantity", {
                "unit": sheet.entry.unit.toUpperCase()
            })
        color: Theme.textSecondary
        font: Theme.font(Math.round(13 * sheet.textScale), 600)
    }
    Rectangle {
        width: parent.width
        height: 66
        radius: 16
        color: Theme.surface
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? PosRules.accent(Theme.isDark) : Theme.border

        Behavior on border.width  {
            NumberAnimation {
                duration: 200
            }
        }

        PosStepButton {
            id: minus

            objectName: "posQuantityMinus"
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            iconName: "remove"
            enabledState: sheet.entry.canStepDown
            onStepped: sheet.entry.stepDown()
        }
        TextField {
            id: field

            objectName: "posQuantityField"
            anchors.left: minus.right
            anchors.right: unitBadge.left
            anchors.margins: 8
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: TextInput.AlignHCenter
            background: null
            color: Theme.textPrimary
            font: Theme.font(Math.round(28 * sheet.textScale), 800)
            text: sheet.entry.fieldText
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            validator: RegularExpressionValidator {
                regularExpression: sheet.entry.isFractional ? /^\d*\.?\d{0,3}$/ : /^\d*$/
            }
            onTextEdited: sheet.entry.typed(text)
            // The quantity shown is selected when the field takes the keys, so typing replaces it.
            onActiveFocusChanged: {
                if (activeFocus)
                    field.selectAll();
            }
            Keys.onPressed: event => event.accepted = sheet.keyRefused(event)
            // Enter confirms what the sheet holds, also an edited line's fraction of a unit
            // that typing into this field could not give.
            Keys.onReturnPressed: sheet.entry.confirm()
            Keys.onEnterPressed: sheet.entry.confirm()
            Keys.onUpPressed: sheet.entry.stepUp()
            Keys.onDownPressed: sheet.entry.stepDown()
        }
        Rectangle {
            id: unitBadge

            anchors.right: plus.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: unitText.implicitWidth + 14
            height: 26
            radius: 8
            color: Theme.surfaceMuted

            Text {
                id: unitText

                anchors.centerIn: parent
                text: sheet.entry.unit.toUpperCase()
                color: Theme.textSecondary
                font: Theme.font(Math.round(12 * sheet.textScale), 700)
            }
        }
        PosStepButton {
            id: plus

            objectName: "posQuantityPlus"
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            iconName: "add"
            enabledState: sheet.entry.canStepUp
            onStepped: sheet.entry.stepUp()
        }
    }
    Text {
        objectName: "posQuantityRefusal"
        width: parent.width
        visible: text !== ""
        text: sheet.entry.refusal
        color: PosRules.amber
        wrapMode: Text.Wrap
        font: Theme.font(Math.round(13 * sheet.textScale), 600)
    }
    Row {
        spacing: 6

        AppIcon {
            name: "speed"
            size: 16
            color: Theme.textSecondary
        }
        Text {
            text: qsTr("pos_quick_weights")
            color: Theme.textSecondary
            font: Theme.font(Math.round(13 * sheet.textScale), 600)
        }
    }
    Grid {
        id: presets

        readonly property int columnCount: width >= 360 ? 3 : 2

        width: parent.width
        columns: columnCount
        columnSpacing: 10
        rowSpacing: 12

        Repeater {
            model: sheet.entry.presets

            delegate: PosWeightChip {
                id: weightChip

                required property string label
                required property int index

                objectName: "posQuickWeight_" + weightChip.index
                textScale: sheet.textScale
                width: (presets.width - (presets.columnCount - 1) * 10) / presets.columnCount
                text: weightChip.label
                // The keys go back to the field, where Enter adds the line.
                onClicked: {
                    sheet.entry.applyPreset(weightChip.index);
                    field.forceActiveFocus();
                }
            }
        }
    }
    AbstractButton {
        objectName: "posQuantityMax"
        visible: sheet.entry.showMaxChip
        width: parent.width
        height: 34
        contentItem: Row {
            spacing: 6

            AppIcon {
                name: "info"
                size: 16
                color: PosRules.amber
            }
            Text {
                text: "Tap to set to max: " + sheet.entry.allowedStockText
                color: PosRules.amber
                font: Theme.font(Math.round(13 * sheet.textScale), 600)
            }
        }
        onClicked: sheet.entry.setToMax()
    }
    Button {
        id: confirmButton

        objectName: "posQuantityConfirm"
        width: parent.width
        height: 54
        enabled: sheet.entry.canConfirm
        text: qsTr(sheet.entry.isEdit ? "pos_update_weight" : "pos_add_to_cart") + " · " + sheet.entry.amountText
        background: Rectangle {
            radius: 14
            color: confirmButton.enabled ? PosRules.accent(Theme.isDark) : Theme.surfaceMuted
            border.width: confirmButton.visualFocus ? 2 : 0
            border.color: Theme.textPrimary
        }
        contentItem: Item {
            Row {
                anchors.centerIn: parent
                spacing: 8

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: sheet.entry.isEdit ? "check" : "add_shopping_cart"
                    size: 20
                    color: confirmButton.enabled ? Theme.onPrimary : Theme.textTertiary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: confirmButton.text
                    color: confirmButton.enabled ? Theme.onPrimary : Theme.textTertiary
                    font: Theme.font(Math.round(16 * sheet.textScale), 800)
                }
            }
        }
        onClicked: sheet.entry.confirm()
    }
}
