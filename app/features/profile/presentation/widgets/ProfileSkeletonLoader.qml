pragma ComponentBehavior: Bound
import QtQuick
import app.core

// The profile page while it loads: a header card and three detail cards in grey, shimmering.
SharedShimmerScope {
    id: skeleton

    property bool compactWindow: false
    property real sideInset: 16

    objectName: "profileSkeleton"
    clip: true

    Column {
        x: Math.max(skeleton.sideInset, (skeleton.width - 1400) / 2)
        y: 16
        width: Math.min(1400, skeleton.width - 2 * skeleton.sideInset)
        spacing: 20

        Rectangle {
            width: parent.width
            height: skeleton.compactWindow ? 230 : 190
            radius: 24
            color: Theme.card
            border.width: 1
            border.color: Theme.borderSubtle

            SweepShimmerBlock {
                x: 24
                y: 24
                width: skeleton.compactWindow ? 84 : 92
                height: width
                radius: width / 2
            }
            Column {
                x: skeleton.compactWindow ? 128 : 136
                y: 28
                spacing: 10

                Repeater {
                    model: skeleton.compactWindow ? 3 : 4

                    delegate: SweepShimmerBlock {
                        required property int index

                        width: [90, 200, 150, 120][index]
                        height: 14
                        radius: 7
                    }
                }
            }
            Row {
                x: 24
                y: parent.height - 60
                spacing: 12

                Repeater {
                    model: skeleton.compactWindow ? 3 : 5

                    delegate: SweepShimmerBlock {
                        width: 70
                        height: 36
                        radius: 18
                    }
                }
            }
        }
        Repeater {
            model: 3

            delegate: Rectangle {
                width: parent.width
                height: 200
                radius: 20
                color: Theme.card
                border.width: 1
                border.color: Theme.borderSubtle

                SweepShimmerBlock {
                    x: 18
                    y: 18
                    width: 40
                    height: 40
                    radius: 12
                }
                SweepShimmerBlock {
                    x: 70
                    y: 30
                    width: 160
                    height: 16
                    radius: 8
                }
                Flow {
                    x: 18
                    y: 76
                    width: parent.width - 36
                    height: 110
                    spacing: 12
                    clip: true

                    Repeater {
                        model: 4

                        delegate: SweepShimmerBlock {
                            width: 150
                            height: 60
                            radius: 12
                        }
                    }
                }
            }
        }
    }
}
