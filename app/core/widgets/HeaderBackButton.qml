import QtQuick
import app

// The back button of the coloured page headers: a white arrow (iconColor on plain headers) on a
// white tint that deepens while pressed. `clicked` runs on a tap.
Rectangle {
    id: button

    property real restOpacity: 0
    property real pressedOpacity: 0.2
    property real iconSize: 24
    property color iconColor: "white"

    signal clicked

    width: 40
    height: 40
    radius: width / 2
    color: Qt.rgba(1, 1, 1, tap.pressed ? button.pressedOpacity : button.restOpacity)

    AppIcon {
        anchors.centerIn: parent
        name: "arrow_back"
        size: button.iconSize
        color: button.iconColor
    }

    TapHandler {
        id: tap

        onTapped: button.clicked()
    }
}
