import QtQuick
import app.core

// The placeholder of a product card while a product list loads: a thumbnail block, bars for
// the name and SKU, and a bottom row of two bars, each with a sweeping shimmer.
SharedShimmerScope {
    Rectangle {
        anchors.fill: parent
        radius: 16
        color: Theme.card
        border.width: 1
        border.color: Theme.border
    }

    SweepShimmerBlock {
        id: thumbnail

        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 72
        height: 72
        radius: 12
    }
    Column {
        anchors.left: thumbnail.right
        anchors.leftMargin: 12
        anchors.top: thumbnail.top
        spacing: 8

        SweepShimmerBlock {
            width: 140
            height: 14
        }
        SweepShimmerBlock {
            width: 90
            height: 10
        }
    }
    SweepShimmerBlock {
        anchors.left: thumbnail.right
        anchors.leftMargin: 12
        anchors.bottom: thumbnail.bottom
        width: 50
        height: 12
    }
    SweepShimmerBlock {
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.bottom: thumbnail.bottom
        width: 60
        height: 18
    }
}
