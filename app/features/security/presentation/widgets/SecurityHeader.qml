import QtQuick
import app.core

// The indigo top bar of the security page with rounded lower corners: a back button and the
// title, which shrinks as the bar collapses from 108 to 56 while the page scrolls.
Item {
    id: header

    property real collapse: 0 // 0 expanded .. 1 collapsed
    readonly property color barColor: Theme.isDark ? Theme.lightIndigo : Theme.deepIndigo

    signal backClicked

    height: 108 - (108 - 56) * collapse

    // Pinned over the scrolled content: a tap on the bar reaches nothing under it.
    TapShield {}

    Rectangle {
        anchors.fill: parent
        color: header.barColor
        radius: 32

        Rectangle {
            width: parent.width
            height: 32
            color: header.barColor
        }
    }

    BackButton {
        id: back

        objectName: "securityBackButton"
        x: 16
        y: 12
        overColour: true
        radius: 14
        restColor: Theme.withAlpha(Theme.onPrimary, 0.12)
        iconSize: 22
        onClicked: header.backClicked()
    }

    Text {
        objectName: "securityTitle"
        x: header.collapse < 0.5 ? 20 : back.x + back.width + 12
        anchors.bottom: parent.bottom
        anchors.bottomMargin: header.collapse < 0.5 ? 18 : 16
        text: qsTr("security")
        font: Theme.font(header.height > 86 ? 20 : 16, 900)
        color: Theme.onPrimary
    }
}
