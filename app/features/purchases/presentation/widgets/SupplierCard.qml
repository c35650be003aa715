import QtQuick
import app.core

// One supplier of the Suppliers tab: a green strip, or amber while orders are pending, the
// initials, the name with its pending orders, the company, a line of phone, orders and place
// (these two wrap onto a second line rather than cut), and the billed total. A tap opens the
// supplier.
Rectangle {
    id: card

    required property string supplierId
    required property string name
    required property string initials
    required property string company
    required property string metaText
    required property int pendingOrders
    required property string billedText
    readonly property color stripColor: pendingOrders > 0 ? Theme.warning : Theme.onSuccessContainer

    signal opened(string supplierId)

    objectName: "supplierCard_" + name
    radius: 16
    color: Theme.card
    border.width: 1
    border.color: hover.hovered ? stripColor : Theme.border
    clip: true
    scale: tap.pressed ? 0.98 : 1

    Behavior on scale {
        NumberAnimation {
            duration: 90
            easing.type: Easing.InOutCubic
        }
    }

    Rectangle {
        x: 4
        y: 12
        width: 4
        height: parent.height - 24
        radius: 2
        color: card.stripColor
    }
    Rectangle {
        id: avatar

        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        radius: 20
        color: Theme.primary

        Text {
            anchors.centerIn: parent
            text: card.initials
            font: Theme.font(14, 800)
            color: Theme.onPrimary
        }
    }
    Column {
        anchors.left: avatar.right
        anchors.leftMargin: 12
        anchors.right: amounts.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3

        // The pending badge goes under the name when both do not fit; a long name takes two lines.
        Flow {
            width: parent.width
            spacing: 8

            Text {
                objectName: "supplierCardName"
                width: Math.min(implicitWidth, parent.width)
                text: card.name
                font: Theme.font(15, 700)
                color: Theme.textPrimary
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Rectangle {
                id: pill

                visible: card.pendingOrders > 0
                width: pillText.implicitWidth + 12
                height: 20
                radius: 10
                color: Theme.withAlpha(Theme.warning, 0.18)

                Text {
                    id: pillText

                    anchors.centerIn: parent
                    text: card.pendingOrders + " " + qsTr("supplier_pending_pos")
                    font: Theme.font(11, 700)
                    color: Theme.onWarningContainer
                }
            }
        }
        Text {
            width: parent.width
            visible: card.company !== ""
            text: card.company
            font: Theme.font(12, 500)
            color: Theme.textSecondary
            elide: Text.ElideRight
            wrapMode: Text.Wrap
            maximumLineCount: 2
        }
        Text {
            width: parent.width
            text: card.metaText
            font: Theme.font(12, 500)
            color: Theme.textSecondary
            elide: Text.ElideRight
            wrapMode: Text.Wrap
            maximumLineCount: 2
        }
    }
    Column {
        id: amounts

        anchors.right: chevron.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            anchors.right: parent.right
            text: card.billedText
            font: Theme.font(15, 800)
            color: Theme.primary
        }
        Text {
            anchors.right: parent.right
            text: qsTr("supplier_total_billed")
            font: Theme.font(11, 500)
            color: Theme.textSecondary
        }
    }
    AppIcon {
        id: chevron

        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        name: "chevron_right"
        size: 20
        color: hover.hovered ? Theme.primary : Theme.textTertiary
    }
    HoverHandler {
        id: hover
    }
    TapHandler {
        id: tap

        onTapped: card.opened(card.supplierId)
    }
}
