import QtQuick
import app.core

// One order as a row of the order table, under the header's six columns: the order number over
// its first two products, the supplier, the date, the fulfilment with its bar, the status and
// the total. The rows continue the header's bordered box and the last one closes it. A tap
// opens the order.
Item {
    id: row

    required property string orderId
    required property string poNumber
    required property string supplierName
    required property string status
    required property string statusText
    required property string dateText
    required property string itemsText
    required property string productsText
    required property double progress
    required property string percentText
    required property bool complete
    required property string totalText
    property bool isLast: false

    signal opened(string orderId)

    objectName: "purchaseOrderRow_" + poNumber
    implicitHeight: 64
    clip: true

    // The box's sides, and for the last row its bottom edge and corners.
    Rectangle {
        y: -PurchaseOrderColumns.radius
        width: row.width
        height: row.height + PurchaseOrderColumns.radius * (row.isLast ? 1 : 2)
        radius: PurchaseOrderColumns.radius
        color: hover.hovered ? Theme.mix(Theme.card, Theme.primary, 0.06) : Theme.card
        border.width: 1
        border.color: Theme.border

        Behavior on color {
            ColorAnimation {
                duration: 200
            }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        x: 1
        width: row.width - 2
        height: 1
        visible: !row.isLast
        color: Theme.border
    }
    Row {
        x: PurchaseOrderColumns.padding
        height: row.height
        spacing: PurchaseOrderColumns.spacing

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: PurchaseOrderColumns.cellWidth(0, row.width)
            spacing: 2

            Text {
                width: parent.width
                text: row.poNumber
                font: Theme.font(14, 800)
                color: Theme.primary
                elide: Text.ElideRight
            }
            Text {
                objectName: "purchaseOrderRowProducts_" + row.poNumber
                width: parent.width
                text: row.productsText !== "" ? row.productsText : row.itemsText
                font: Theme.font(12, 500)
                color: Theme.textSecondary
                elide: Text.ElideRight
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: PurchaseOrderColumns.cellWidth(1, row.width)
            text: row.supplierName
            font: Theme.font(13, 600)
            color: Theme.textPrimary
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: PurchaseOrderColumns.cellWidth(2, row.width)
            text: row.dateText
            font: Theme.font(13, 500)
            color: Theme.textPrimary
            elide: Text.ElideRight
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: PurchaseOrderColumns.cellWidth(3, row.width)
            spacing: 6

            Text {
                text: row.percentText
                font: Theme.font(12, 700)
                color: Theme.textPrimary
            }
            PurchaseProgressBar {
                width: Math.min(parent.width, 120)
                progress: row.progress
                fill: row.complete ? Theme[PurchaseStatusColors.text("received")] : Theme.primary
            }
        }
        Item {
            width: PurchaseOrderColumns.cellWidth(4, row.width)
            height: row.height

            PurchaseStatusBadge {
                objectName: "purchaseOrderRowStatus_" + row.poNumber
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width)
                status: row.status
                text: row.statusText
                small: true
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: PurchaseOrderColumns.cellWidth(5, row.width)
            horizontalAlignment: Text.AlignRight
            text: row.totalText
            font: Theme.font(14, 800)
            color: Theme.textPrimary
            elide: Text.ElideLeft
        }
    }
    HoverHandler {
        id: hover
    }
    TapHandler {
        onTapped: row.opened(row.orderId)
    }
}
