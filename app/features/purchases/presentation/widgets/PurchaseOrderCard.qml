import QtQuick
import app.core

// One order of the order list: a strip and avatar in the status colour, the order number with
// its status, the supplier, the date, items and progress, and the total with the units still
// pending. A tap opens the order.
CardFrame {
    id: card

    required property string orderId
    required property string poNumber
    required property string supplierName
    required property string initials
    required property string status
    required property string statusText
    required property string dateText
    required property string itemsText
    required property double progress
    required property string percentText
    required property bool complete
    required property string pendingText
    required property string totalText
    readonly property color statusColor: Theme[PurchaseStatusColors.text(status)]
    readonly property bool cancelled: status === "cancelled"

    signal opened(string orderId)

    objectName: "purchaseOrderCard_" + poNumber
    border.color: hover.hovered ? statusColor : Theme.border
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
        color: card.statusColor
    }
    Rectangle {
        id: avatar

        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        radius: 20
        color: Theme.withAlpha(card.statusColor, 0.85)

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
        spacing: 4

        // The badge goes under the number when both do not fit: the whole number shows.
        Flow {
            width: parent.width
            spacing: 8

            Text {
                width: Math.min(implicitWidth, parent.width)
                text: card.poNumber
                font: Theme.font(14, 800)
                color: Theme.primary
                elide: Text.ElideRight
            }
            PurchaseStatusBadge {
                id: badge

                objectName: "purchaseOrderStatus_" + card.poNumber
                status: card.status
                text: card.statusText
                small: true
            }
        }
        Text {
            width: parent.width
            text: card.supplierName
            font: Theme.font(14, 700)
            color: Theme.textPrimary
            elide: Text.ElideRight
            wrapMode: Text.Wrap
            maximumLineCount: 2
        }
        Text {
            width: parent.width
            text: card.dateText + " • " + card.itemsText + (card.cancelled ? "" : " • " + card.percentText)
            font: Theme.font(12, 500)
            color: Theme.textSecondary
            elide: Text.ElideRight
            wrapMode: Text.Wrap
            maximumLineCount: 2
        }
        PurchaseProgressBar {
            width: parent.width
            visible: !card.cancelled
            progress: card.progress
            fill: card.complete ? Theme[PurchaseStatusColors.text("received")] : card.statusColor
        }
    }
    Column {
        id: amounts

        anchors.right: chevron.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Text {
            anchors.right: parent.right
            text: card.totalText
            font: Theme.font(15, 800)
            color: Theme.primary
        }
        Text {
            anchors.right: parent.right
            visible: text !== ""
            text: card.pendingText
            font: Theme.font(11, 600)
            color: Theme.onWarningContainer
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

        onTapped: card.opened(card.orderId)
    }
}
