import QtQuick
import app

// The security page while its first load runs: the header over two shimmering placeholder
// cards.
Item {
    id: skeleton

    property real sideInset: 16
    property real pulse: 0.5

    signal backClicked

    SequentialAnimation {
        running: skeleton.visible && !Theme.reducedMotion
        loops: Animation.Infinite

        NumberAnimation {
            target: skeleton
            property: "pulse"
            from: 0.5
            to: 1
            duration: 1200
        }
        NumberAnimation {
            target: skeleton
            property: "pulse"
            from: 1
            to: 0.5
            duration: 1200
        }
    }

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
        opacity: skeleton.pulse

        Repeater {
            model: [96, 150]

            Rectangle {
                required property int modelData

                width: parent.width
                height: modelData
                radius: 22
                color: Theme.surfaceMuted
            }
        }
    }
}
