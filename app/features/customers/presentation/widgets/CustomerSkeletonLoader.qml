import QtQuick
import app.core

// The shape of a customer card while the list loads.
Rectangle {
    implicitHeight: 92
    radius: 16
    color: Theme.card
    border.width: 1
    border.color: Theme.border

    SharedShimmerBox {
        width: 4
        height: parent.height
        radius: 2
    }
    SharedShimmerBox {
        id: avatar

        x: 18
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        height: 44
        radius: 22
    }
    Column {
        anchors.left: avatar.right
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        SharedShimmerBox {
            width: 140
            height: 14
            radius: 4
        }
        SharedShimmerBox {
            width: 100
            height: 12
            radius: 4
        }
        SharedShimmerBox {
            width: 160
            height: 10
            radius: 4
        }
    }
    SharedShimmerBox {
        anchors.right: parent.right
        anchors.rightMargin: 36
        anchors.verticalCenter: parent.verticalCenter
        width: 56
        height: 18
        radius: 4
    }
}
