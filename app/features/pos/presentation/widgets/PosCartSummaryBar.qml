pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import app.core
import app.features.pos

// The compact layout's cart at a glance: the last two lines' thumbnails with the line count,
// the total (with a light band sweeping over it while the sheet is closed) and the cart
// subtitle; a tap opens the cart sheet, the pay button goes to checkout.
Rectangle {
    id: bar

    readonly property real textScale: TextScaleScope.factor
    required property PosSaleScreen screen

    signal expandRequested
    signal payRequested

    implicitHeight: 72
    radius: 18
    color: Theme.card
    border.width: 1
    border.color: Theme.withAlpha(PosRules.accent(Theme.isDark), 0.5)

    AbstractButton {
        id: expandArea

        objectName: "posCartSummaryExpand"
        anchors.left: parent.left
        anchors.right: payButton.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        focusPolicy: Qt.StrongFocus
        Accessible.name: qsTr("pos_cart_tap_expand")
        onClicked: bar.expandRequested()
        background: Rectangle {
            radius: 18
            color: "transparent"
            border.width: expandArea.visualFocus ? 2 : 0
            border.color: PosRules.accent(Theme.isDark)
        }
        contentItem: Item {
            Item {
                id: thumbs

                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 44 + (bar.screen.cart.lastLines.count > 1 ? 28 : 0)
                height: 44

                Repeater {
                    model: bar.screen.cart.lastLines

                    delegate: Rectangle {
                        id: thumb

                        required property string imageUrl
                        required property bool weighed
                        required property int index

                        x: index * 28
                        z: 2 - index
                        width: 44
                        height: 44
                        radius: 10
                        color: Theme.surface
                        border.width: 1.5
                        border.color: PosRules.accent(Theme.isDark)
                        clip: true

                        AppIcon {
                            anchors.centerIn: parent
                            name: thumb.weighed ? "scale" : "inventory_2"
                            size: 20
                            color: Theme.textTertiary
                            visible: thumbImage.failed
                        }
                        AppNetworkImage {
                            id: thumbImage

                            anchors.fill: parent
                            imageUrl: thumb.imageUrl
                            cacheWidth: 102
                            cacheHeight: 102
                            visible: !failed
                        }
                    }
                }
                Rectangle {
                    objectName: "posCartSummaryBadge"
                    z: 3
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: -6
                    width: Math.max(20, badge.implicitWidth + 8)
                    height: 20
                    radius: 10
                    color: PosRules.rose

                    Text {
                        id: badge

                        anchors.centerIn: parent
                        text: String(bar.screen.cart.lineCount)
                        color: Theme.onPrimary
                        font: Theme.font(Math.round(11 * bar.textScale), 800)
                    }
                }
            }
            Column {
                anchors.left: thumbs.right
                anchors.leftMargin: 14
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter

                Text {
                    id: totalText

                    objectName: "posCartSummaryTotal"
                    text: bar.screen.cart.totalText
                    color: PosRules.accent(Theme.isDark)
                    font: Theme.font(Math.round(21 * bar.textScale), 800)

                    // The bright band lights the amount's glyphs only: a lighter copy of the
                    // text seen through a window that sweeps across it.
                    Item {
                        id: shine

                        visible: !bar.screen.cart.isSheetExpanded && !Theme.reducedMotion
                        width: parent.width * 0.4
                        height: parent.height
                        clip: true

                        Text {
                            x: -shine.x
                            text: totalText.text
                            color: Qt.tint(totalText.color, Theme.withAlpha(Theme.onPrimary, 0.7))
                            font: totalText.font
                        }

                        NumberAnimation on x {
                            running: shine.visible
                            loops: Animation.Infinite
                            from: -totalText.width
                            to: totalText.width * 1.5
                            duration: 2500
                        }
                    }
                }
                Row {
                    spacing: 6

                    Text {
                        objectName: "posCartSummarySubtitle"
                        anchors.verticalCenter: parent.verticalCenter
                        text: I18n.trArgs(bar.screen.cart.cartSubtitleKey, {
                            "count": String(bar.screen.cart.lineCount),
                            "products": String(bar.screen.cart.lineCount),
                            "units": String(bar.screen.cart.unitCount)
                        })
                        color: Theme.textSecondary
                        font: Theme.font(Math.round(12 * bar.textScale), 500)
                    }
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "keyboard_arrow_up"
                        size: 16
                        color: Theme.textSecondary
                    }
                }
            }
        }
    }
    Button {
        id: payButton

        objectName: "posSummaryPay"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        height: 46
        focusPolicy: Qt.StrongFocus
        text: qsTr("pos_pay")
        background: Rectangle {
            radius: 14
            color: PosRules.pay
            border.width: payButton.visualFocus ? 2 : 0
            border.color: Theme.textPrimary
        }
        contentItem: Row {
            spacing: 4
            leftPadding: 8
            rightPadding: 8

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: payButton.text
                color: Theme.onPrimary
                font: Theme.font(Math.round(16 * bar.textScale), 800)
            }
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "arrow_forward"
                size: 18
                color: Theme.onPrimary
            }
        }
        onClicked: bar.payRequested()
    }
}
