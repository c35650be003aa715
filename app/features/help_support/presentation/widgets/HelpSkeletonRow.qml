import QtQuick
import app.core

// A placeholder row of a card: a square box and two bars, with a chevron at the end.
Item {
    id: row

    property real boxSize: 44
    property real firstBar: 120
    property real secondBar: 160
    property bool chevron: true

    implicitHeight: boxSize + 28

    SweepShimmerBlock {
        id: box

        highlightShare: 0.6
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: parent.boxSize
        height: parent.boxSize
        radius: 12
    }

    Column {
        anchors.left: box.right
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        SweepShimmerBlock {
            radius: 8
            highlightShare: 0.6
            width: row.firstBar
            height: 14
        }

        SweepShimmerBlock {
            radius: 8
            highlightShare: 0.6
            width: row.secondBar
            height: 12
        }
    }

    AppIcon {
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        visible: parent.chevron
        name: "chevron_right"
        size: 20
        color: Theme.skeleton
    }
}
