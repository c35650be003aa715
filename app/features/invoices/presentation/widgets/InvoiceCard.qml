import QtQuick
import app

// One invoice of the invoices screen: the status strip, the customer's avatar, the invoice
// number with its status, the customer, the date, method and item count, and the total with
// what is still due. Pressing shrinks it a little; a release on it opens the invoice. While
// hovered its outline takes the status colour.
Item {
    id: card

    required property string invoiceId
    required property string invoiceNumber
    required property string customerName
    required property string initials
    required property color avatarColor
    required property string status
    required property string statusLabel
    required property string metaText
    required property string totalText
    required property string dueText
    readonly property color accent: InvoiceStatusColors.accent(status)

    signal opened(string invoiceId)

    objectName: "invoiceCard_" + invoiceId
    implicitHeight: 92

    CardFrame {
        id: body

        anchors.fill: parent
        border.color: hover.hovered ? card.accent : Theme.border
        scale: tap.pressed ? 0.98 : 1

        Behavior on scale {
            NumberAnimation {
                duration: 90
                easing.type: Easing.InOutCubic
            }
        }
        Behavior on border.color {
            ColorAnimation {
                duration: 200
            }
        }

        Rectangle {
            width: 4
            height: parent.height
            color: card.accent
        }
        Rectangle {
            id: avatar

            x: 18
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            radius: 22
            color: card.avatarColor

            Text {
                anchors.centerIn: parent
                text: card.initials
                font: Theme.font(15, 800)
                color: "white"
            }
        }
        Column {
            anchors.left: avatar.right
            anchors.leftMargin: 12
            anchors.right: amounts.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3

            Row {
                width: parent.width
                spacing: 6

                Text {
                    objectName: "invoiceCardNumber"
                    width: Math.min(implicitWidth, parent.width - badge.width - 6)
                    text: card.invoiceNumber
                    font: Theme.font(15, 700)
                    color: Theme.primary
                    elide: Text.ElideRight
                }
                InvoiceStatusBadge {
                    id: badge

                    anchors.verticalCenter: parent.verticalCenter
                    status: card.status
                    label: card.statusLabel
                }
            }
            Text {
                objectName: "invoiceCardCustomer"
                width: parent.width
                text: card.customerName
                font: Theme.font(13, 500)
                color: Theme.textSecondary
                elide: Text.ElideRight
            }
            Text {
                objectName: "invoiceCardMeta"
                width: parent.width
                text: card.metaText
                font: Theme.font(12)
                color: Theme.textTertiary
                elide: Text.ElideRight
            }
        }
        Row {
            id: amounts

            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                Text {
                    objectName: "invoiceCardTotal"
                    anchors.right: parent.right
                    text: card.totalText
                    font: Theme.font(16, 800)
                    color: Theme.primary
                }
                Text {
                    objectName: "invoiceCardDue"
                    anchors.right: parent.right
                    visible: card.dueText !== ""
                    text: card.dueText
                    font: Theme.font(11, 600)
                    color: InvoiceStatusColors.text("unpaid", Theme.isDark)
                }
            }
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron_right"
                size: 20
                color: hover.hovered ? Theme.primary : Theme.textTertiary
            }
        }
    }
    HoverHandler {
        id: hover
    }
    TapHandler {
        id: tap

        onTapped: card.opened(card.invoiceId)
    }
}
