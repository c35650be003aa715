import QtQuick
import app.core

// The placeholder of a shop card while the list loads.
Rectangle {
    height: 84
    radius: 16
    color: Theme.card
    border.width: 1
    border.color: Theme.border

    SharedShimmerBox {
        id: tile

        x: 18
        anchors.verticalCenter: parent.verticalCenter
        width: 48
        height: 48
        radius: 14
    }
    Column {
        anchors.left: tile.right
        anchors.leftMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        SharedShimmerBox {
            width: 140
            height: 14
            radius: 4
        }
        SharedShimmerBox {
            width: 200
            height: 10
            radius: 4
        }
    }
    Row {
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        SharedShimmerBox {
            width: 32
            height: 32
            radius: 16
        }
        SharedShimmerBox {
            width: 32
            height: 32
            radius: 16
        }
    }
}
