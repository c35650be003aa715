pragma ComponentBehavior: Bound
import QtQuick
import app.core

// An order's money: subtotal, GST, a discount when there is one, and the grand total.
Rectangle {
    id: panel

    required property string subtotalText
    required property string taxText
    property string discountText
    required property string grandTotalText
    property bool compact: false

    implicitHeight: column.implicitHeight + 32
    radius: 16
    color: Theme.withAlpha(Theme.primary, 0.06)
    border.width: 1
    border.color: Theme.border

    Column {
        id: column

        x: 16
        y: 16
        width: parent.width - 32
        spacing: 8

        Text {
            text: qsTr("po_summary")
            font: Theme.font(12, 800)
            color: Theme.textSecondary
        }
        Repeater {
            model: [
                {
                    "label": qsTr("po_subtotal"),
                    "value": panel.subtotalText,
                    "shown": true
                },
                {
                    "label": qsTr("po_gst_tax"),
                    "value": panel.taxText,
                    "shown": true
                },
                {
                    "label": qsTr("po_discount"),
                    "value": panel.discountText,
                    "shown": panel.discountText !== ""
                }
            ]

            Item {
                id: row

                required property var modelData

                width: column.width
                height: 22
                visible: modelData.shown

                Text {
                    text: row.modelData.label
                    font: Theme.font(14, 500)
                    color: Theme.textSecondary
                }
                Text {
                    anchors.right: parent.right
                    text: row.modelData.value
                    font: Theme.font(14, 600)
                    color: Theme.textPrimary
                }
            }
        }
        Rectangle {
            width: column.width
            height: 1
            color: Theme.divider
        }
        Item {
            width: column.width
            height: total.implicitHeight

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("po_grand_total")
                font: Theme.font(15, 700)
                color: Theme.textPrimary
            }
            Text {
                id: total

                objectName: "purchaseGrandTotal"
                anchors.right: parent.right
                text: panel.grandTotalText
                font: Theme.font(panel.compact ? 20 : 24, 800)
                color: Theme.primary
            }
        }
    }
}
