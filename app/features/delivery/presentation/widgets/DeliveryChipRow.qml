pragma ComponentBehavior: Bound
import QtQuick
import app.core

// A scrolling row of choice chips: `labels` in order, the one at `current` filled with the
// brand colour. A tap on a chip sends chosen(index). Chips are named `namePrefix` + index.
Flickable {
    id: chips

    required property var labels
    required property int current
    property string namePrefix: "deliveryChip_"

    signal chosen(int index)

    height: 40
    contentWidth: row.width
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: row

        spacing: 8

        Repeater {
            model: chips.labels

            Rectangle {
                id: chip

                required property string modelData
                required property int index
                readonly property bool selected: chip.index === chips.current

                objectName: chips.namePrefix + chip.index
                width: label.implicitWidth + 28
                height: 36
                radius: 18
                color: selected ? Theme.primary : Theme.card
                border.width: selected ? 0 : 1
                border.color: Theme.border

                Behavior on color {
                    ColorAnimation {
                        duration: 200
                    }
                }

                Text {
                    id: label

                    anchors.centerIn: parent
                    text: chip.modelData
                    font: Theme.font(13, 600)
                    color: chip.selected ? Theme.onPrimary : Theme.textSecondary
                }
                TapHandler {
                    onTapped: chips.chosen(chip.index)
                }
            }
        }
    }
}
