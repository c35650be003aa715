import QtQuick
import app.core

// The home tab while its first statistics load: shimmering blocks where the shop selector, the
// banner, two stat tiles and a chart go.
SharedShimmerScope {
    implicitHeight: blocks.implicitHeight

    Column {
        id: blocks

        width: parent.width
        spacing: 16

        SweepShimmerBlock {
            width: 180
            height: 38
            radius: 12
        }
        SweepShimmerBlock {
            width: parent.width
            height: 84
            radius: 20
        }
        Row {
            width: parent.width
            spacing: 12

            SweepShimmerBlock {
                width: (parent.width - 12) / 2
                height: 134
                radius: 18
            }
            SweepShimmerBlock {
                width: (parent.width - 12) / 2
                height: 134
                radius: 18
            }
        }
        SweepShimmerBlock {
            width: parent.width
            height: 240
            radius: 18
        }
    }
}
