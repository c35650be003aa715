import QtQuick
import app.core

// One shop of the shops tab, tappable as a whole: its name with Open or Closed, the address,
// the distance and what the customer spent there.
Rectangle {
    id: card

    required property string shopId
    required property string name
    required property string address
    required property color shopColor
    required property bool isOpen
    required property string distanceText
    required property bool hasPurchased
    required property string spentText

    signal clicked(string shopId)

    objectName: "portalShop_" + shopId
    implicitHeight: Math.max(column.implicitHeight, tile.height) + 28
    radius: 16
    color: tap.pressed ? Theme.surfaceMuted : Theme.card
    border.width: 1
    border.color: Theme.border

    CustomerShopTile {
        id: tile

        x: 14
        anchors.verticalCenter: parent.verticalCenter
        shopColor: card.shopColor
        iconName: "storefront"
    }
    Column {
        id: column

        anchors.left: tile.right
        anchors.leftMargin: 12
        anchors.right: chevron.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Row {
            width: parent.width
            spacing: 8

            Text {
                width: Math.min(implicitWidth, parent.width - openPill.width - 8)
                anchors.verticalCenter: parent.verticalCenter
                text: card.name
                font: Theme.font(15, 700)
                color: Theme.textPrimary
                elide: Text.ElideRight
            }
            Rectangle {
                id: openPill

                anchors.verticalCenter: parent.verticalCenter
                width: openText.implicitWidth + 14
                height: openText.implicitHeight + 4
                radius: height / 2
                color: card.isOpen ? Theme.withAlpha(Theme.success, 0.12) : Theme.divider

                Text {
                    id: openText

                    anchors.centerIn: parent
                    text: card.isOpen ? qsTr("portal_open") : qsTr("portal_closed")
                    font: Theme.font(11, 700)
                    color: card.isOpen ? Theme.success : Theme.textTertiary
                }
            }
        }
        Text {
            width: parent.width
            text: card.address
            font: Theme.font(12)
            color: Theme.textTertiary
            elide: Text.ElideRight
        }
        Flow {
            width: parent.width
            spacing: 10

            Row {
                spacing: 4

                AppIcon {
                    name: "location_on"
                    size: 14
                    color: Theme.textTertiary
                }
                Text {
                    text: I18n.trArgs("portal_distance", {
                        "number": card.distanceText
                    })
                    font: Theme.font(12)
                    color: Theme.textTertiary
                }
            }
            Row {
                visible: card.hasPurchased
                spacing: 4

                AppIcon {
                    name: "history"
                    size: 14
                    color: Theme.primary
                }
                Text {
                    text: I18n.trArgs("portal_purchased_spent", {
                        "amount": card.spentText
                    })
                    font: Theme.font(12, 600)
                    color: Theme.primary
                }
            }
        }
    }
    AppIcon {
        id: chevron

        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        name: "chevron_right"
        size: 22
        color: Theme.textTertiary
    }
    MouseArea {
        id: tap

        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: card.clicked(card.shopId)
    }
}
