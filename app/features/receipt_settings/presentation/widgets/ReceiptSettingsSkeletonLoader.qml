pragma ComponentBehavior: Bound
import QtQuick
import app.core

// Shimmering placeholders while the first load runs: two columns (62 : 38) when wide, else one.
SharedShimmerScope {
    id: skeleton

    property bool wide: false

    Row {
        x: 16
        y: 16
        spacing: 16
        visible: skeleton.wide

        Column {
            width: (skeleton.width - 48) * 0.62
            spacing: 16

            Repeater {
                model: 4

                delegate: SweepShimmerBlock {
                    width: (skeleton.width - 48) * 0.62
                    height: 120
                    radius: 16
                }
            }
        }
        SweepShimmerBlock {
            width: (skeleton.width - 48) * 0.38
            height: skeleton.height - 32
            radius: 16
        }
    }

    Column {
        x: 16
        y: 16
        spacing: 16
        visible: !skeleton.wide

        Repeater {
            model: 6

            delegate: SweepShimmerBlock {
                width: skeleton.width - 32
                height: 110
                radius: 16
            }
        }
    }
}
