pragma ComponentBehavior: Bound
import QtQuick
import app.core

// The top of the order table's bordered box: the six column titles in small upper-case letters
// on a tinted band; the rows below close the box.
Item {
    id: header

    objectName: "purchaseOrderTableHeader"
    implicitHeight: 44
    clip: true

    Rectangle {
        width: header.width
        height: header.height + PurchaseOrderColumns.radius
        radius: PurchaseOrderColumns.radius
        color: Theme.isDark ? Theme.surfaceMuted : Theme.withAlpha(Theme.primary, 0.05)
        border.width: 1
        border.color: Theme.border
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: header.width
        height: 1
        color: Theme.border
    }
    Row {
        x: PurchaseOrderColumns.padding
        height: header.height
        spacing: PurchaseOrderColumns.spacing

        Repeater {
            model: [qsTr("po_product"), qsTr("po_supplier_label"), qsTr("po_created_date"), qsTr("po_fulfillment"), "Status", qsTr("po_amount")]

            Text {
                required property int index
                required property string modelData

                objectName: "purchaseOrderTableTitle_" + index
                width: PurchaseOrderColumns.cellWidth(index, header.width)
                height: header.height
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: index === 5 ? Text.AlignRight : Text.AlignLeft
                text: modelData.toUpperCase()
                font: Theme.font(11, 700, I18n.letterSpacing(0.8))
                color: Theme.textSecondary
                elide: Text.ElideRight
            }
        }
    }
}
