import QtQuick
import app

// A placeholder shaped like an order card while the list loads.
Rectangle {
    implicitHeight: 150
    radius: 14
    color: Theme.card
    border.width: 1
    border.color: Theme.borderSubtle

    SequentialAnimation on opacity {
        running: !Theme.reducedMotion
        loops: Animation.Infinite
        NumberAnimation {
            from: 1
            to: 0.6
            duration: 600
        }
        NumberAnimation {
            from: 0.6
            to: 1
            duration: 600
        }
    }

    Column {
        anchors.fill: parent
        anchors.margins: 14
        spacing: 12

        Rectangle {
            width: parent.width * 0.6
            height: 16
            radius: 6
            color: Theme.skeleton
        }
        Rectangle {
            width: parent.width * 0.8
            height: 12
            radius: 6
            color: Theme.skeleton
        }
        Rectangle {
            width: parent.width * 0.4
            height: 12
            radius: 6
            color: Theme.skeleton
        }
        Row {
            width: parent.width
            spacing: 10

            Rectangle {
                width: (parent.width - 10) / 3
                height: 34
                radius: 10
                color: Theme.skeleton
            }
            Rectangle {
                width: (parent.width - 10) * 2 / 3
                height: 34
                radius: 10
                color: Theme.skeleton
            }
        }
    }
}
