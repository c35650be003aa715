import QtQuick
import app.core

// One line of the invoice: the product's picture (or a box, or a scale for weighed goods), its
// name, its SKU and price, the quantity in a pill and the line's amount. Weighed lines are amber.
Rectangle {
    id: tile

    required property string name
    required property string metaText
    required property string quantityText
    required property string totalText
    required property bool weighted
    required property string imageUrl
    property bool compact: false
    readonly property color amber: Theme.warning
    readonly property color tone: weighted ? amber : Theme.primary
    readonly property real thumb: compact ? 44 : 52

    implicitHeight: Math.max(thumb, texts.implicitHeight) + 20
    radius: 14
    color: Theme.surfaceMuted
    border.width: 1
    border.color: weighted ? Theme.withAlpha(amber, 0.4) : Theme.border

    Rectangle {
        id: picture

        x: 10
        y: 10
        width: tile.thumb
        height: tile.thumb
        radius: 10
        color: Theme.withAlpha(tile.tone, 0.15)
        clip: true

        AppIcon {
            anchors.centerIn: parent
            visible: tile.imageUrl === ""
            name: tile.weighted ? "scale" : "inventory_2"
            size: 22
            color: tile.tone
        }
        AppNetworkImage {
            anchors.fill: parent
            visible: tile.imageUrl !== ""
            imageUrl: tile.imageUrl
        }
    }
    Column {
        id: texts

        anchors.left: picture.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 12
        y: 10
        spacing: 4

        Text {
            width: parent.width
            text: tile.name
            font: Theme.font(14, 700)
            color: Theme.textPrimary
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            text: tile.metaText
            font: Theme.font(12)
            color: Theme.textTertiary
            elide: Text.ElideRight
        }
        Item {
            width: parent.width
            height: pill.height

            Rectangle {
                id: pill

                width: pillRow.implicitWidth + 16
                height: 22
                radius: 11
                color: Theme.withAlpha(tile.tone, 0.15)

                Row {
                    id: pillRow

                    anchors.centerIn: parent
                    spacing: 4

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: tile.weighted
                        name: "scale"
                        size: 12
                        color: tile.tone
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: tile.quantityText
                        font: Theme.font(12, 700)
                        color: tile.weighted ? Theme[InvoiceStatusColors.text("partial")] : Theme.primary
                    }
                }
            }
            Text {
                objectName: "invoiceItemTotal"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: tile.totalText
                font: Theme.font(14, 800)
                color: Theme.textPrimary
            }
        }
    }
}
