import QtQuick
import app.core

// One seller: the initials in a round avatar, the name with its active or inactive badge, the
// phone, the e-mail and the shop, and the edit and delete buttons.
Rectangle {
    id: card

    required property string sellerId
    required property string fullName
    required property string initials
    required property string phone
    required property string email
    required property string shopName
    required property bool isActive

    signal editRequested
    signal deleteRequested

    objectName: "sellerCard_" + sellerId
    height: 120
    radius: 16
    color: Theme.card
    border.width: hover.hovered ? 2 : 1
    border.color: hover.hovered ? Theme.primary : Theme.border

    HoverHandler {
        id: hover
    }

    Rectangle {
        id: avatar

        x: 14
        y: 14
        width: 48
        height: 48
        radius: 24
        color: Theme.withAlpha(Theme.primary, Theme.isDark ? 0.25 : 0.12)

        Text {
            anchors.centerIn: parent
            text: card.initials
            font: Theme.font(16, 800)
            color: Theme.primary
            textFormat: Text.PlainText
        }
    }
    Column {
        anchors.left: avatar.right
        anchors.leftMargin: 12
        anchors.right: buttons.left
        anchors.rightMargin: 8
        y: 12
        spacing: 4

        Row {
            width: parent.width
            spacing: 8

            Text {
                id: nameText

                objectName: "sellerCardName"
                width: Math.min(implicitWidth, parent.width - badge.width - 8)
                text: card.fullName
                font: Theme.font(15, 700)
                color: Theme.textPrimary
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            Rectangle {
                id: badge

                anchors.verticalCenter: nameText.verticalCenter
                width: badgeText.implicitWidth + 12
                height: badgeText.implicitHeight + 4
                radius: 6
                color: Theme.withAlpha(card.isActive ? Theme.success : Theme.alertRose, 0.15)

                Text {
                    id: badgeText

                    anchors.centerIn: parent
                    text: qsTr(card.isActive ? "active" : "inactive")
                    font: Theme.font(11, 700)
                    color: card.isActive ? Theme.success : Theme.alertRose
                    textFormat: Text.PlainText
                }
            }
        }
        Repeater {
            model: [
                {
                    "icon": "phone",
                    "text": card.phone
                },
                {
                    "icon": "mail_outline",
                    "text": card.email
                },
                {
                    "icon": "storefront",
                    "text": card.shopName
                }
            ]

            Row {
                id: line

                required property var modelData

                width: parent.width
                spacing: 6

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: line.modelData.icon
                    size: 14
                    color: Theme.textTertiary
                }
                Text {
                    width: parent.width - 20
                    text: line.modelData.text
                    font: Theme.font(12)
                    color: Theme.textSecondary
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
            }
        }
    }
    Column {
        id: buttons

        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        IconButton {
            objectName: "sellerCardEdit"
            iconName: "edit"
            iconColor: Theme.info
            restColor: Theme.withAlpha(Theme.info, 0.1)
            tip: qsTr("edit_seller")
            onClicked: card.editRequested()
        }
        IconButton {
            objectName: "sellerCardDelete"
            iconName: "delete_outline"
            iconColor: Theme.alertRose
            restColor: Theme.withAlpha(Theme.alertRose, 0.1)
            tip: qsTr("delete")
            onClicked: card.deleteRequested()
        }
    }
}
