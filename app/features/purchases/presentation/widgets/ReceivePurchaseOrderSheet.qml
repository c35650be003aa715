pragma ComponentBehavior: Bound
import QtQuick
import app.core
import app.features.purchases

// Receives goods against the order the details screen shows: each pending line with what was
// ordered, received and is pending, and the quantity that arrived now (a stepper, or typed:
// fractions for goods sold by weight, whole units otherwise, never more than is pending). The
// confirm button books them in one receipt; a booked receipt closes the sheet.
BottomSheet {
    id: sheet

    required property PurchaseOrderDetailsCubit order

    signal received

    objectName: "receiveSheet"
    maxWidth: 640
    title: qsTr("po_receive_title")
    subtitle: receiver.poNumber + " · " + I18n.countText(receiver.pendingLineCount, "po_one_item", "po_n_items")
    iconName: "inventory_2"
    closable: true
    closeName: "receiveSheetClose"
    onAboutToShow: receiver.openFor(sheet.order)

    ReceivePurchaseOrderCubit {
        id: receiver

        readonly property bool booked: receiver.status === ActionStatus.Success

        onBookedChanged: {
            if (receiver.booked) {
                sheet.close();
                sheet.received();
            }
        }
    }
    ActionToasts {
        status: receiver.status
        errorMessage: receiver.errorMessage
        refusals: receiver.refusals
        successText: qsTr("po_receive_success")
    }

    Item {
        width: sheet.availableWidth
        height: allPending.height
        visible: receiver.pendingLineCount > 0

        AppButton {
            id: allPending

            objectName: "receiveAllPending"
            anchors.right: parent.right
            variant: "text"
            iconName: "done_all"
            text: qsTr("po_receive_all_pending")
            onClicked: receiver.receiveAllPending()
        }
    }
    ListView {
        id: lines

        objectName: "receiveLines"
        width: sheet.availableWidth
        height: Math.min(contentHeight, (sheet.parent ? sheet.parent.height : 800) * 0.9 - 260)
        spacing: 10
        clip: true
        model: receiver.lines
        visible: receiver.pendingLineCount > 0

        delegate: Rectangle {
            id: card

            required property string lineId
            required property string productName
            required property string orderedText
            required property string receivedText
            required property string pendingText
            required property double progress
            required property double quantity
            required property string quantityText
            required property bool canDecrease
            required property bool canIncrease
            required property bool wholeUnits
            required property string error

            objectName: "receiveLine_" + productName
            // A stepped or "all pending" quantity shows in the field.
            onQuantityTextChanged: entry.text = card.quantityText
            width: lines.width
            height: cardColumn.implicitHeight + 24
            radius: 14
            color: Theme.card
            border.width: 1
            border.color: quantity > 0 ? Theme.withAlpha(Theme.primary, 0.35) : Theme.border

            Column {
                id: cardColumn

                x: 12
                y: 12
                width: parent.width - 24
                spacing: 8

                Item {
                    width: parent.width
                    height: Math.max(nameText.implicitHeight, allButton.height)

                    Text {
                        id: nameText

                        width: parent.width - (allButton.visible ? allButton.width + 8 : 0)
                        text: card.productName
                        font: Theme.font(14, 700)
                        color: Theme.textPrimary
                        wrapMode: Text.Wrap
                    }
                    AppButton {
                        id: allButton

                        objectName: "receiveAll_" + card.productName
                        anchors.right: parent.right
                        visible: card.canIncrease
                        variant: "text"
                        text: qsTr("po_receive_all_pending")
                        onClicked: receiver.receiveAll(card.lineId)
                    }
                }
                Row {
                    width: parent.width

                    Repeater {
                        model: [
                            {
                                "label": qsTr("po_receive_ordered"),
                                "value": card.orderedText,
                                "color": Theme.textPrimary
                            },
                            {
                                "label": qsTr("po_receive_received"),
                                "value": card.receivedText,
                                "color": Theme.onSuccessContainer
                            },
                            {
                                "label": qsTr("po_receive_pending"),
                                "value": card.pendingText,
                                "color": Theme.warning
                            }
                        ]

                        Column {
                            id: figure

                            required property var modelData

                            width: cardColumn.width / 3
                            spacing: 2

                            Text {
                                text: figure.modelData.label
                                font: Theme.font(11, 500)
                                color: Theme.textSecondary
                            }
                            Text {
                                text: figure.modelData.value
                                font: Theme.font(14, 700)
                                color: figure.modelData.color
                            }
                        }
                    }
                }
                Rectangle {
                    width: parent.width
                    height: 4
                    radius: 2
                    color: Theme.surfaceMuted

                    Rectangle {
                        width: parent.width * card.progress
                        height: parent.height
                        radius: 2
                        color: card.progress >= 1 ? Theme.onSuccessContainer : Theme.primary
                    }
                }
                Text {
                    text: qsTr("po_receive_qty_label")
                    font: Theme.font(12, 500)
                    color: Theme.textSecondary
                }
                Row {
                    spacing: 8

                    IconButton {
                        objectName: "receiveMinus_" + card.productName
                        anchors.verticalCenter: parent.verticalCenter
                        iconName: "remove"
                        enabled: card.canDecrease
                        onClicked: receiver.stepQuantity(card.lineId, -1)
                    }
                    AppTextField {
                        id: entry

                        objectName: "receiveQuantity_" + card.productName
                        width: 110
                        horizontalAlignment: Text.AlignHCenter
                        text: card.quantityText
                        inputMethodHints: card.wholeUnits ? Qt.ImhDigitsOnly : Qt.ImhFormattedNumbersOnly
                        onEditingFinished: {
                            receiver.enterQuantity(card.lineId, entry.text);
                            entry.text = card.quantityText;
                        }
                    }
                    IconButton {
                        objectName: "receivePlus_" + card.productName
                        anchors.verticalCenter: parent.verticalCenter
                        iconName: "add"
                        iconColor: Theme.primary
                        enabled: card.canIncrease
                        onClicked: receiver.stepQuantity(card.lineId, 1)
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "/ " + card.pendingText
                        font: Theme.font(13, 600)
                        color: Theme.textSecondary
                    }
                }
                Text {
                    objectName: "receiveError_" + card.productName
                    width: parent.width
                    visible: card.error !== ""
                    text: card.error
                    font: Theme.font(12, 500)
                    color: Theme.alertRose
                    wrapMode: Text.Wrap
                }
            }
        }
    }
    Column {
        width: sheet.availableWidth
        visible: receiver.pendingLineCount === 0
        spacing: 8

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "check_circle"
            size: 40
            color: Theme.textTertiary
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("po_receive_empty")
            font: Theme.font(15, 700)
            color: Theme.textPrimary
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("po_receive_empty_hint")
            font: Theme.font(13, 500)
            color: Theme.textSecondary
            wrapMode: Text.Wrap
        }
    }
    Text {
        objectName: "receiveNotice"
        width: sheet.availableWidth
        visible: text !== ""
        text: receiver.notice
        font: Theme.font(13, 600)
        color: Theme.onWarningContainer
        wrapMode: Text.Wrap
    }
    Text {
        objectName: "receiveSummary"
        width: sheet.availableWidth
        visible: text !== ""
        horizontalAlignment: Text.AlignHCenter
        text: receiver.summaryText
        font: Theme.font(13, 600)
        color: Theme.textSecondary
    }
    AppButton {
        objectName: "receiveConfirm"
        width: sheet.availableWidth
        height: 52
        iconName: "check_circle"
        text: qsTr("po_receive_confirm")
        enabled: receiver.canSubmit
        onClicked: receiver.submit()
    }
}
