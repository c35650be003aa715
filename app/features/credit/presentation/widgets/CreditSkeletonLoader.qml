import QtQuick
import app.core

// The shape of a credit account card while the list loads.
Rectangle {
    implicitHeight: 76
    radius: 16
    color: Theme.card
    border.width: 1
    border.color: Theme.border

    SharedShimmerBox {
        id: avatar

        x: 14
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
            width: 130
            height: 14
            radius: 4
        }
        SharedShimmerBox {
            width: 90
            height: 12
            radius: 4
        }
    }
    SharedShimmerBox {
        anchors.right: parent.right
        anchors.rightMargin: 34
        anchors.verticalCenter: parent.verticalCenter
        width: 60
        height: 18
        radius: 4
    }
}
