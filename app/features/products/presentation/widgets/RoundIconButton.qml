import QtQuick
import QtQuick.Controls
import app

// A round icon button of the catalogue screens, with an optional tooltip.
Rectangle {
    id: button

    property string iconName
    property color iconColor: Theme.textPrimary
    property string tip

    signal clicked

    width: 40
    height: 40
    radius: 20
    color: area.pressed ? Theme.surfaceMuted : "transparent"

    AppIcon {
        anchors.centerIn: parent
        name: button.iconName
        size: 22
        color: button.iconColor
    }
    // Takes the press whole, so a card or tile under the button does not act on it too.
    MouseArea {
        id: area

        anchors.fill: parent
        enabled: button.enabled
        hoverEnabled: true
        onClicked: button.clicked()
    }
    ToolTip.visible: area.containsMouse && button.tip !== ""
    ToolTip.text: button.tip
}
