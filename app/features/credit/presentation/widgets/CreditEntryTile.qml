import QtQuick
import app.core

// One ledger entry: the direction (a charge up and right in the credit red, a payment down and
// left in green), the title over the date, and the amount over the balance after it.
Item {
    id: tile

    required property string entryId
    required property string title
    required property string dateText
    required property string amountText
    required property bool isPayment
    required property string balanceText
    readonly property color tone: isPayment ? Theme.success : Theme.alertRose

    objectName: "creditEntry_" + entryId
    implicitHeight: 68

    Rectangle {
        id: icon

        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 38
        height: 38
        radius: 10
        color: Theme.withAlpha(tile.tone, 0.14)

        AppIcon {
            anchors.centerIn: parent
            name: tile.isPayment ? "south_west" : "north_east"
            size: 20
            color: tile.tone
        }
    }
    Column {
        anchors.left: icon.right
        anchors.leftMargin: 12
        anchors.right: amounts.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            width: parent.width
            text: tile.title
            font: Theme.font(14, 700)
            color: Theme.textPrimary
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            text: tile.dateText
            font: Theme.font(12)
            color: Theme.textSecondary
        }
    }
    Column {
        id: amounts

        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            objectName: "creditEntryAmount"
            anchors.right: parent.right
            text: tile.amountText
            font: Theme.font(15, 800)
            color: tile.tone
        }
        Text {
            objectName: "creditEntryBalance"
            anchors.right: parent.right
            text: tile.balanceText
            font: Theme.font(11, 500)
            color: Theme.textSecondary
        }
    }
    Rectangle {
        anchors.left: icon.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.divider
    }
}
