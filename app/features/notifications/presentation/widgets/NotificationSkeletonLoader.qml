import QtQuick
import app.core

// The notifications screen during its first load: the header and five placeholder cards, each
// with its time line, with the list's margins. It does not scroll.
SharedShimmerScope {
    id: skeleton

    signal backClicked

    clip: true

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    NotificationHeader {
        id: header

        width: parent.width
        z: 1
        refreshing: true
        onBackClicked: skeleton.backClicked()
    }

    Column {
        x: 16
        y: header.height + 16
        width: parent.width - 32
        spacing: 16

        Repeater {
            model: 5

            Column {
                width: parent.width
                spacing: 6

                Rectangle {
                    width: parent.width
                    height: 82
                    radius: 16
                    color: Theme.card
                    border.color: Theme.border

                    SweepShimmerBlock {
                        id: square

                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        width: 50
                        height: 50
                        radius: 12
                    }

                    Column {
                        anchors.left: square.right
                        anchors.leftMargin: 14
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 10

                        SweepShimmerBlock {
                            width: Math.min(150, parent.width)
                            height: 14
                        }
                        SweepShimmerBlock {
                            width: parent.width
                            height: 12
                        }
                    }
                }

                SweepShimmerBlock {
                    x: 4
                    width: 50
                    height: 12
                }
            }
        }
    }
}
