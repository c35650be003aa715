pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import app.core
import app.features.pos

// Taking the payment: header with the bill, cash / UPI / card, the amount received with quick
// amounts, the customer and delivery row, the settlement card and the confirm bar. In rail
// mode it is the side panel's checkout face (with a back button); in sheet mode it fills the
// checkout sheet (with a close button). Its text takes the checkout's own scale by the window's
// size class (1.0 / 1.08 / 1.15) in place of the sale screen's.
TextScaleScope {
    id: panel

    readonly property real textScale: factor
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    required property PosSaleScreen screen
    property bool sheetMode: false
    property bool compact: false

    signal backRequested
    signal closeRequested
    signal customerPickerRequested

    property bool detailsShown: false

    function focusAmount() {
        amountField.focusField();
    }

    factor: Responsive.posCheckoutTextScale(windowWidth)
    Keys.onReturnPressed: event => event.accepted = PosRules.pressButton(panel.Window.activeFocusItem)
    Keys.onEnterPressed: event => event.accepted = PosRules.pressButton(panel.Window.activeFocusItem)

    // A panel shown afresh starts with its details folded.
    onVisibleChanged: panel.detailsShown = false
    readonly property posSettlement settlement: screen.checkout.settlement
    readonly property bool submitting: screen.checkout.checkoutStatus === ActionStatus.Loading
    // From Confirm until the answer, and while the sale may be booked, the payment, amount,
    // customer and delivery stay as they were sent.
    readonly property bool locked: submitting || screen.checkout.orderUnanswered
    // A possibly booked sale whose mark could not be read: nothing goes until the seller has
    // checked the order list and said it was not booked.
    readonly property bool markUnreadable: screen.checkout.orderUnanswered && !screen.checkout.orderResendable
    readonly property int kind: settlement.kind

    function confirmLabel(): string {
        if (panel.screen.checkout.orderResendable)
            return qsTr("pos_retry_order");
        return I18n.trArgs(panel.settlement.confirmKey, {
                "amount": panel.settlement.confirmAmount
            });
    }
    function summaryText(): string {
        const key = panel.settlement.summaryKey;
        if (key === "pos_change_label")
            return I18n.trArgs(key, {
                    "amount": panel.settlement.summaryAmount
                });
        if (key === "pos_payable_total")
            return qsTr(key);
        return qsTr(key) + " · " + panel.settlement.summaryAmount;
    }
    function badgeText(): string {
        switch (panel.kind) {
        case CheckoutAdjustmentKinds.RoundOff:
            return qsTr("pos_round_off") + " · " + panel.settlement.roundOff;
        case CheckoutAdjustmentKinds.Discount:
            return qsTr("pos_discount") + " · " + panel.settlement.discount;
        case CheckoutAdjustmentKinds.Udhaar:
            return qsTr("pos_udhaar") + " · " + panel.settlement.udhaar;
        case CheckoutAdjustmentKinds.Extra:
            return I18n.trArgs("pos_change_label", {
                    "amount": panel.settlement.extra
                });
        }
        return "";
    }
    function badgeColor(): color {
        switch (panel.kind) {
        case CheckoutAdjustmentKinds.Discount:
            return Theme.successAdaptive;
        case CheckoutAdjustmentKinds.Udhaar:
            return PosRules.amber;
        case CheckoutAdjustmentKinds.Extra:
            return PosRules.accent(Theme.isDark);
        }
        return Theme.textSecondary;
    }

    Flickable {
        id: scroller

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: confirmBar.top
        contentHeight: body.implicitHeight + 12
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: body

            width: scroller.width
            spacing: panel.compact ? 10 : 14

            PageHeader {
                objectName: "posCheckoutHeader"
                width: parent.width
                title: qsTr("pos_checkout")
                subtitle: qsTr("pos_bill_total")
                titleSize: panel.compact ? 16 : 18
                titleWeight: 800
                subtitleSize: 12
                subtitleWeight: 500
                showBack: !panel.sheetMode
                smallBack: true
                backName: "posCheckoutBack"
                backTip: qsTr("pos_back_to_cart")
                trailingGap: 0
                onBackClicked: panel.backRequested()

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: billText.implicitWidth + 20
                    height: 38
                    radius: 10
                    color: Theme.withAlpha(PosRules.accent(Theme.isDark), 0.12)

                    Text {
                        id: billText

                        objectName: "posCheckoutBill"
                        anchors.centerIn: parent
                        text: panel.screen.checkout.billTotalText
                        color: PosRules.accent(Theme.isDark)
                        font: Theme.font(Math.round((panel.compact ? 16 : 19) * panel.textScale), 800)
                    }
                }
                IconButton {
                    objectName: "posCheckoutClose"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: panel.sheetMode
                    width: 36
                    height: 36
                    iconName: "close"
                    iconSize: 16
                    tip: qsTr("cancel")
                    onClicked: panel.closeRequested()
                }
            }
            Text {
                text: qsTr("pos_payment_method")
                color: Theme.textSecondary
                font: Theme.font(Math.round(13 * panel.textScale), 600)
            }
            // A sale that may be booked goes again as it was sent: its payment and customer wait.
            // One whose mark could not be read has nothing to send again: the notice above the
            // confirm bar says to check the order list.
            Text {
                objectName: "posPaymentLocked"
                visible: panel.screen.checkout.orderResendable
                width: parent.width
                text: qsTr("pos_payment_locked")
                color: PosRules.amber
                font: Theme.font(Math.round(12 * panel.textScale), 600)
                wrapMode: Text.Wrap
            }
            Row {
                id: methods

                width: parent.width
                spacing: 8
                enabled: !panel.locked

                Repeater {
                    model: [{
                            "key": "pos_payment_cash",
                            "icon": "payments",
                            "name": "Cash",
                            "method": PaymentMethods.Cash
                        }, {
                            "key": "pos_payment_upi",
                            "icon": "smartphone",
                            "name": "Upi",
                            "method": PaymentMethods.Upi
                        }, {
                            "key": "pos_payment_card",
                            "icon": "credit_card",
                            "name": "Card",
                            "method": PaymentMethods.Card
                        }]

                    delegate: AbstractButton {
                        id: chip

                        required property var modelData
                        readonly property bool selected: panel.screen.checkout.paymentMethod === modelData.method

                        objectName: "posPayment" + modelData.name
                        width: (methods.width - 16) / 3
                        height: panel.compact ? 52 : 62
                        focusPolicy: Qt.StrongFocus
                        Accessible.name: qsTr(modelData.key)
                        background: Rectangle {
                            radius: 12
                            color: chip.selected ? PosRules.accent(Theme.isDark) : Theme.surfaceMuted
                            border.width: chip.visualFocus ? 2 : 1
                            border.color: chip.visualFocus ? Theme.textPrimary : chip.selected ? PosRules.accent(Theme.isDark) : Theme.borderSubtle

                            Behavior on color  {
                                ColorAnimation {
                                    duration: 150
                                }
                            }
                        }
                        contentItem: Item {
                            Column {
                                anchors.centerIn: parent
                                width: parent.width
                                spacing: 2

                                AppIcon {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    name: chip.modelData.icon
                                    size: 20
                                    color: chip.selected ? Theme.onPrimary : Theme.textSecondary
                                }
                                Text {
                                    width: parent.width
                                    horizontalAlignment: Text.AlignHCenter
                                    text: qsTr(chip.modelData.key)
                                    color: chip.selected ? Theme.onPrimary : Theme.textPrimary
                                    font: Theme.font(Math.round(12 * panel.textScale), 700)
                                    elide: Text.ElideRight
                                }
                            }
                        }
                        onClicked: panel.screen.checkout.setPaymentMethod(chip.modelData.method)
                    }
                }
            }
            Item {
                width: parent.width
                height: amountLabel.implicitHeight

                Text {
                    id: amountLabel

                    text: qsTr("pos_amount_received")
                    color: Theme.textSecondary
                    font: Theme.font(Math.round(13 * panel.textScale), 600)
                }
                Text {
                    anchors.left: amountLabel.right
                    anchors.leftMargin: 8
                    anchors.right: parent.right
                    anchors.baseline: amountLabel.baseline
                    horizontalAlignment: Text.AlignRight
                    elide: Text.ElideRight
                    visible: panel.screen.checkout.paymentMethod === PaymentMethods.Cash
                    text: qsTr("pos_tender_hint")
                    color: Theme.textTertiary
                    font: Theme.font(Math.round(11 * panel.textScale), 500)
                }
            }
            PosAmountField {
                id: amountField

                width: parent.width
                compact: panel.compact
                enabled: !panel.locked
                amount: panel.screen.checkout.amountReceived
                onAmountEdited: value => panel.screen.checkout.setAmountReceived(value)
                // Enter confirms the sale, as the confirm button would.
                onAccepted: {
                    if (confirmButton.enabled)
                        panel.screen.checkout.confirmCheckout();
                }
            }
            ListView {
                id: quick

                width: parent.width
                height: 36
                orientation: ListView.Horizontal
                spacing: 8
                clip: true
                enabled: !panel.locked
                model: panel.screen.checkout.quickAmounts

                delegate: AbstractButton {
                    id: quickChip

                    required property double amount
                    required property string label
                    required property bool exact
                    required property bool selected

                    objectName: "posQuickAmount_" + Math.round(quickChip.amount)
                    height: 34
                    leftPadding: 14
                    rightPadding: 14
                    focusPolicy: Qt.StrongFocus
                    text: quickChip.exact ? (quickChip.selected ? qsTr("pos_exact_amount") : qsTr("pos_exact_amount") + " · " + quickChip.label) : quickChip.label
                    background: Rectangle {
                        radius: 17
                        color: quickChip.selected ? PosRules.accent(Theme.isDark) : quickChip.exact ? Theme.withAlpha(PosRules.accent(Theme.isDark), 0.12) : Theme.surfaceMuted
                        border.width: quickChip.visualFocus ? 2 : 1
                        border.color: quickChip.visualFocus ? Theme.textPrimary : quickChip.selected || quickChip.exact ? PosRules.accent(Theme.isDark) : Theme.borderSubtle
                    }
                    contentItem: Text {
                        text: quickChip.text
                        color: quickChip.selected ? Theme.onPrimary : quickChip.exact ? PosRules.accent(Theme.isDark) : Theme.textPrimary
                        font: Theme.font(Math.round(13 * panel.textScale), 700)
                        verticalAlignment: Text.AlignVCenter
                    }
                    onClicked: {
                        quickChip.forceActiveFocus();
                        panel.screen.checkout.setAmountReceived(quickChip.amount);
                    }
                }
            }
            Row {
                width: parent.width
                spacing: 8
                enabled: !panel.locked

                AbstractButton {
                    id: customerField

                    objectName: "posCustomerPicker"
                    width: parent.width - deliveryChip.width - 8
                    height: 44
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: qsTr("pos_select_customer")
                    background: Rectangle {
                        radius: 12
                        color: Theme.surfaceMuted
                        border.width: customerField.visualFocus ? 2 : 1
                        border.color: customerField.visualFocus ? PosRules.accent(Theme.isDark) : Theme.borderSubtle
                    }
                    contentItem: Item {
                        Rectangle {
                            id: avatar

                            anchors.left: parent.left
                            anchors.leftMargin: 6
                            anchors.verticalCenter: parent.verticalCenter
                            width: 28
                            height: 28
                            radius: 14
                            color: panel.screen.customer.hasCustomer ? PosRules.accent(Theme.isDark) : "transparent"

                            Text {
                                anchors.centerIn: parent
                                visible: panel.screen.customer.hasCustomer
                                text: panel.screen.customer.customerInitials
                                color: Theme.onPrimary
                                font: Theme.font(Math.round(11 * panel.textScale), 800)
                            }
                            AppIcon {
                                anchors.centerIn: parent
                                visible: !panel.screen.customer.hasCustomer
                                name: "person_outline"
                                size: 20
                                color: Theme.textSecondary
                            }
                        }
                        Text {
                            objectName: "posCustomerName"
                            anchors.left: avatar.right
                            anchors.leftMargin: 8
                            anchors.right: clearCustomer.visible ? clearCustomer.left : chevron.left
                            anchors.verticalCenter: parent.verticalCenter
                            text: panel.screen.customer.hasCustomer ? panel.screen.customer.customerName : qsTr("pos_walk_in")
                            color: panel.screen.customer.hasCustomer ? Theme.textPrimary : Theme.textTertiary
                            font: Theme.font(Math.round(14 * panel.textScale), panel.screen.customer.hasCustomer ? 700 : 500)
                            elide: Text.ElideRight
                        }
                        IconButton {
                            id: clearCustomer

                            objectName: "posCustomerClear"
                            visible: panel.screen.customer.hasCustomer
                            anchors.right: chevron.left
                            anchors.verticalCenter: parent.verticalCenter
                            width: 26
                            height: 26
                            iconSize: 16
                            iconName: "close"
                            tip: qsTr("clear")
                            onClicked: panel.screen.customer.clearCustomer()
                        }
                        AppIcon {
                            id: chevron

                            anchors.right: parent.right
                            anchors.rightMargin: 6
                            anchors.verticalCenter: parent.verticalCenter
                            name: "expand_more"
                            size: 20
                            color: Theme.textSecondary
                        }
                    }
                    onClicked: panel.customerPickerRequested()
                }
                AbstractButton {
                    id: deliveryChip

                    objectName: "posDeliveryChip"
                    width: deliveryRow.implicitWidth + 20
                    height: 44
                    focusPolicy: Qt.StrongFocus
                    checkable: true
                    checked: panel.screen.checkout.isDelivery
                    Accessible.name: qsTr("pos_delivery_short")
                    background: Rectangle {
                        radius: 12
                        color: deliveryChip.checked ? Theme.withAlpha(PosRules.accent(Theme.isDark), 0.12) : Theme.surfaceMuted
                        border.width: deliveryChip.visualFocus ? 2 : 1
                        border.color: deliveryChip.checked ? PosRules.accent(Theme.isDark) : Theme.borderSubtle
                    }
                    contentItem: Row {
                        id: deliveryRow

                        spacing: 6

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "local_shipping"
                            size: 18
                            color: deliveryChip.checked ? PosRules.accent(Theme.isDark) : Theme.textSecondary
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("pos_delivery_short")
                            color: deliveryChip.checked ? PosRules.accent(Theme.isDark) : Theme.textPrimary
                            font: Theme.font(Math.round(13 * panel.textScale), 600)
                        }
                    }
                    onClicked: panel.screen.checkout.setDelivery(!panel.screen.checkout.isDelivery)
                }
            }
            Text {
                objectName: "posCheckoutValidation"
                visible: panel.screen.checkout.validationErrorMessage !== ""
                width: parent.width
                text: panel.screen.checkout.validationErrorMessage
                color: PosRules.rose
                font: Theme.font(Math.round(12 * panel.textScale), 600)
                wrapMode: Text.Wrap
            }
            AbstractButton {
                id: settlementCard

                objectName: "posSettlementCard"
                visible: panel.kind !== CheckoutAdjustmentKinds.NoAdjustment
                width: parent.width
                height: settlementColumn.implicitHeight + 20
                padding: 10
                focusPolicy: Qt.StrongFocus
                onClicked: panel.detailsShown = !panel.detailsShown
                background: Rectangle {
                    radius: 12
                    color: Theme.surfaceMuted
                    border.width: settlementCard.visualFocus ? 2 : 1
                    border.color: Theme.borderSubtle
                }
                contentItem: Column {
                    id: settlementColumn

                    spacing: 6

                    Item {
                        width: parent.width
                        height: 22

                        Text {
                            objectName: "posSettlementBadge"
                            anchors.verticalCenter: parent.verticalCenter
                            text: panel.badgeText()
                            color: panel.badgeColor()
                            font: Theme.font(Math.round(13 * panel.textScale), 800)
                        }
                        AppIcon {
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            name: panel.detailsShown ? "expand_less" : "expand_more"
                            size: 18
                            color: Theme.textSecondary
                        }
                    }
                    Column {
                        visible: panel.detailsShown
                        width: parent.width
                        spacing: 4

                        PosAmountRow {
                            width: parent.width
                            label: qsTr("pos_bill_total")
                            value: panel.settlement.bill
                        }
                        PosAmountRow {
                            width: parent.width
                            visible: panel.settlement.discount !== ""
                            label: qsTr("pos_discount")
                            value: "-" + panel.settlement.discount
                            valueColor: Theme.successAdaptive
                        }
                        PosAmountRow {
                            width: parent.width
                            visible: panel.settlement.roundOffSigned !== ""
                            label: qsTr("pos_round_off")
                            value: panel.settlement.roundOffSigned
                        }
                        PosAmountRow {
                            width: parent.width
                            label: qsTr("pos_payable_total")
                            value: panel.settlement.payable
                            emphasised: true
                        }
                        PosAmountRow {
                            width: parent.width
                            visible: panel.settlement.udhaar !== ""
                            label: qsTr("pos_udhaar")
                            value: panel.settlement.udhaar
                            emphasised: true
                            valueColor: PosRules.amber
                        }
                        PosAmountRow {
                            width: parent.width
                            visible: panel.settlement.extra !== ""
                            label: qsTr("pos_extra_change")
                            value: panel.settlement.extra
                            emphasised: true
                            valueColor: PosRules.accent(Theme.isDark)
                        }
                        Text {
                            width: parent.width
                            text: qsTr(panel.settlement.hintKey)
                            color: Theme.textTertiary
                            font: Theme.font(Math.round(11 * panel.textScale), 500)
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }
    Rectangle {
        id: confirmBar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: barColumn.implicitHeight + 20
        color: "transparent"

        Rectangle {
            anchors.top: parent.top
            width: parent.width
            height: 1
            color: Theme.borderSubtle
        }
        Column {
            id: barColumn

            anchors.fill: parent
            anchors.topMargin: 10
            spacing: 8

            PosUnansweredNotice {
                width: parent.width
                screen: panel.screen
            }
            Item {
                width: parent.width
                height: payableText.implicitHeight

                Text {
                    objectName: "posConfirmSummary"
                    anchors.left: parent.left
                    anchors.right: payableText.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: panel.summaryText()
                    color: Theme.textSecondary
                    font: Theme.font(Math.round(13 * panel.textScale), 600)
                    elide: Text.ElideRight
                }
                Text {
                    id: payableText

                    objectName: "posPayable"
                    anchors.right: parent.right
                    text: panel.settlement.payable
                    color: Theme.textPrimary
                    font: Theme.font(Math.round(18 * panel.textScale), 800)
                }
            }
            Button {
                id: confirmButton

                objectName: "posConfirmCheckout"
                width: parent.width
                height: panel.compact ? 46 : 54
                enabled: !panel.submitting && !panel.markUnreadable
                focusPolicy: Qt.StrongFocus
                text: panel.confirmLabel()
                background: Rectangle {
                    radius: 14
                    color: PosRules.accent(Theme.isDark)
                    opacity: confirmButton.enabled ? 1 : 0.6
                    border.width: confirmButton.visualFocus ? 2 : 0
                    border.color: Theme.textPrimary
                }
                contentItem: Item {
                    id: confirmContent

                    // Made only while the sale is placed (see the customer picker's).
                    Repeater {
                        model: panel.submitting ? 1 : 0

                        delegate: BusyIndicator {
                            anchors.centerIn: confirmContent
                            height: 28
                            width: 28
                        }
                    }
                    Text {
                        anchors.fill: parent
                        visible: !panel.submitting
                        text: confirmButton.text
                        color: Theme.onPrimary
                        font: Theme.font(Math.round(16 * panel.textScale), 800)
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                }
                onClicked: panel.screen.checkout.confirmCheckout()
            }
        }
    }
}
