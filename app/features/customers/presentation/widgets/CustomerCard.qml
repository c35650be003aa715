import QtQuick
import app

// One customer of the customers screen: the status strip, the avatar with the initials, the
// name with the status badge, the phone and the orders line, and the balance with its due or
// advance note. Pressing shrinks it a little; a release on it opens the customer. While hovered
// its outline takes the status colour.
Item {
    id: card

    required property string customerId
    required property string name
    required property string phone
    required property string initials
    required property color avatarColor
    required property string status
    required property string amountText
    required property string balanceNote
    required property string metaText
    readonly property color accent: CustomerStatusColors.accent(status)

    signal opened(string customerId)

    objectName: "customerCard_" + customerId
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
                    objectName: "customerCardName"
                    width: Math.min(implicitWidth, parent.width - badge.width - 6)
                    text: card.name
                    font: Theme.font(15, 700)
                    color: Theme.primary
                    elide: Text.ElideRight
                }
                CustomerStatusBadge {
                    id: badge

                    anchors.verticalCenter: parent.verticalCenter
                    status: card.status
                }
            }
            Text {
                width: parent.width
                text: card.phone
                font: Theme.font(13, 500)
                color: Theme.textSecondary
                elide: Text.ElideRight
            }
            Text {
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
                    objectName: "customerCardAmount"
                    anchors.right: parent.right
                    text: card.amountText
                    font: Theme.font(16, 800)
                    color: Theme.primary
                }
                Text {
                    anchors.right: parent.right
                    visible: card.balanceNote !== ""
                    text: card.balanceNote
                    font: Theme.font(11, 600)
                    color: CustomerStatusColors.text(card.status, Theme.isDark)
                }
            }
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron_right"
                size: 20
                color: hover.hovered ? card.accent : Theme.textTertiary
            }
        }
    }
    HoverHandler {
        id: hover
    }
    TapHandler {
        id: tap

        onTapped: card.opened(card.customerId)
    }
}
