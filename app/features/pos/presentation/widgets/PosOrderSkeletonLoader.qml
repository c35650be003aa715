import QtQuick
import app.core

// A placeholder shaped like an order card while the list loads: a strip at the left, a title
// row, the customer row and two buttons (1 : 2), every block shimmering. The blocks share the
// card's one sweep (a list shows several cards while it loads).
SharedShimmerScope {
    id: skeleton

    readonly property Gradient sweep: SharedShimmerScope.animated ? cardSweep : null

    implicitHeight: 168

    SweepShimmerGradient {
        id: cardSweep

        value: skeleton.value
    }

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Theme.card
        border.width: 1
        border.color: Theme.borderSubtle
    }
    Rectangle {
        color: Theme.skeleton
        gradient: skeleton.sweep
        x: 1
        y: 14
        width: 4
        height: parent.height - 28
        radius: 2
    }
    Column {
        anchors.fill: parent
        anchors.margins: 14
        anchors.leftMargin: 18
        spacing: 10

        Row {
            width: parent.width
            spacing: 8

            Rectangle {
                color: Theme.skeleton
                gradient: skeleton.sweep
                radius: 6
                width: 22
                height: 22
            }
            Rectangle {
                color: Theme.skeleton
                gradient: skeleton.sweep
                radius: 6
                width: parent.width - 22 - 64 - 16
                height: 16
                anchors.verticalCenter: parent.verticalCenter
            }
            Rectangle {
                color: Theme.skeleton
                gradient: skeleton.sweep
                width: 64
                height: 20
                radius: 10
            }
        }
        Rectangle {
            color: Theme.skeleton
            gradient: skeleton.sweep
            radius: 6
            width: parent.width * 0.7
            height: 10
        }
        Row {
            width: parent.width
            spacing: 10

            Rectangle {
                color: Theme.skeleton
                gradient: skeleton.sweep
                width: 32
                height: 32
                radius: 16
            }
            Column {
                width: parent.width - 32 - 70 - 20
                spacing: 6

                Rectangle {
                    color: Theme.skeleton
                    gradient: skeleton.sweep
                    radius: 6
                    width: parent.width * 0.6
                    height: 12
                }
                Rectangle {
                    color: Theme.skeleton
                    gradient: skeleton.sweep
                    radius: 6
                    width: parent.width * 0.4
                    height: 10
                }
            }
            Rectangle {
                color: Theme.skeleton
                gradient: skeleton.sweep
                radius: 6
                width: 70
                height: 32
            }
        }
        Rectangle {
            color: Theme.skeleton
            gradient: skeleton.sweep
            radius: 6
            width: parent.width * 0.9
            height: 10
        }
        Row {
            width: parent.width
            spacing: 10

            Rectangle {
                color: Theme.skeleton
                gradient: skeleton.sweep
                width: (parent.width - 10) / 3
                height: 32
                radius: 10
            }
            Rectangle {
                color: Theme.skeleton
                gradient: skeleton.sweep
                width: (parent.width - 10) * 2 / 3
                height: 32
                radius: 10
            }
        }
    }
}
