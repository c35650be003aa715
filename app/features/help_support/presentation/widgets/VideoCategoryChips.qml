pragma ComponentBehavior: Bound
import QtQuick
import app.core

// The row of category filters, "All" first, that scrolls sideways. `chips` are the state
// holder's CategoryChipRow rows; choosing one emits its value ("" for all).
Flickable {
    id: row

    required property KeyedListModel chips

    signal chosen(string value)

    height: 38
    contentWidth: chipRow.width
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: chipRow

        height: parent.height
        spacing: 8

        Repeater {
            model: row.chips

            Rectangle {
                id: chip

                required property string value
                required property string labelKey
                required property bool selected

                objectName: "videoCategoryChip_" + (value || "all")
                height: chipRow.height
                width: chipLabel.implicitWidth + 28
                radius: height / 2
                color: selected ? Theme.videoRed : Theme.card
                border.width: 1
                border.color: selected ? Theme.videoRed : Theme.border

                Text {
                    id: chipLabel

                    anchors.centerIn: parent
                    text: I18n.tr(chip.labelKey)
                    font: Theme.font(13, 500)
                    color: chip.selected ? Theme.onPrimary : Theme.textSecondary
                }

                TapHandler {
                    onTapped: row.chosen(chip.value)
                }
            }
        }
    }
}
