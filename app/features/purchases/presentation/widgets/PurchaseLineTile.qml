import QtQuick
import app.core

// One line of an order: the product, its quantity × unit cost with GST, and the line total. With
// `fulfilment` its progress and the received and pending pills; with `editable` a quantity
// stepper and a delete button.
Item {
    id: tile

    required property string productId
    required property string productName
    required property string quantityText
    required property string detailText
    required property string totalText
    required property string receivedText
    required property string pendingText
    required property double progress
    required property bool complete
    required property bool canDecrease
    property bool fulfilment: false
    property bool editable: false

    signal stepped(string productId, int step)
    signal removed(string productId)

    objectName: "purchaseLine_" + productName
    implicitHeight: column.implicitHeight + 16

    Rectangle {
        id: icon

        y: 8
        width: 36
        height: 36
        radius: 10
        color: Theme.withAlpha(tile.fulfilment && tile.complete ? Theme.onSuccessContainer : Theme.primary, 0.14)

        AppIcon {
            anchors.centerIn: parent
            name: tile.fulfilment && tile.complete ? "check_circle" : "inventory_2"
            size: 18
            color: tile.fulfilment && tile.complete ? Theme.onSuccessContainer : Theme.primary
        }
    }
    Column {
        id: column

        anchors.left: icon.right
        anchors.leftMargin: 12
        anchors.right: trailing.left
        anchors.rightMargin: 8
        y: 8
        spacing: 6

        Text {
            width: parent.width
            text: tile.productName
            font: Theme.font(14, 700)
            color: Theme.textPrimary
            wrapMode: Text.Wrap
        }
        Text {
            width: parent.width
            text: tile.detailText
            font: Theme.font(12, 500)
            color: Theme.textSecondary
            elide: Text.ElideRight
        }
        PurchaseProgressBar {
            width: parent.width
            visible: tile.fulfilment
            progress: tile.progress
            fill: tile.complete ? Theme[PurchaseStatusColors.text("received")] : Theme.primary
        }
        Row {
            visible: tile.fulfilment
            spacing: 8

            Repeater {
                model: [
                    {
                        "text": qsTr("po_line_received") + ": " + tile.receivedText,
                        "color": Theme.onSuccessContainer
                    },
                    {
                        "text": qsTr("po_line_pending") + ": " + tile.pendingText,
                        "color": tile.complete ? Theme.textSecondary : Theme.onWarningContainer
                    }
                ]

                Rectangle {
                    id: pill

                    required property var modelData

                    width: pillText.implicitWidth + 12
                    height: 22
                    radius: 6
                    color: Theme.withAlpha(modelData.color, 0.1)

                    Text {
                        id: pillText

                        anchors.centerIn: parent
                        text: pill.modelData.text
                        font: Theme.font(11, 700)
                        color: pill.modelData.color
                    }
                }
            }
        }
        Row {
            visible: tile.editable
            spacing: 4

            IconButton {
                objectName: "purchaseLineMinus_" + tile.productName
                iconName: "remove"
                enabled: tile.canDecrease
                onClicked: tile.stepped(tile.productId, -1)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                objectName: "purchaseLineQuantity_" + tile.productName
                text: tile.quantityText
                font: Theme.font(14, 700)
                color: Theme.textPrimary
            }
            IconButton {
                objectName: "purchaseLinePlus_" + tile.productName
                iconName: "add"
                iconColor: Theme.primary
                onClicked: tile.stepped(tile.productId, 1)
            }
        }
    }
    Column {
        id: trailing

        anchors.right: parent.right
        y: 8
        spacing: 4

        Text {
            anchors.right: parent.right
            objectName: "purchaseLineTotal_" + tile.productName
            text: tile.totalText
            font: Theme.font(14, 800)
            color: Theme.textPrimary
        }
        IconButton {
            anchors.right: parent.right
            objectName: "purchaseLineRemove_" + tile.productName
            visible: tile.editable
            iconName: "delete_outline"
            iconColor: Theme.alertRose
            onClicked: tile.removed(tile.productId)
        }
    }
}
