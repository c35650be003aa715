import QtQuick
import app.core

// The shape of a transfer card while the list loads.
Rectangle {
    radius: 16
    color: Theme.card
    border.width: 1
    border.color: Theme.border

    Column {
        anchors.fill: parent
        anchors.margins: 14
        spacing: 12

        SharedShimmerBox {
            width: parent.width * 0.4
            height: 16
            radius: 4
        }
        SharedShimmerBox {
            width: parent.width
            height: 34
            radius: 6
        }
        SharedShimmerBox {
            width: parent.width * 0.6
            height: 14
            radius: 4
        }
    }
}
