import QtQuick
import app.core

// The chart's Week or Month choice.
Rectangle {
    id: chip

    property string label
    property bool selected: false

    signal clicked

    implicitWidth: text.implicitWidth + 24
    implicitHeight: 30
    radius: 15
    color: selected ? Theme.withAlpha(Theme.primary, 0.12) : Theme.surface
    border.width: 1
    border.color: selected ? Theme.primary : Theme.border

    Text {
        id: text

        anchors.centerIn: parent
        text: chip.label
        font: Theme.font(12, chip.selected ? 700 : 500)
        color: chip.selected ? Theme.primary : Theme.textSecondary
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: chip.clicked()
    }
}
