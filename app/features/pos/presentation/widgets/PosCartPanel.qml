pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import app.core
import app.features.pos

// The cart: header with the line and unit counts and the clear action, the lines, the totals
// and the hold and pay buttons. In sheet mode it fills the compact layout's cart sheet (with a
// minimize button); in rail mode it is the side panel's cart face, tighter ("compact") in the
// landscape layout.
Item {
    id: panel

    readonly property real textScale: TextScaleScope.factor
    required property PosSaleScreen screen
    readonly property bool holding: screen.cart.holdStatus === ActionStatus.Loading
    property bool sheetMode: false
    property bool compact: false
    // A short panel keeps its totals and buttons to one row each, so lines stay in view.
    readonly property bool slim: compact || height < 430

    signal minimizeRequested
    signal checkoutRequested
    // A hold, a removed line or the clear dialog is done: the keys go back to the page.
    signal keysDone

    readonly property string subtitle: I18n.trArgs(screen.cart.cartSubtitleKey, {
            "count": String(screen.cart.lineCount),
            "products": String(screen.cart.lineCount),
            "units": String(screen.cart.unitCount)
        })

    visible: !screen.cart.cartEmpty

    Item {
        id: header

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 48

        Rectangle {
            id: cartIcon

            anchors.verticalCenter: parent.verticalCenter
            width: 38
            height: 38
            radius: 10
            color: Theme.withAlpha(PosRules.accent(Theme.isDark), 0.12)

            AppIcon {
                anchors.centerIn: parent
                name: "shopping_cart"
                size: 20
                color: PosRules.accent(Theme.isDark)
            }
        }
        Column {
            anchors.left: cartIcon.right
            anchors.leftMargin: 10
            anchors.right: headerActions.left
            anchors.verticalCenter: parent.verticalCenter

            Text {
                text: qsTr("pos_cart_title")
                color: Theme.textPrimary
                font: Theme.font(Math.round((panel.compact ? 15 : 17) * panel.textScale), 800)
            }
            Text {
                objectName: "posCartSubtitle"
                width: parent.width
                text: panel.subtitle
                color: Theme.textSecondary
                font: Theme.font(Math.round(12 * panel.textScale), 500)
                elide: Text.ElideRight
            }
        }
        Row {
            id: headerActions

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            Button {
                objectName: "posClearCart"
                flat: true
                focusPolicy: Qt.StrongFocus
                text: panel.sheetMode ? qsTr("clear") : panel.compact ? "" : qsTr("pos_clear_cart")
                icon.source: ""
                font: Theme.font(Math.round(12 * panel.textScale), 600)
                ToolTip.visible: hovered
                ToolTip.text: qsTr("pos_clear_cart")
                contentItem: Row {
                    spacing: 4

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: panel.sheetMode ? "delete" : "cleaning_services"
                        size: 16
                        color: PosRules.rose
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: text !== ""
                        text: panel.sheetMode ? qsTr("clear") : panel.compact ? "" : qsTr("pos_clear_cart")
                        color: PosRules.rose
                        font: Theme.font(Math.round(12 * panel.textScale), 600)
                    }
                }
                onClicked: clearDialog.open()
            }
            IconButton {
                objectName: "posCartMinimize"
                visible: panel.sheetMode
                anchors.verticalCenter: parent.verticalCenter
                width: 32
                height: 32
                iconSize: 16
                iconName: "keyboard_arrow_down"
                tip: qsTr("pos_cart_minimize")
                onClicked: panel.minimizeRequested()
            }
        }
    }
    // Lines that may already be booked (also after a restart) say so where they are shown.
    PosUnansweredNotice {
        id: unanswered

        objectName: "posCartUnansweredNotice"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.topMargin: visible ? 8 : 0
        height: implicitHeight
        screen: panel.screen
    }
    ListView {
        id: lines

        objectName: "posCartLines"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: unanswered.bottom
        anchors.topMargin: 8
        anchors.bottom: footer.top
        anchors.bottomMargin: 8
        clip: true
        spacing: panel.sheetMode || panel.compact ? 6 : 10
        model: panel.screen.cart.cartLines
        boundsBehavior: Flickable.StopAtBounds

        delegate: PosCartLineTile {
            id: line

            width: lines.width
            sheetMode: panel.sheetMode
            compact: panel.compact
            onIncrementRequested: panel.screen.cart.increment(line.lineId)
            onDecrementRequested: panel.screen.cart.decrement(line.lineId)
            onRemoveRequested: {
                panel.screen.cart.removeLine(line.lineId);
                panel.keysDone();
            }
            onEditWeightRequested: panel.screen.ringUp.editWeight(line.lineId)
        }

        Connections {
            target: panel.screen.cart

            function onCartLineRungUp(row: int) {
                lines.positionViewAtIndex(row, ListView.Contain);
            }
        }
    }
    Column {
        id: footer

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        spacing: 8

        Rectangle {
            width: parent.width
            height: totals.implicitHeight + 20
            radius: 12
            color: Theme.surfaceMuted
            border.width: 1
            border.color: Theme.borderSubtle

            Column {
                id: totals

                anchors.fill: parent
                anchors.margins: 10
                spacing: 4

                PosAmountRow {
                    width: parent.width
                    label: qsTr("pos_subtotal")
                    value: panel.screen.cart.subtotalText
                }
                PosAmountRow {
                    objectName: "posCartGst"
                    width: parent.width
                    visible: !panel.slim
                    label: panel.screen.cart.gstLabel
                    value: panel.screen.cart.gstText
                }
                PosAmountRow {
                    objectName: "posCartRoundOff"
                    width: parent.width
                    visible: !panel.slim && panel.screen.cart.roundOffText !== ""
                    label: qsTr("pos_round_off")
                    value: panel.screen.cart.roundOffText
                }
                PosAmountRow {
                    objectName: "posCartTotal"
                    width: parent.width
                    label: qsTr("pos_total")
                    value: panel.screen.cart.totalText
                    emphasised: true
                    valueColor: PosRules.accent(Theme.isDark)
                }
            }
        }
        Row {
            width: parent.width
            spacing: 8

            Button {
                id: holdButton

                objectName: "posHoldOrder"
                width: panel.slim ? (parent.width - 8) / 3 : parent.width
                height: 42
                enabled: !panel.holding
                focusPolicy: Qt.StrongFocus
                text: panel.holding ? qsTr("pos_holding") : qsTr("pos_hold_order")
                background: Rectangle {
                    radius: 12
                    color: "transparent"
                    border.width: holdButton.visualFocus ? 2 : 1.5
                    border.color: PosRules.amber
                    opacity: holdButton.enabled ? 1 : 0.5
                }
                contentItem: Item {
                    Row {
                        anchors.centerIn: parent
                        spacing: 6

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "pause"
                            size: 18
                            color: PosRules.amber
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: !panel.slim
                            text: holdButton.text
                            color: PosRules.amber
                            font: Theme.font(Math.round(14 * panel.textScale), 700)
                        }
                    }
                }
                onClicked: {
                    panel.screen.cart.hold();
                    panel.keysDone();
                }
            }
            Button {
                id: payButton

                objectName: "posProceedToPay"
                visible: panel.slim
                width: (parent.width - 8) * 2 / 3
                height: 42
                focusPolicy: Qt.StrongFocus
                text: panel.screen.cart.totalText
                background: Rectangle {
                    radius: 12
                    color: PosRules.pay
                    border.width: payButton.visualFocus ? 2 : 0
                    border.color: Theme.textPrimary
                }
                contentItem: Text {
                    text: payButton.text
                    color: Theme.onPrimary
                    font: Theme.font(Math.round(15 * panel.textScale), 800)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: panel.checkoutRequested()
            }
        }
        Button {
            id: wideButton

            objectName: panel.slim ? "" : "posProceedToPay"
            visible: !panel.slim
            width: parent.width
            height: 52
            focusPolicy: Qt.StrongFocus
            text: I18n.trArgs("pos_proceed_to_pay", {
                    "amount": panel.screen.cart.totalText
                })
            background: Rectangle {
                radius: 14
                color: PosRules.accent(Theme.isDark)
                border.width: wideButton.visualFocus ? 2 : 0
                border.color: Theme.textPrimary
            }
            contentItem: Text {
                text: wideButton.text
                color: Theme.onPrimary
                font: Theme.font(Math.round(16 * panel.textScale), 800)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
            onClicked: panel.checkoutRequested()
        }
    }
    ConfirmDialog {
        id: clearDialog

        namePrefix: "posClearCartDialog"
        title: qsTr("pos_clear_cart")
        message: qsTr("pos_clear_cart_confirm")
        declineText: qsTr("cancel")
        confirmText: qsTr("clear")
        onConfirmed: panel.screen.cart.clearCart()
        onClosed: panel.keysDone()
    }
}
