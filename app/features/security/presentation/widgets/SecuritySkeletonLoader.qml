import QtQuick
import app.core

// The security page while its first load runs: the header over two shimmering placeholder
// cards.
SharedShimmerScope {
    id: skeleton

    property real sideInset: 16

    signal backClicked

    SecurityHeader {
        id: header

        width: parent.width
        onBackClicked: skeleton.backClicked()
    }

    Column {
        x: skeleton.sideInset
        y: header.height + 8
        width: parent.width - 2 * skeleton.sideInset
        spacing: 14

        Repeater {
            model: [96, 150]

            SweepShimmerBlock {
                required property int modelData

                width: parent.width
                height: modelData
                radius: 22
            }
        }
    }
}
