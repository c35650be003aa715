import QtQuick
import app.core

// One shop: a strip and a tile in its accent colour (rose when inactive), its name with an
// "Inactive" badge when it is, its address, and the edit and delete buttons. A tap elsewhere on
// the card does nothing.
Rectangle {
    id: card

    required property string shopId
    required property string name
    required property string address
    required property bool isActive
    required property color accent

    signal editRequested
    signal deleteRequested

    objectName: "shopCard_" + shopId
    height: 84
    radius: 16
    color: Theme.card
    border.width: hover.hovered ? 2 : 1
    border.color: hover.hovered ? Theme.withAlpha(card.accent, 0.6) : Theme.border
    clip: true

    HoverHandler {
        id: hover
    }

    Rectangle {
        width: 4
        height: parent.height
        color: card.accent
    }
    Rectangle {
        id: tile

        x: 18
        anchors.verticalCenter: parent.verticalCenter
        width: 48
        height: 48
        radius: 14
        color: Theme.withAlpha(card.accent, Theme.isDark ? 0.22 : 0.12)

        AppIcon {
            anchors.centerIn: parent
            name: "storefront"
            size: 24
            color: card.accent
        }
    }
    Column {
        anchors.left: tile.right
        anchors.leftMargin: 14
        anchors.right: buttons.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Row {
            width: parent.width
            spacing: 8

            Text {
                id: nameText

                objectName: "shopCardName"
                width: Math.min(implicitWidth, parent.width - (badge.visible ? badge.width + 8 : 0))
                text: card.name
                font: Theme.font(15, 700)
                color: Theme.textPrimary
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            Rectangle {
                id: badge

                objectName: "shopCardInactive"
                anchors.verticalCenter: nameText.verticalCenter
                visible: !card.isActive
                width: badgeText.implicitWidth + 12
                height: badgeText.implicitHeight + 4
                radius: 6
                color: Theme.withAlpha(Theme.alertRose, 0.15)

                Text {
                    id: badgeText

                    anchors.centerIn: parent
                    text: qsTr("inactive")
                    font: Theme.font(11, 700)
                    color: Theme.alertRose
                    textFormat: Text.PlainText
                }
            }
        }
        Text {
            width: parent.width
            text: card.address
            font: Theme.font(13)
            color: Theme.textSecondary
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
    }
    Row {
        id: buttons

        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        IconButton {
            objectName: "shopCardEdit"
            iconName: "edit"
            iconColor: Theme.info
            restColor: Theme.withAlpha(Theme.info, 0.1)
            tip: qsTr("edit_shop")
            onClicked: card.editRequested()
        }
        IconButton {
            objectName: "shopCardDelete"
            iconName: "delete_outline"
            iconColor: Theme.alertRose
            restColor: Theme.withAlpha(Theme.alertRose, 0.1)
            tip: qsTr("delete")
            onClicked: card.deleteRequested()
        }
    }
}
