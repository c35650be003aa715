import QtQuick
import app.core

// The shape of a card with an avatar while a list loads (the customers', the invoices').
Rectangle {
    implicitHeight: 92
    radius: 16
    color: Theme.card
    border.width: 1
    border.color: Theme.border

    // One box reads the shared pulse; the others take its colour, which is the same for every
    // box below the scope, instead of each following the scope on its own.
    SharedShimmerBox {
        id: strip

        width: 4
        height: parent.height
        radius: 2
    }
    Rectangle {
        id: avatar

        x: 18
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        height: 44
        radius: 22
        color: strip.color
    }
    Column {
        anchors.left: avatar.right
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Rectangle {
            width: 140
            height: 14
            radius: 4
            color: strip.color
        }
        Rectangle {
            width: 100
            height: 12
            radius: 4
            color: strip.color
        }
        Rectangle {
            width: 160
            height: 10
            radius: 4
            color: strip.color
        }
    }
    Rectangle {
        anchors.right: parent.right
        anchors.rightMargin: 36
        anchors.verticalCenter: parent.verticalCenter
        width: 56
        height: 18
        radius: 4
        color: strip.color
    }
}
